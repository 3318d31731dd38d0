// The first start after catalogue IDs lost their grid ("emoji-1f98a-32"
// became "emoji-1f98a"): a picture played and a picture unlocked under the
// old IDs are found in progress and unlocked under the new ones.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_runner.h"
#include "app/scenes/scenes.h"
#include "catalogue/catalogue_pack.h"
#include "frame/toggle_button.h"
#include "library/catalogue_asset.h"
#include "library/image_content_filler.h"
#include "library/ui_image_button.h"
#include "platform/core/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "puzzle/painted_count.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/replay_file.h"
#include "storage/unlock_list.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// The direct steps and the scripted runner both use this step, so game time advances at one rate
// however a frame is made.
constexpr float kFrame = 1.0f / 60.0f;

// One run of the whole app on a data folder, from the start-up scene.
class Session {
 public:
  // The whole start happens in here, so the data folder must be overridden before a Session is
  // made. The checks are EXPECT because a fatal gtest assertion cannot be used in a constructor.
  Session() {
    // This state is static and outlives an engine; without the reset the second session would
    // begin with what the first one left.
    ToggleButton::currentActives.reset();
    SceneOptions options;
    options.backgroundWork = false;
    SetUpGameEngine(engine, options);
    backend = std::make_unique<HeadlessBackend>(engine, 540, 960);
    EXPECT_TRUE(engine.Boot(kSplashScene));
    // 600 steps are ten seconds of game time: a start that never reaches the menu fails the next
    // check instead of looping forever.
    for (int i = 0; i < 600 && engine.activeScene().name() != kMenuScene; ++i) engine.Step(kFrame);
    EXPECT_EQ(engine.activeScene().name(), kMenuScene);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);  // the loading overlay closes
  }
  ~Session() {
    backend.reset();
    ToggleButton::currentActives.reset();
  }
  // A failed ASSERT only leaves this function; the calling test goes on, so callers check the
  // scene afterwards.
  void Run(const std::string& text) {
    ParsedScript parsed = ParseScript(text);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ScriptError error;
    ASSERT_EQ(RunScript(*backend, parsed.commands, kFrame, &error), 0) << "line " << error.line << ": " << error.message;
  }
  // Taps the Animals tab, scrolled into the tab row's view first.
  void OpenAnimals() {
    GameObject* tab = engine.activeScene().Find("AnimalsTab");
    ASSERT_NE(tab, nullptr);
    // Only the nearest ScrollRect above the tab is scrolled.
    for (GameObject* up = tab->parent(); up; up = up->parent())
      if (ScrollRect* row = up->GetComponent<ScrollRect>()) {
        row->ScrollToShow(*RectTransform::Of(*tab));
        break;
      }
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    Run("tap @AnimalsTab\nwait 3\n");
  }
  // Null when the page is missing or has no tile for this ID at the moment, so callers check
  // before using it. The page keeps ownership of the tile.
  UIImageButton* AnimalsTile(const std::string& id) {
    GameObject* page = engine.activeScene().Find("AnimalsPage");
    if (!page) return nullptr;
    for (const auto& tile : page->GetComponent<ImageContentFiller>()->uIImageButtons)
      if (tile && tile->imageData->ID == id) return tile.get();
    return nullptr;
  }

  // Declared before the backend, which is built on it, and so destroyed after it.
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
};

// Both sessions of the test run on this one folder, which is how the second finds what the first
// wrote.
class CatalogueIdUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::Override(data.path()); }
  void TearDown() override { DataFolder::ClearOverride(); }
  TempDir data;
};

TEST_F(CatalogueIdUpgradeTest, AProgressFileAndAnUnlockUnderOldIdsAreFoundUnderTheNewOnes) {
  // Copies kept outside the block, because the first session and its objects are gone when the
  // files are renamed.
  std::string saved, kFox, locked;
  int foxCells = 0, lockedCells = 0;
  {
    Session first;
    saved = PersistentData::Instance()->SAVED_PATH;
    const CataloguePack& pack = *PersistentData::Instance()->gameObject().GetComponent<CatalogueAsset>()->pack;
    // The first animal, at the top of its page, is the one played.
    kFox = PersistentData::Instance()->imageDataHolder->GetCategory("Animals")->imageIDs.front();
    ASSERT_TRUE(kFox.starts_with("emoji-"));
    foxCells = pack.Find(kFox)->size;
    // Takes the first locked picture in page order; IDs without an entry in the pack are passed
    // over.
    for (const std::string& id : PersistentData::Instance()->imageDataHolder->GetCategory("Animals")->imageIDs)
      if (const CataloguePictureEntry* p = pack.Find(id); p && p->locked) {
        locked = id;
        lockedCells = p->size;
        break;
      }
    ASSERT_FALSE(locked.empty()) << "a locked animal";
    // Paint one cell of the fox and leave: its progress and replay are written.
    first.OpenAnimals();
    first.Run("tap @Tile:" + kFox + "\nwait 10\n");
    ASSERT_EQ(first.engine.activeScene().name(), kGameScene);
    TextureManager* model = TextureManager::Instance();
    std::string cell;
    // Looks for a cell of the selected colour. Cell numbers start at 1 and the colour index at 0,
    // so index 0 matches cells holding 1. Both loops stop at the first match.
    for (int x = 0; x < model->texture->width() && cell.empty(); ++x)
      for (int y = 0; y < model->texture->height() && cell.empty(); ++y)
        if (model->numberMatrix[x][y] == model->activeColorIndex + 1)
          cell = "cell:" + std::to_string(x) + "," + std::to_string(y);
    first.Run("tap " + cell + "\nwait 2\ntap @BackButton\nwait 10\n");
    ASSERT_EQ(first.engine.activeScene().name(), kMenuScene);
  }
  // The files as the earlier build named them: the grid at the end of the ID.
  const std::string fox = saved + "/" + kFox + ".jpg";
  const std::string oldFox = saved + "/" + kFox + "-" + std::to_string(foxCells) + ".jpg";
  ASSERT_TRUE(Files::Exists(fox));
  // Read before the move, to compare with the file after the second start.
  const std::vector<uint8_t> progress = *Files::ReadAllBytes(fox);
  ASSERT_TRUE(Files::MoveTo(fox, oldFox));
  ASSERT_TRUE(Files::Exists(ReplayFile::PathFor(fox)));
  ASSERT_TRUE(Files::MoveTo(ReplayFile::PathFor(fox), ReplayFile::PathFor(oldFox)));
  const std::string unlockFile = data.path().string() + "/unlocked.json";
  const std::string oldLocked = locked + "-" + std::to_string(lockedCells);
  // The unrelated ID comes first to show that other entries and the order of the list survive.
  ASSERT_TRUE(UnlockList::Save(unlockFile, {"some-other-picture", oldLocked}));

  // The constructor returns with the menu up, so the files can be checked without further steps.
  Session upgraded;
  EXPECT_FALSE(Files::Exists(oldFox));
  ASSERT_TRUE(Files::Exists(fox)) << "renamed to the new ID";
  EXPECT_EQ(*Files::ReadAllBytes(fox), progress) << "the same bytes, nothing lost";
  EXPECT_TRUE(Files::Exists(ReplayFile::PathFor(fox))) << "the replay follows its progress file";
  EXPECT_FALSE(Files::Exists(ReplayFile::PathFor(oldFox)));
  // The file and the list in memory are checked separately: the file serves later starts, the list
  // this one.
  EXPECT_EQ(UnlockList::Load(unlockFile).ids, (std::vector<std::string>{"some-other-picture", locked}));
  EXPECT_EQ(PersistentData::Instance()->unlockedImages, (std::vector<std::string>{"some-other-picture", locked}));

  upgraded.OpenAnimals();
  UIImageButton* foxTile = upgraded.AnimalsTile(kFox);
  ASSERT_NE(foxTile, nullptr);
  EXPECT_EQ(foxTile->imageData->imageStaus, ImageStaus::IN_PROGRESS);
  ASSERT_TRUE(foxTile->imageData->completedData);
  // Exactly the one cell tapped in the first session; 0 would mean the file was found but its
  // painting was not.
  EXPECT_EQ(CountPainted(*foxTile->imageData->Texture(), *foxTile->imageData->completedData).painted, 1)
      << "the painted cell is there";
  UIImageButton* unlockedTile = upgraded.AnimalsTile(locked);
  ASSERT_NE(unlockedTile, nullptr);
  // The pack marks this picture as locked, since that is how it was picked, so only the unlock
  // list can have opened it.
  EXPECT_FALSE(unlockedTile->imageData->locked);
  EXPECT_FALSE(unlockedTile->lockObject->activeSelf());
}

}  // namespace
}  // namespace velmora::testing
