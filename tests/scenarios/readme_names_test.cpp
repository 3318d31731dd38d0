// The README's list of names kept for scripts is the list scripts meet:
// every name in it is found in the screen dumps of the screens a script
// reaches (menu, its cards and popups, My works, the game scene, the
// finish-now question, the finish card and its reveal, the import editor).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "gamescene/player_notice.h"
#include "library/ui_image_button.h"
#include "platform/core/files.h"
#include "storage/persistent_data.h"
#include "platform/scene/depth_first.h"
#include "tests/scenarios/app_session.h"
#include "tests/scenarios/photo_sources.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// The names of the README's paragraph that starts "Stable names, kept for
// scripts": every `Name` in backticks, leaving out what stands in brackets
// (explanations and examples) and patterns (`Tile:<id>`).
std::vector<std::string> ReadmeNames() {
  // Under CTest the test data folder is named; run alone, the source file's
  // own place finds the repository.
  const char* data = std::getenv("VELMORA_TEST_DATA");
  const std::filesystem::path root = data ? std::filesystem::path(data) / ".." / ".."
                                          : std::filesystem::path(__FILE__).parent_path() / ".." / "..";
  const std::filesystem::path readme = root / "README.md";
  const auto text = Files::ReadAllText(readme);
  EXPECT_TRUE(text) << readme;
  if (!text) return {};
  const std::size_t start = text->find("Stable names, kept for scripts:");
  EXPECT_NE(start, std::string::npos);
  if (start == std::string::npos) return {};
  std::string paragraph = text->substr(start, text->find("\n\n", start) - start);
  // Brackets removed, nested ones too.
  std::string plain;
  int depth = 0;
  for (const char c : paragraph) {
    if (c == '(') ++depth;
    if (depth == 0) plain += c;
    if (c == ')' && depth > 0) --depth;
  }
  std::vector<std::string> names;
  const std::regex name("`([A-Za-z]+)`");
  for (auto it = std::sregex_iterator(plain.begin(), plain.end(), name); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

class ReadmeNamesTest : public AppSessionTest {
 protected:
  // Adds every name on screen now.
  void Collect() {
    const nlohmann::json dump = Dump();
    for (const auto& o : dump["objects"]) seen.insert(o["name"].get<std::string>());
  }
  std::set<std::string> seen;
};

TEST_F(ReadmeNamesTest, EveryNameTheReadmeListsIsOnAScreenAScriptReaches) {
  const std::vector<std::string> names = ReadmeNames();
  ASSERT_GT(names.size(), 40u);
  TempDir photos;
  PhotoSources sources(engine, WritePhoto(photos.path() / "photo.png", 64, 64));

  ReachMenu();
  Collect();
  for (const char* card : {"SettingsButton", "InfoButton", "ImportButton", "CalendarButton", "MilestonesButton"}) {
    Run(std::string("tap @") + card + "\nwait 2\n");
    Collect();
    Run("key escape\nwait 2\n");
  }
  // The info box, over the menu.
  TellPlayer("A message");
  Frames(2);
  Collect();
  Run("tap @OkButton\nwait 2\n");
  // A locked picture's card: the first locked tile the library has made.
  UIImageButton* locked = nullptr;
  for (const auto& root : engine.activeScene().roots())
    VisitDepthFirst(*root, [&](GameObject& object) {
      if (locked) return Walk::Stop;
      if (UIImageButton* tile = object.GetComponent<UIImageButton>(); tile && tile->imageData && tile->imageData->locked)
        locked = tile;
      return Walk::Into;
    });
  ASSERT_NE(locked, nullptr) << "the library shows no locked picture";
  PointerEventData click;
  locked->OnPointerClick(click);
  Frames(2);
  Collect();
  Run("key escape\nwait 2\n");

  // A picture painted a little (a magic fill), the finish-now question,
  // then My works with its tile.
  Run("tap @Tile:sample-cottage\nwait 10\n");
  Collect();
  Run("tap @ZoomIn\nwait 40\n");
  Collect();
  Run("tap @ZoomOut\nwait 40\ntap @MagicFillButton\nwait 2\ntap cell:10,10\nwait 5\ntap @FinishNowButton\nwait 2\n");
  Collect();
  Run("tap @KeepColouringButton\nwait 2\ntap @BackButton\nwait 10\ntap @MyWorksButton\nwait 3\n");
  Collect();

  // A picture finished by its last cells: the reveal, the card, the notice,
  // and the menu's news of the first finished picture.
  PersistentData* storage = PersistentData::Instance();
  RasterPtr two = Raster::Create(4, 4);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) two->SetPixel(x, y, x < 2 ? Color(0.9f, 0.2f, 0.2f, 1.0f) : Color(0.2f, 0.3f, 0.9f, 1.0f));
  storage->AssignMainTexture(two, storage->SAVED_PATH + "/names.jpg");
  storage->inProgress = false;
  storage->imageData = std::make_shared<ImageData>();
  engine.LoadScene(kGameScene);
  Frames(5);
  Run("tap @FloodFillButton\nwait 1\ntap cell:0,0\nwait 3\ntap cell:3,3\nwait 3\n");
  Collect();
  Run("tap @ReplayTapArea\nwait 2\n");
  Collect();
  Run("tap @SaveButton\nwait 1\n");
  Collect();
  Run("tap @ConfirmButton\nwait 10\n");
  Collect();
  // The import editor.
  Run("tap @ImportButton\nwait 2\ntap @GalleryButton\nwait 10\n");
  Collect();
  Run("tap @BackButton\nwait 10\n");

  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (!seen.count(name)) missing.push_back(name);
  EXPECT_TRUE(missing.empty()) << "README names no screen shows: " << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace velmora::testing
