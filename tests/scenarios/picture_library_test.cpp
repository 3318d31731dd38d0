// The picture library as a player meets it: the category tabs and their
// tiles, a locked picture, and the my-works page that lists a picture
// left half-coloured, reopens it and deletes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scenes/catalogue_content.h"
#include "app/scenes/sample_picture.h"
#include "catalogue/catalogue_pack.h"
#include "frame/continue_popup.h"
#include "library/delete_work_popup.h"
#include "library/image_content_filler.h"
#include "library/image_data_holder.h"
#include "library/imported_content_filler.h"
#include "library/ui_image_button.h"
#include "library/unlock_popup.h"
#include "platform/core/files.h"
#include "platform/device/rewarded_video_local.h"
#include "puzzle/texture_manager.h"
#include "platform/ui/scroll_rect.h"
#include "storage/persistent_data.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

// Walks through the picture library in the running app, comparing what the pages show with the
// catalogue, the persistent data and the files on disk. The helpers look things up inside one
// named page and tap them through the script runner, and WaitForScene bridges the frames a scene
// change takes. Scene changes replace the objects, so tests fetch pages, tiles and managers again
// after each one. The tests go from the category tabs over locked pictures and their video to a
// work that is saved, continued and deleted.
class PictureLibraryTest : public AppSessionTest {
 protected:
  // "Popular" finds the object "PopularPage". Hidden pages must be found too: the tab test asks
  // for Popular after New has replaced it.
  GameObject& Page(const std::string& name) {
    GameObject* page = engine.activeScene().Find(name + "Page");
    EXPECT_NE(page, nullptr) << name;
    return *page;
  }
  // Works for both kinds of filler, as each keeps its tiles in uIImageButtons. Names come in the
  // filler's order and empty slots are skipped. A page without the filler fails the expectation
  // and gives an empty list.
  template <typename Filler>
  std::vector<std::string> TileNames(const std::string& pageName) {
    std::vector<std::string> names;
    Filler* filler = Page(pageName).GetComponent<Filler>();
    EXPECT_NE(filler, nullptr);
    if (!filler) return names;
    for (const auto& tile : filler->uIImageButtons)
      if (tile) names.push_back(tile->gameObject().name());
    return names;
  }
  // Searches below the page, not the whole scene, so an object of the same name on another page is
  // not hit. The assertion leaves only this helper; the calling test goes on.
  void TapIn(const std::string& pageName, const std::string& object) {
    GameObject* target = Page(pageName).Find(object);
    ASSERT_NE(target, nullptr) << object << " in " << pageName;
    Run("tap " + ScriptPointOf(*target) + "\n");
  }
  // The first tile of the page that is (or is not) locked, scrolled into
  // the page's view where a tap reaches it; empty when there is none.
  std::string FirstTile(const std::string& pageName, bool locked) {
    ScrollRect* scroll = Page(pageName).Find("Scroll")->GetComponent<ScrollRect>();
    for (const auto& tile : Page(pageName).GetComponent<ImageContentFiller>()->uIImageButtons) {
      if (!tile || tile->imageData->locked != locked) continue;
      // Scrolling comes before the name is returned, and two frames pass so that the caller's tap
      // reads the tile's new position.
      scroll->ScrollToShow(*RectTransform::Of(tile->gameObject()));
      Frames(2);
      return tile->gameObject().name();
    }
    return {};
  }
  // A null component counts as not shown, so a popup without an instance can be asked about
  // directly.
  static bool Shown(Component* c) { return c && c->gameObject().activeInHierarchy(); }
  // Allows ten frames for the change, then three more for the new scene to settle before it is
  // tapped or searched.
  void WaitForScene(const char* name) {
    for (int i = 0; i < 10 && SceneName() != name; ++i) Frames();
    ASSERT_EQ(SceneName(), name);
    Frames(3);
  }
};

TEST_F(PictureLibraryTest, EachCategoryTabShowsItsPicturesAndNewKeepsTheStoredOrder) {
  ReachMenu();
  Frames();
  ImageDataHolder& catalogue = *PersistentData::Instance()->imageDataHolder;
  const std::vector<std::string> popular = TileNames<ImageContentFiller>("Popular");
  ASSERT_FALSE(popular.empty());
  // 24 or 36 tiles pass, 30 would not.
  EXPECT_EQ(popular.size() % 12, 0u) << "whole batches";
  EXPECT_EQ(popular.front(), "Tile:sample-cottage");
  // The page may hold fewer tiles than the category has pictures, so only the tiles present are
  // compared, from the start of the list.
  for (std::size_t i = 0; i < popular.size(); ++i)
    EXPECT_EQ(popular[i], "Tile:" + catalogue.GetCategory("Popular")->imageIDs[i]);

  Tap("NewTab");
  Frames(2);
  EXPECT_FALSE(Page("Popular").activeInHierarchy());
  const std::vector<std::string> fresh = TileNames<ImageContentFiller>("New");
  ASSERT_FALSE(fresh.empty());
  // "New" shows the asset's order, newest first, the same at every launch.
  const std::shared_ptr<const CataloguePack> pack = CataloguePack::Open(CatalogueFolder());
  // The stored ids are read by position below, so the name at that position is confirmed first.
  ASSERT_EQ(pack->index().categories[1].name, "New");
  const std::vector<std::string>& stored = pack->index().categories[1].ids;
  EXPECT_EQ(catalogue.GetCategory("New")->imageIDs, stored);
  for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i], "Tile:" + stored[i]);
  // Compares neighbours: each picture is at least as recent as the one after it, and equal values
  // are allowed.
  for (std::size_t i = 1; i < stored.size(); ++i)
    EXPECT_GE(pack->Find(stored[i - 1])->added, pack->Find(stored[i])->added) << stored[i];
}

TEST_F(PictureLibraryTest, ALockedPictureAsksForAVideoAndDoesNotOpen) {
  ReachMenu();
  Tap("AnimalsTab");
  Frames(2);
  const std::string locked = FirstTile("Animals", true);
  ASSERT_FALSE(locked.empty()) << "no locked picture among the first tiles";
  UIImageButton* tile = Page("Animals").Find(locked)->GetComponent<UIImageButton>();
  ASSERT_TRUE(tile->lockObject && tile->lockObject->activeInHierarchy());
  TapIn("Animals", locked);
  Frames(2);
  EXPECT_TRUE(Shown(UnlockPopup::Instance()));
  EXPECT_EQ(SceneName(), kMenuScene);
  Tap("UnlockCloseButton");
  EXPECT_FALSE(Shown(UnlockPopup::Instance()));
  // Closing the popup without watching a video must not unlock the picture.
  EXPECT_TRUE(tile->imageData->locked);

  // An unlocked tile on the same page does open the game, which shows that the lock was what held
  // the first one back.
  TapIn("Animals", FirstTile("Animals", false));
  WaitForScene(kGameScene);
}

// The desktop's local video provider, fresh for the test: a video loads a
// second after it is asked for and plays for five seconds.
class UnlockInTheAppTest : public PictureLibraryTest {
 protected:
  void SetUp() override {
    // Registered before the base SetUp runs, so the app starts with this provider in place.
    engine.services().Provide<RewardedVideoNetwork>(std::make_shared<LocalRewardedVideoNetwork>());
    PictureLibraryTest::SetUp();
  }
};

TEST_F(UnlockInTheAppTest, WatchingTheVideoOpensTheLockedPictureAndItStaysUnlocked) {
  ReachMenu();
  Tap("AnimalsTab");
  Frames(2);
  const std::string locked = FirstTile("Animals", true);
  ASSERT_FALSE(locked.empty());
  // Cuts the prefix off, leaving the bare picture id that the persistent data uses.
  const std::string id = locked.substr(std::string("Tile:").size());
  TapIn("Animals", locked);
  ASSERT_TRUE(Shown(UnlockPopup::Instance()));
  Tap("WatchButton");
  // 420 frames are seven seconds at 60 a second. One second of loading and five of playing need
  // six, which leaves one to spare.
  for (int i = 0; i < 60 * 7 && SceneName() == kMenuScene; ++i) Frames();
  WaitForScene(kGameScene);
  EXPECT_EQ(PersistentData::Instance()->imageData->ID, id);
  // The list holds exactly this id: nothing else was unlocked and it was not entered twice.
  EXPECT_EQ(PersistentData::Instance()->unlockedImages, std::vector<std::string>{id});
  Tap("BackButton");
  WaitForScene(kMenuScene);
  Tap("AnimalsTab");
  Frames(2);
  // The menu was built anew on return, so the tile is looked up again by name; pointers taken
  // before the game scene no longer apply.
  GameObject* unlocked = Page("Animals").Find(locked);
  ASSERT_NE(unlocked, nullptr);
  EXPECT_FALSE(unlocked->GetComponent<UIImageButton>()->lockObject->activeSelf());
}

TEST_F(PictureLibraryTest, APictureLeftHalfColouredIsListedReopenedAndDeleted) {
  ReachMenu();
  Tap("Tile:sample-cottage");
  WaitForScene(kGameScene);
  TextureManager* model = TextureManager::Instance();
  // Looks for a pixel of the active colour. The matrix stores the colour index plus one, so index
  // 0 matches entries of 1. The loops do not stop at a hit, so the last match in scan order is the
  // one used.
  PixelPosition pixel{0, 0};
  for (int x = 0; x < model->texture->width(); ++x)
    for (int y = 0; y < model->texture->height(); ++y)
      if (model->numberMatrix[x][y] == model->activeColorIndex + 1) pixel = {x, y};
  // One painted pixel is enough for the picture to count as in progress when the game is left.
  Run("tap cell:" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "\nwait 2\n");
  Tap("BackButton");
  WaitForScene(kMenuScene);

  Tap("MyWorksButton");
  Frames(3);
  // The tile is named after the saved file, the picture id with .jpg, the same name that the path
  // further down ends in.
  const std::string work = std::string("Work:") + kSamplePictureId + ".jpg";
  ASSERT_EQ(TileNames<ImportedContentFiller>("InProgress"), std::vector<std::string>{work});
  EXPECT_FALSE(Page("InProgress").Find("Empty")->activeSelf());

  TapIn("InProgress", work);
  ASSERT_TRUE(Shown(ContinuePopup::Instance()));
  Tap("ContinueButton");
  WaitForScene(kGameScene);
  // The manager is fetched again because the scene was rebuilt. The painted pixel can only be
  // filled here if the progress was saved and loaded.
  EXPECT_TRUE(TextureManager::Instance()->fillMatrix[pixel.x][pixel.y]);
  Tap("BackButton");
  WaitForScene(kMenuScene);

  Tap("MyWorksButton");
  Frames(3);
  const std::string path = PersistentData::Instance()->SAVED_PATH + "/" + kSamplePictureId + ".jpg";
  // Confirmed beforehand, so that its absence after the deletion means something.
  ASSERT_TRUE(Files::Exists(path));
  // The trash control asks first; keeping the picture deletes nothing.
  TapIn("InProgress", "DeleteButton");
  Frames();
  ASSERT_TRUE(Shown(DeleteWorkPopup::Instance()));
  Tap("KeepButton");
  Frames();
  EXPECT_FALSE(Shown(DeleteWorkPopup::Instance()));
  EXPECT_TRUE(Files::Exists(path));
  EXPECT_NE(Page("InProgress").Find(work), nullptr);
  TapIn("InProgress", "DeleteButton");
  Frames();
  Tap("ConfirmDeleteButton");
  Frames();
  EXPECT_FALSE(Shown(DeleteWorkPopup::Instance()));
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_EQ(Page("InProgress").Find(work), nullptr);
  EXPECT_EQ(SceneName(), kMenuScene) << "deleting does not open the picture";
  // Leaving the tab and coming back shows the list afresh: the work must not return, and the note
  // for an empty page takes its place.
  Tap("FinishedTab");
  Tap("InProgressTab");
  Frames(3);
  EXPECT_TRUE(TileNames<ImportedContentFiller>("InProgress").empty());
  EXPECT_TRUE(Page("InProgress").Find("Empty")->activeSelf());

  // The library no longer offers the deleted progress.
  Tap("LibraryButton");
  Frames(2);
  Tap("Tile:sample-cottage");
  EXPECT_FALSE(Shown(ContinuePopup::Instance()));
  WaitForScene(kGameScene);
  // The pixel painted at the start is blank again, so the picture really starts over and no
  // progress survived the deletion.
  EXPECT_FALSE(TextureManager::Instance()->fillMatrix[pixel.x][pixel.y]);
}

}  // namespace
}  // namespace velmora::testing
