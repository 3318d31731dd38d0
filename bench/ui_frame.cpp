// Frame cost of a text-heavy screen: a menu-like canvas with a log overlay of
// 200 lines on top, at 1080 x 1920 in the headless backend: the frame's CPU
// work alone, and with the software renderer's pixels for a steady frame
// (kept), a frame drawn anew and a changing frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/render/software_renderer.h"
#include "platform/ui/ui.h"

namespace velmora {
namespace {

void BuildMenuWithLog(Scene& scene) {
  GameObject* menuRoot = scene.CreateRoot("MenuCanvas");
  Widgets::MakeScreenCanvas(*menuRoot, 0);
  Text& title = Widgets::MakeLabel(*menuRoot, "Title", "Velmora", Theme::kTextTitle, Theme::kText);
  title.rectTransform().Place({0.5f, 1}, {0, -120}, {800, 120});
  RectTransform& grid = Widgets::MakeRect(*menuRoot, "Tiles");
  grid.StretchToParent(40, 300, 40, 260);
  auto* layout = grid.gameObject().AddComponent<GridLayoutGroup>();
  layout->cellSize = {300, 300};
  layout->spacing = {30, 30};
  for (int i = 0; i < 12; ++i) {
    Image& tile = Widgets::MakePanel(grid.gameObject(), "Tile", Theme::kSurface, Theme::kRadius);
    Widgets::MakeLabel(tile.gameObject(), "Name", "Picture " + std::to_string(i), Theme::kTextSmall, Theme::kTextMuted);
  }
  for (int i = 0; i < 3; ++i) {
    Button& tab = Widgets::MakeButton(*menuRoot, "Tab", "Tab " + std::to_string(i), Widgets::ButtonStyle::Secondary,
                                      {300, 110});
    RectTransform::Of(tab.gameObject())->Place({0, 0}, {60 + 330.0f * i, 80}, {300, 110});
  }

  GameObject* overlayRoot = scene.CreateRoot("DebugCanvas");
  Widgets::MakeScreenCanvas(*overlayRoot, 100);
  ScrollRect& log = Widgets::MakeScrollView(*overlayRoot, "Log", true, {1080, 1920});
  RectTransform::Of(log.gameObject())->StretchToParent();
  log.GetComponent<Image>()->SetColor({0, 0, 0, 0.35f});
  auto* rows = log.content->gameObject().AddComponent<VerticalLayoutGroup>();
  rows->childControlWidth = rows->childForceExpandWidth = true;
  rows->childControlHeight = true;
  Prefab line{"Line", [](GameObject& o) {
                RectTransform::Ensure(o).SetSizeDelta({1000, 36});
                auto* text = o.AddComponent<Text>();
                text->SetFontSize(28);
                text->raycastTarget = false;
              }};
  for (int i = 0; i < 200; ++i) {
    Text* text = Instantiate<Text>(line, log.content->gameObject());
    text->SetText("[" + std::to_string(i) + "] Loaded picture " + std::to_string(i * 7) + " of the catalogue in " +
                  std::to_string(3 + i % 9) + " ms");
    text->SetColor(i % 5 == 0 ? Color{1, 0, 0, 1} : Color::White());
  }
}

struct Bench {
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  Bench() {
    Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts");
    engine.RegisterScene("Menu", BuildMenuWithLog);
    EventSystem::Install(engine);
    backend = std::make_unique<HeadlessBackend>(engine, 1080, 1920);
    engine.Boot("Menu");
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);
  }
};

// Builds the frame's draw list in the render phase without filling pixels:
// what a frame hands to a GPU renderer.
class DrawListOnly : public FrameSystem {
 public:
  void Render(Engine& engine) override {
    CanvasPainter::BuildFrame(engine, list, 1080, 1920);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  DrawList list;
};

// One frame's CPU work: input, pointer events, updates, tasks, layout, text
// and the draw list.
void BM_MenuWithLogFrame(benchmark::State& state) {
  Bench b;
  b.backend->renderEveryFrame = false;
  auto drawList = std::make_shared<DrawListOnly>();
  b.engine.AddSystem(drawList);
  for (auto _ : state) b.engine.Step(1.0f / 60.0f);
  state.counters["vertices"] = static_cast<double>(drawList->list.vertices().size());
  state.counters["batches"] = static_cast<double>(drawList->list.batches().size());
}
BENCHMARK(BM_MenuWithLogFrame)->Unit(benchmark::kMillisecond);

// Steps frames with the headless renderer filling pixels; `between` runs
// before each frame (untimed work is paused around it by the caller).
template <typename Between>
void FramesWithPixels(benchmark::State& state, Bench& b, Between between) {
  auto& renderer = static_cast<SoftwareRenderer&>(b.backend->renderer());
  int reused = 0;
  for (auto _ : state) {
    between(renderer);
    b.engine.Step(1.0f / 60.0f);
    reused += renderer.stats().reused ? 1 : 0;
  }
  state.counters["batches"] = renderer.stats().batches;
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["reused"] = static_cast<double>(reused) / static_cast<double>(state.iterations());
}

// A steady frame with its pixels: nothing changed, so the renderer finds
// the draw list equal to the last one and keeps the surface as it is.
void BM_MenuWithLogFrameSoftwarePixels(benchmark::State& state) {
  Bench b;
  FramesWithPixels(state, b, [](SoftwareRenderer&) {});
}
BENCHMARK(BM_MenuWithLogFrameSoftwarePixels)->Unit(benchmark::kMillisecond);

// The same frame with every pixel drawn anew (the renderer forgets its
// last frame): the software renderer's full cost for this screen.
void BM_MenuWithLogFrameSoftwarePixelsDrawnAnew(benchmark::State& state) {
  Bench b;
  FramesWithPixels(state, b, [](SoftwareRenderer& renderer) { renderer.Forget(); });
}
BENCHMARK(BM_MenuWithLogFrameSoftwarePixelsDrawnAnew)->Unit(benchmark::kMillisecond);

// A changing frame: one log line changes colour every frame, so the draw
// list differs from the last one (compared, recorded) and is drawn.
void BM_MenuWithLogFrameSoftwarePixelsChanging(benchmark::State& state) {
  Bench b;
  Text* line = b.engine.activeScene().Find("Content")->GetComponentInChildren<Text>();
  int n = 0;
  FramesWithPixels(state, b, [&](SoftwareRenderer&) { line->SetColor(++n % 2 ? Color{1, 1, 0, 1} : Color::White()); });
}
BENCHMARK(BM_MenuWithLogFrameSoftwarePixelsChanging)->Unit(benchmark::kMillisecond);

// A frame in which one line is added to the log (a new label laid out and
// the column re-arranged), as the overlay does for each log line.
void BM_MenuWithLogFrameAddingALine(benchmark::State& state) {
  Bench b;
  b.backend->renderEveryFrame = false;
  b.engine.AddSystem(std::make_shared<DrawListOnly>());
  GameObject* content = b.engine.activeScene().Find("Content");
  Prefab line{"Line", [](GameObject& o) {
                RectTransform::Ensure(o).SetSizeDelta({1000, 36});
                o.AddComponent<Text>()->SetFontSize(28);
              }};
  int n = 0;
  for (auto _ : state) {
    Text* text = Instantiate<Text>(line, *content);
    text->SetText("Added line " + std::to_string(n++));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(*content));
    Canvas::ForceUpdateCanvases();
    b.engine.Step(1.0f / 60.0f);
    state.PauseTiming();
    b.engine.Destroy(&text->gameObject());
    b.engine.Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuWithLogFrameAddingALine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
