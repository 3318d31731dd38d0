// The picture library with the full catalogue, in the headless backend at
// 1080 x 1920: the menu's start to its first drawn frame, a category
// page's load step of 12 tiles, a scrolling frame of a full page, a
// keystroke in the search field, and the peak memory after every category
// was scrolled to its end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/game_runner.h"
#include "app/scenes/library_ui.h"
#include "app/scenes/scenes.h"
#include "bench/support/category_pages.h"
#include "catalogue/catalogue_pack.h"
#include "library/catalogue_asset.h"
#include "library/image_content_filler.h"
#include "library/ui_image_button.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_field.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Menu {
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;

  Menu() {
    SetUpGameEngine(engine);
    backend = std::make_unique<HeadlessBackend>(engine, 1080, 1920);
    engine.Boot(kSplashScene);
    for (int i = 0; i < 600 && engine.activeScene().name() != kMenuScene; ++i) engine.Step(kFrame);
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  ImageDataHolder& Catalogue() { return *PersistentData::Instance()->imageDataHolder; }
  ImageContentFiller& Filler(const std::string& category) {
    if (ImageContentFiller* found = bench::FindCategoryPage(engine, category)) return *found;
    std::abort();
  }
  GameObject& Page(const std::string& category) { return Filler(category).gameObject(); }
  ScrollRect& Scroll(const std::string& category) { return *Page(category).GetComponentInChildren<ScrollRect>(); }
  void Show(const std::string& category) {
    for (const ImageDataCategory& c : Catalogue().categories) Page(c.Name).SetActive(false);
    for (GameObject* up = &Page(category); up; up = up->parent()) up->SetActive(true);
    Frames(2);
  }
  // Scrolls the page down until every picture of its category has a tile.
  void ScrollToEnd(const std::string& category) {
    const std::size_t size = Catalogue().GetCategory(category)->imageIDs.size();
    for (int i = 0; i < 400 && Filler(category).uIImageButtons.size() < size; ++i) {
      Scroll(category).SetVerticalNormalizedPosition(0.0f);
      Frames(1);
    }
  }
};

// The first menu of a run, from the request to its first drawn frame:
// the catalogue asset is read (index and pack, no picture) and the
// screens' icons are drawn. Run it alone, as the first of its process.
void BM_FirstMenuStartOfTheRun(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    SetUpGameEngine(engine);
    HeadlessBackend backend(engine, 1080, 1920);
    engine.Boot(kSplashScene);
    engine.Step(kFrame);
    const auto start = std::chrono::steady_clock::now();
    engine.LoadScene(kMenuScene);
    engine.Step(kFrame);
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
}
BENCHMARK(BM_FirstMenuStartOfTheRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the request to load the menu to its first drawn frame, as every
// later return to the menu: the catalogue asset is read anew each time
// (index and pack, no picture).
void BM_MenuStartWithFullCatalogue(benchmark::State& state) {
  Menu menu;
  GameObject& storage = PersistentData::Instance()->gameObject();
  for (auto _ : state) {
    // The old catalogue goes at the end of the frame, before the menu is built.
    PersistentData::Instance()->imageDataHolder = nullptr;
    menu.engine.Destroy(storage.GetComponent<CatalogueAsset>());
    menu.engine.LoadScene(kMenuScene);
    menu.engine.Step(kFrame);  // the scene is built at the end of the frame and drawn
  }
  state.counters["pictures"] = static_cast<double>(menu.Catalogue().imageDatas.size());
}
BENCHMARK(BM_MenuStartWithFullCatalogue)->Unit(benchmark::kMillisecond);

// The frame in which a category page creates its first 12 tiles: each
// decodes its picture, makes its grey preview and is laid out. Argument 0:
// the frame's steps alone (the load step); 1: with the frame's pixels drawn.
void BM_CategoryLoadStepOf12Tiles(benchmark::State& state) {
  Menu menu;
  menu.backend->renderEveryFrame = state.range(0) != 0;
  const std::string category = "Animals";
  menu.Show(category);
  ImageContentFiller& filler = menu.Filler(category);
  std::size_t created = 0;
  for (auto _ : state) {
    for (const auto& tile : filler.uIImageButtons) {
      tile->imageData->texture.reset();
      tile->imageData->previewTexture.reset();
      menu.engine.Destroy(&tile->gameObject());
    }
    filler.uIImageButtons.clear();
    menu.Page(category).SetActive(false);
    menu.Page(category).SetActive(true);  // refreshes a frame later
    // Only the frame that makes the tiles is timed.
    double seconds = 0.0;
    for (int frame = 0; frame < 4 && filler.uIImageButtons.empty(); ++frame) {
      const auto start = std::chrono::steady_clock::now();
      menu.engine.Step(kFrame);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    created = filler.uIImageButtons.size();
    state.SetIterationTime(seconds);
  }
  state.counters["tiles_in_the_frame"] = static_cast<double>(created);
}
BENCHMARK(BM_CategoryLoadStepOf12Tiles)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame of a full category page (every tile made) while it scrolls, so
// each frame differs from the one before and is drawn anew.
void BM_ScrollingFrameOfAFullPage(benchmark::State& state) {
  Menu menu;
  const std::string category = "Animals";
  menu.Show(category);
  menu.ScrollToEnd(category);
  ScrollRect& scroll = menu.Scroll(category);
  float position = 0.5f;
  for (auto _ : state) {
    position = position > 0.5f ? 0.3f : 0.7f;
    scroll.SetVerticalNormalizedPosition(position);
    menu.engine.Step(kFrame);
  }
  state.counters["tiles"] = static_cast<double>(menu.Filler(category).uIImageButtons.size());
}
BENCHMARK(BM_ScrollingFrameOfAFullPage)->Unit(benchmark::kMillisecond);

// A keystroke in the library's search field over the whole catalogue: the
// frame in which the typed letter filters every picture's name and
// categories and the page of matches makes its first tiles. Letters go in
// and out ("c", "ca", "c", ...). Argument 0: the frame's steps alone;
// 1: with its pixels drawn.
void BM_SearchKeystroke(benchmark::State& state) {
  Menu menu;
  menu.backend->renderEveryFrame = state.range(0) != 0;
  TextField* field = menu.engine.activeScene().Find("SearchField")->GetComponent<TextField>();
  field->Focus();
  field->SetText("c");
  menu.Frames(2);
  bool longer = true;
  for (auto _ : state) {
    if (longer) menu.backend->input().Type("a");
    else menu.backend->input().PressKey(Key::Backspace);
    longer = !longer;
    menu.engine.Step(kFrame);
  }
  state.counters["pictures"] = static_cast<double>(menu.Catalogue().imageDatas.size());
}
BENCHMARK(BM_SearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Not a timing: the process's peak resident memory after every category
// page was shown and scrolled to its end.
void BM_PeakMemoryAfterScrollingEveryCategory(benchmark::State& state) {
  for (auto _ : state) {
    Menu menu;
    int tiles = 0;
    for (const ImageDataCategory& category : menu.Catalogue().categories) {
      menu.Show(category.Name);
      menu.ScrollToEnd(category.Name);
      tiles += static_cast<int>(menu.Filler(category.Name).uIImageButtons.size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["tiles"] = tiles;
  }
}
BENCHMARK(BM_PeakMemoryAfterScrollingEveryCategory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
