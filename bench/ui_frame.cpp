// Frame cost of a text-heavy screen: a menu-like canvas with a log overlay of
// 200 lines on top, at 1080 x 1920 in the headless backend.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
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

// The same frame with its pixels filled by the software renderer as well.
void BM_MenuWithLogFrameSoftwarePixels(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.engine.Step(1.0f / 60.0f);
  state.counters["batches"] = b.backend->renderer().stats().batches;
  state.counters["triangles"] = b.backend->renderer().stats().triangles;
}
BENCHMARK(BM_MenuWithLogFrameSoftwarePixels)->Unit(benchmark::kMillisecond);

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
