// A long session in the headless game at 540 x 960 with the full catalogue:
// 10,000 cells painted by held drags along the rows of 64 x 64 pictures
// (each picture left through its back button, which saves it), 50 pictures
// opened and left, and every category page of the library scrolled to its
// end; then the first picture once more, one drag, and back to the menu.
// Resident memory is read after the first step (the first drag) and after
// each part; the last is to stay within 10 % of the first (growth_percent).
// Smoke runs paint 300 cells, open 3 pictures and scroll one page.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_runner.h"
#include "app/scenes/scenes.h"
#include "bench/support/category_pages.h"
#include "bench/support/smoke.h"
#include "gamescene/generate_number_texture.h"
#include "gamescene/grid_text.h"
#include "library/image_content_filler.h"
#include "library/image_data_holder.h"
#include "platform/core/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/scene/engine.h"
#include "platform/ui/scroll_rect.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Session {
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  std::filesystem::path data;

  Session() {
    char folder[] = "/tmp/velmora-soak-XXXXXX";
    data = ::mkdtemp(folder);
    DataFolder::Override(data);
    SetUpGameEngine(engine);
    backend = std::make_unique<HeadlessBackend>(engine, 540, 960);
    engine.Boot(kSplashScene);
    UntilScene(kMenuScene);
  }
  ~Session() {
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    DataFolder::ClearOverride();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  void UntilScene(const char* name) {
    for (int i = 0; i < 600 && engine.activeScene().name() != name; ++i) engine.Step(kFrame);
  }
  bool Run(const std::string& script) {
    const ParsedScript parsed = ParseScript(script);
    ScriptError error;
    return !parsed.error && RunScript(*backend, parsed.commands, kFrame, &error) == 0;
  }
  ImageDataHolder& Catalogue() { return *PersistentData::Instance()->imageDataHolder; }

  // Opens a catalogue picture afresh, as its tile does, and waits for its numbers.
  void Open(const ImageDataPtr& picture) {
    PersistentData& storage = *PersistentData::Instance();
    storage.imageData = picture;
    storage.inProgress = false;
    storage.AssignMainTexture(picture->Texture(), storage.SAVED_PATH + "/" + picture->ID + ".jpg");
    engine.LoadScene(kGameScene);
    UntilScene(kGameScene);
    for (int i = 0; i < 200 && TextureManager::Instance()->generateNumberTexture->_GridText->placing(); ++i) Frames(1);
    Frames(2);
  }
  void Leave() {
    Run("tap @BackButton\nwait 2\n");
    UntilScene(kMenuScene);
    Frames(2);
  }

  // One held drag along row y of the picture over the cells of the selected
  // colour still to paint; how many it painted.
  int DragAlongARow() {
    TextureManager& model = *TextureManager::Instance();
    const int code = model.activeColorIndex + 1;
    const int width = static_cast<int>(model.numberMatrix.size());
    for (int y = 0; y < static_cast<int>(model.numberMatrix[0].size()); ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < width; ++x)
        if (model.numberMatrix[x][y] == code && !model.fillMatrix[x][y]) {
          if (first < 0) first = x;
          last = x;
        }
      if (first < 0) continue;
      const int before = Painted();
      const std::string from = "cell:" + std::to_string(first) + "," + std::to_string(y);
      const std::string to = "cell:" + std::to_string(last) + "," + std::to_string(y);
      // Held still for the hold time, then drawn along the row.
      Run("down " + from + "\nwait 18\nmove " + to + "\nup " + to + "\nwait 2\n");
      return Painted() - before;
    }
    return 0;
  }
  int Painted() const {
    int painted = 0;
    for (const auto& column : TextureManager::Instance()->fillMatrix)
      for (const bool filled : column) painted += filled ? 1 : 0;
    return painted;
  }
  int Paintable() const {
    int cells = 0;
    for (const auto& column : TextureManager::Instance()->numberMatrix)
      for (const int32_t code : column) cells += code >= 1 ? 1 : 0;
    return cells;
  }
};

void BM_SoakPaintOpenAndScroll(benchmark::State& state) {
  const bool smoke = bench::SmokeRun();
  const int cellsToPaint = smoke ? 300 : 10'000;
  const int picturesToOpen = smoke ? 3 : 50;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Session session;
    std::vector<ImageDataPtr> large, others;
    for (const ImageDataPtr& picture : session.Catalogue().imageDatas)
      (picture->cells == 64 && !picture->locked ? large : others).push_back(picture);

    // 1. Cells painted by drags, a picture at a time; each is left (and
    // saved) before it is finished, so no finish screen comes between.
    double firstMiB = 0.0;
    int painted = 0, drags = 0;
    for (std::size_t p = 0; p < large.size() && painted < cellsToPaint; ++p) {
      session.Open(large[p]);
      const int leaveAt = session.Paintable() - 64;
      while (painted < cellsToPaint && session.Painted() < leaveAt) {
        const int cells = session.DragAlongARow();
        if (cells <= 0) break;
        painted += cells;
        if (++drags == 1) firstMiB = ResidentMiB();
      }
      session.Leave();
    }
    const double paintedMiB = ResidentMiB();

    // 2. Pictures opened and left.
    for (int i = 0; i < picturesToOpen && i < static_cast<int>(others.size()); ++i) {
      session.Open(others[static_cast<std::size_t>(i)]);
      session.Leave();
    }
    const double openedMiB = ResidentMiB();

    // 3. Every category page scrolled to its end.
    int pages = 0;
    for (const ImageDataCategory& category : session.Catalogue().categories) {
      if (smoke && pages == 1) break;
      ImageContentFiller* shown = bench::FindCategoryPage(session.engine, category.Name);
      if (!shown) continue;
      for (const ImageDataCategory& c : session.Catalogue().categories)
        if (ImageContentFiller* other = bench::FindCategoryPage(session.engine, c.Name))
          other->gameObject().SetActive(false);
      for (GameObject* up = &shown->gameObject(); up; up = up->parent()) up->SetActive(true);
      session.Frames(2);
      ImageContentFiller& filler = *shown;
      ScrollRect& scroll = *filler.gameObject().GetComponentInChildren<ScrollRect>();
      for (int i = 0; i < 400 && filler.uIImageButtons.size() < category.imageIDs.size(); ++i) {
        scroll.SetVerticalNormalizedPosition(0.0f);
        session.Frames(1);
      }
      ++pages;
    }
    const double scrolledMiB = ResidentMiB();

    // 4. Back where the first step was: the first picture open, one drag.
    if (!large.empty()) {
      session.Open(large[0]);
      session.DragAlongARow();
      session.Leave();
    }
    const double lastMiB = ResidentMiB();
    // What of it the allocator holds only as free space it has not given back.
    ::malloc_trim(0);
    const double trimmedMiB = ResidentMiB();

    state.counters["cells_painted"] = painted;
    state.counters["drags"] = drags;
    state.counters["pictures_opened"] = picturesToOpen;
    state.counters["pages_scrolled"] = pages;
    state.counters["rss_first_MiB"] = firstMiB;
    state.counters["rss_after_painting_MiB"] = paintedMiB;
    state.counters["rss_after_pictures_MiB"] = openedMiB;
    state.counters["rss_after_scrolling_MiB"] = scrolledMiB;
    state.counters["rss_last_MiB"] = lastMiB;
    state.counters["rss_last_trimmed_MiB"] = trimmedMiB;
    state.counters["growth_percent"] = firstMiB > 0 ? (lastMiB - firstMiB) / firstMiB * 100.0 : 0.0;
    state.counters["session_s"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!smoke && painted < cellsToPaint) state.SkipWithError("fewer cells painted than asked");
  }
}
BENCHMARK(BM_SoakPaintOpenAndScroll)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velmora
