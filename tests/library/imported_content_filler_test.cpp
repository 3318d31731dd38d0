/*
 * Writes real progress files into the data folders, shows the my-works page and checks which tiles
 * it builds, in what order, and what it lets go of. The fixture builds the page inactive, so a
 * test first opens the menu, then puts its files in place, then shows the page, whose event runs
 * one listing. That listing is fixed while the menu is being built, so a test that wants another
 * one sets it before opening the menu. Tiles are read back through the page's references, which
 * turn false once a tile is destroyed.
 */
#include "library/imported_content_filler.h"

#include <filesystem>

#include "frame/info_messages.h"
#include "platform/core/log.h"
#include "storage/replay_file.h"
#include "tests/library/library_fixture.h"

namespace velmora::testing {
namespace {

using Listing = void (ImportedContentFiller::*)();

// A my-works page whose shown event runs the listing the test picks.
class MyWorksPageTest : public LibraryTest {
 protected:
  // Only stores the builder. The scene is made in OpenMenu, which is why a test body can still
  // change the listing after SetUp has run.
  void SetUp() override {
    menu = [this](Scene& scene) {
      GameObject* root = scene.CreateRoot("Page");
      root->SetActive(false);  // shown by the test once files are in place
      page = root->AddComponent<ImportedContentFiller>();
      page->content = &Widgets::MakeRect(*root, "Content");
      page->imageButtonTemplate = LibraryUi::WorkTileTemplate();
      // The handler holds its own reference and its own copy of the listing, so it checks that the
      // page still exists and is not affected by later changes to the fixture's field.
      Ref<ImportedContentFiller> self = page;
      Listing chosen = listing;
      page->action.Subscribe([self, chosen] {
        if (self) (self.get()->*chosen)();
      });
    };
  }
  void Show() {
    page->gameObject().SetActive(true);
    Frames(2);
  }
  // Hides the page first, so that activating it in Show is a real change and the listing runs a
  // second time.
  void ShowAgain() {
    page->gameObject().SetActive(false);
    Show();
  }
  // The width tells pictures apart in a test. The flags have one column per unit of width with two
  // rows each, all unpainted: width 3 gives 3 columns of 2.
  void Put(const std::string& folder, const std::string& name, int width) {
    WriteProgress(folder + "/" + name, *Picture(width, 2), CompletedData(width, std::vector<bool>(2, false)));
  }
  // Gives bare file names in the page's order, so equal names in two folders would look the same.
  // A dead reference fails the test and is left out instead of being followed.
  std::vector<std::string> TileFiles() {
    std::vector<std::string> names;
    for (const auto& ref : page->uIImageButtons) {
      EXPECT_TRUE(ref) << "a tile of the last showing is gone";
      if (ref) names.push_back(std::filesystem::path(ref->imageData->savePath).filename().string());
    }
    return names;
  }

  Listing listing = &ImportedContentFiller::GetAllSavedtextures;
  Ref<ImportedContentFiller> page;
};

TEST_F(MyWorksPageTest, EmptyFoldersGiveAnEmptyPageAndExistAfterwards) {
  OpenMenu();
  // Removed only after OpenMenu, because storage() needs the booted instance. The folders found at
  // the end must therefore have been made by the showing.
  std::filesystem::remove_all(storage().SAVED_PATH);
  std::filesystem::remove_all(storage().IMPORTED_PATH);
  Show();
  EXPECT_TRUE(page->uIImageButtons.empty());
  EXPECT_EQ(page->content->gameObject().childCount(), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(storage().SAVED_PATH));
  EXPECT_TRUE(std::filesystem::is_directory(storage().IMPORTED_PATH));
}

TEST_F(MyWorksPageTest, ADataFolderThatIsNoFolderIsToldToThePlayer) {
  OpenMenu();
  const std::filesystem::path base = std::filesystem::path(storage().SAVED_PATH).parent_path();
  std::filesystem::remove_all(base);
  // A plain file now stands where the parent of the saved folder was, so no folder can be created
  // below it. The write returns an error text, empty on success.
  ASSERT_TRUE(Files::WriteAllTextAtomic(base, "a file where the data folder should be").empty());
  LogCapture log;
  Show();
  EXPECT_TRUE(page->uIImageButtons.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, InfoMessages::kDataFolderUnusable)) << "told, not just an empty page";
}

TEST_F(MyWorksPageTest, SavedFilesComeFirstThenImportedEachAsAnOpenableItem) {
  OpenMenu();
  // The imported file is written first and its name sorts before rose.jpg, so neither writing time
  // nor name alone could give the expected order; only the folder order does.
  Put(storage().IMPORTED_PATH, "b.jpg", 4);
  Put(storage().SAVED_PATH, "rose.jpg", 3);
  Put(storage().COMPLETED_PATH, "done.jpg", 2);
  Show();
  ASSERT_EQ(TileFiles(), (std::vector<std::string>{"rose.jpg", "b.jpg"}));
  const ImageData& first = *page->uIImageButtons[0]->imageData;
  EXPECT_TRUE(first.ID.empty());
  EXPECT_FALSE(first.locked);
  EXPECT_EQ(first.imageStaus, ImageStaus::IN_PROGRESS);
  EXPECT_EQ(first.savePath, storage().SAVED_PATH + "/rose.jpg");
  EXPECT_EQ(first.texture->width(), 3);
  ASSERT_NE(first.previewTexture, nullptr);
  ASSERT_TRUE(first.completedData.has_value());
  EXPECT_EQ(first.completedData->size(), 3u);
  EXPECT_EQ(page->uIImageButtons[0]->savePath(), first.savePath);
  EXPECT_TRUE(page->importedTextures.empty());
}

struct ListingCase {
  const char* name;
  Listing listing;
  std::vector<std::string> files;
};

// Inherits the page fixture and adds the parameter, so each case gets a fresh engine and data
// folder.
class MyWorksListingTest : public MyWorksPageTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(MyWorksListingTest, EachListingShowsItsFolders) {
  listing = GetParam().listing;
  OpenMenu();
  Put(storage().SAVED_PATH, "s.jpg", 2);
  Put(storage().IMPORTED_PATH, "i.jpg", 2);
  Put(storage().COMPLETED_PATH, "c.jpg", 2);
  Show();
  EXPECT_EQ(TileFiles(), GetParam().files);
}

// The last argument names each case by its listing, so a failure reads as Saved, Imported or
// Completed instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Folders, MyWorksListingTest,
    ::testing::Values(ListingCase{"Saved", &ImportedContentFiller::GetAllSavedtextures, {"s.jpg", "i.jpg"}},
                      ListingCase{"Imported", &ImportedContentFiller::GetImportedTextures, {"i.jpg"}},
                      ListingCase{"Completed", &ImportedContentFiller::GetAllCompletedtextures, {"c.jpg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyWorksPageTest, ADamagedFileIsSkippedAndTheOthersShow) {
  OpenMenu();
  Put(storage().SAVED_PATH, "good.jpg", 2);
  // By name bad.jpg comes before good.jpg, and the imported folder follows, so a listing that
  // stopped at the damaged file would lose the others.
  ASSERT_EQ(Files::WriteAllTextAtomic(storage().SAVED_PATH + "/bad.jpg", "not a progress file"), "");
  Put(storage().IMPORTED_PATH, "photo.jpg", 2);
  LogCapture log;
  Show();
  EXPECT_EQ(TileFiles(), (std::vector<std::string>{"good.jpg", "photo.jpg"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad.jpg"));
}

TEST_F(MyWorksPageTest, ShowingAgainReleasesTheOldTilesAndBuildsThemAnew) {
  OpenMenu();
  Put(storage().SAVED_PATH, "a.jpg", 2);
  Put(storage().SAVED_PATH, "b.jpg", 3);
  Show();
  ASSERT_EQ(page->uIImageButtons.size(), 2u);
  // These copies keep the raster objects alive after their tiles are gone, so that released() can
  // still be asked.
  std::vector<RasterPtr> oldRasters;
  std::vector<Ref<UIImageButton>> oldTiles = page->uIImageButtons;
  for (const auto& tile : oldTiles) {
    oldRasters.push_back(tile->imageData->texture);
    oldRasters.push_back(tile->imageData->previewTexture);
  }
  ShowAgain();
  for (const auto& raster : oldRasters) EXPECT_TRUE(raster->released());
  for (const auto& tile : oldTiles) EXPECT_FALSE(tile) << "the first showing's tiles are removed";
  EXPECT_EQ(TileFiles(), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  // Counts children of the container, not list entries: old tiles left behind would make it 4.
  EXPECT_EQ(page->content->gameObject().childCount(), 2u);
}

TEST_F(MyWorksPageTest, DeletingATileRemovesItsFileAndItsReplayAndTheNextShowingHasOneFewer) {
  OpenMenu();
  Put(storage().SAVED_PATH, "a.jpg", 2);
  Put(storage().SAVED_PATH, "b.jpg", 2);
  ReplayFile::Write(ReplayFile::PathFor(storage().SAVED_PATH + "/a.jpg"), PaintingRecord({{0, 0, 0, 0}}), 2, 2);
  ReplayFile::Write(ReplayFile::PathFor(storage().SAVED_PATH + "/b.jpg"), PaintingRecord({{1, 1, 0, 0}}), 2, 2);
  Show();
  ASSERT_EQ(page->uIImageButtons.size(), 2u) << "replay files are no works of their own";
  UIImageButton& first = *page->uIImageButtons[0];
  // Taken before the deletion, since the reference to the tile must not be used once the frame
  // below has removed it. Later checks go through the page's list instead.
  RasterPtr texture = first.imageData->texture;
  first.DeleteTexture();
  Frames();
  EXPECT_FALSE(Files::Exists(storage().SAVED_PATH + "/a.jpg"));
  EXPECT_TRUE(Files::Exists(storage().SAVED_PATH + "/b.jpg"));
  EXPECT_FALSE(Files::Exists(storage().REPLAYS_PATH + "/Saved/a.jpg.replay")) << "its replay goes with it";
  EXPECT_TRUE(Files::Exists(storage().REPLAYS_PATH + "/Saved/b.jpg.replay"));
  EXPECT_TRUE(texture->released());
  EXPECT_FALSE(page->uIImageButtons[0]) << "the tile is gone";
  EXPECT_EQ(page->uIImageButtons.size(), 2u) << "the page's list is kept until the next showing";

  ShowAgain();
  EXPECT_EQ(TileFiles(), (std::vector<std::string>{"b.jpg"}));
}

}  // namespace
}  // namespace velmora::testing
