/*
 * Tests a single picture tile from the moment it receives its record to the tap that opens the
 * game scene. SetData settles the status, preview and lock from the record, the progress file
 * under Saved and the unlock list; the tap then opens the game, asks whether to continue, or shows
 * the unlock popup. The outcome is read from the shared storage object, which carries the chosen
 * picture, its save path and the inProgress flag into the game scene. Records outlive their tiles,
 * so some tests change the files on disk and check that no stale progress is offered.
 */
#include "library/ui_image_button.h"

#include "platform/core/log.h"
#include "platform/ui/instantiate.h"
#include "tests/library/library_fixture.h"

namespace velmora::testing {
namespace {

// Tiles of catalogue pictures made from the library's template under one
// container of the menu.
class PictureTileTest : public LibraryTest {
 protected:
  void SetUp() override {
    // The container exists only once the menu scene is built, so MakeTile may be called only after
    // OpenMenu.
    menu = [this](Scene& scene) { container = scene.CreateRoot("Tiles"); };
  }
  // Progress files and unlock entries that a test wants the tile to see must be in place before
  // this call, because SetData reads them.
  UIImageButton& MakeTile(const ImageDataPtr& picture) {
    UIImageButton* tile = Instantiate<UIImageButton>(holder.uiImageTemplate, *container);
    EXPECT_NE(tile, nullptr);
    tile->SetData(picture);
    return *tile;
  }
  std::string SavedPathOf(const std::string& id) { return storage().SAVED_PATH + "/" + id + ".jpg"; }
  // Turns a missing popup into an empty Ref, which Shown() reports as not shown, so tests can pass
  // Instance() without checking it.
  static Ref<GameObject> PopupObject(Component* popup) {
    return popup ? Ref<GameObject>(&popup->gameObject()) : Ref<GameObject>();
  }
  // Runs the frame in which a requested scene change happens.
  void Settle() { Frames(2); }
  static Image* PreviewOf(UIImageButton& tile) {
    GameObject* preview = tile.gameObject().Find("Preview");
    return preview ? preview->GetComponent<Image>() : nullptr;
  }

  GameObject* container = nullptr;
};

TEST_F(PictureTileTest, ANewPictureShowsGreyAndOpensAtOnceFromItsOwnRaster) {
  ImageDataPtr picture = AddPicture("rose");
  OpenMenu();
  UIImageButton& tile = MakeTile(picture);
  EXPECT_EQ(picture->imageStaus, ImageStaus::NEW);
  ASSERT_NE(picture->previewTexture, nullptr);
  EXPECT_EQ(PreviewOf(tile)->texture(), picture->previewTexture);
  // In Picture() the pixel at (2, 0) is red 2/8 = 0.25, green 0.5 and blue 1.0. Three equal
  // channels therefore prove that the preview was turned grey and is not the picture itself.
  const Color shown = picture->previewTexture->GetPixel(2, 0);
  EXPECT_FLOAT_EQ(shown.r, shown.g);
  EXPECT_FLOAT_EQ(shown.g, shown.b);
  EXPECT_FALSE(Shown(tile.lockObject));
  EXPECT_EQ(tile.savePath(), SavedPathOf("rose"));

  // Set to the opposite of the expected result, so the later false shows that opening a new
  // picture resets the flag.
  storage().inProgress = true;
  Tap(tile);
  EXPECT_FALSE(Shown(PopupObject(ContinuePopup::Instance())));
  Settle();
  EXPECT_EQ(SceneName(), "SampleScene");
  EXPECT_FALSE(storage().inProgress);
  EXPECT_EQ(storage().imageData, picture);
  EXPECT_EQ(storage().GetMainTexture(), picture->texture);
  EXPECT_EQ(storage().textureSavePath, SavedPathOf("rose"));
}

// Continue restores the flags, start over does not; both keep the save path.
class ProgressTileTest : public PictureTileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgressTileTest, APictureWithAProgressFileShowsItAndAsksToContinue) {
  const bool resume = GetParam();
  ImageDataPtr picture = AddPicture("rose");
  OpenMenu();
  RasterPtr painted = Picture();
  // The catalogue picture has (0, 0.5, 1) at this pixel. Red here therefore tells the stored
  // preview apart from the catalogue raster in the checks below.
  painted->SetPixel(0, 0, Color{1.0f, 0.0f, 0.0f, 1.0f});
  // Three columns of two rows, matching the 3 x 2 picture; the mixed values would expose swapped
  // or reset flags.
  const CompletedData flags = {{true, false}, {false, false}, {false, true}};
  WriteProgress(SavedPathOf("rose"), *painted, flags);

  UIImageButton& tile = MakeTile(picture);
  EXPECT_EQ(picture->imageStaus, ImageStaus::IN_PROGRESS);
  ASSERT_TRUE(picture->completedData.has_value());
  EXPECT_EQ(*picture->completedData, flags);
  ASSERT_NE(picture->previewTexture, nullptr);
  EXPECT_EQ(picture->previewTexture->GetPixel(0, 0), (Color{1.0f, 0.0f, 0.0f, 1.0f})) << "the stored coloured preview";
  EXPECT_EQ(PreviewOf(tile)->texture(), picture->previewTexture);
  EXPECT_NE(picture->texture->GetPixel(0, 0), (Color{1.0f, 0.0f, 0.0f, 1.0f})) << "played from the catalogue raster";

  Tap(tile);
  ContinuePopup* question = ContinuePopup::Instance();
  ASSERT_TRUE(Shown(PopupObject(question)));
  EXPECT_EQ(SceneName(), kMenu);
  // Starts as the opposite of what the answer should leave, so the check after Settle passes only
  // if Yes or No really wrote the flag.
  storage().inProgress = !resume;
  resume ? question->Yes() : question->No();
  Settle();
  EXPECT_EQ(SceneName(), "SampleScene");
  EXPECT_EQ(storage().inProgress, resume);
  EXPECT_EQ(storage().textureSavePath, SavedPathOf("rose"));
  EXPECT_EQ(storage().GetMainTexture(), picture->texture);
}

INSTANTIATE_TEST_SUITE_P(ContinueOrStartOver, ProgressTileTest, ::testing::Bool());

TEST_F(PictureTileTest, ADamagedProgressFileIsReportedAndThePictureStartsFresh) {
  ImageDataPtr picture = AddPicture("rose");
  OpenMenu();
  ASSERT_TRUE(Files::CreateDirectory(storage().SAVED_PATH));
  ASSERT_EQ(Files::WriteAllTextAtomic(SavedPathOf("rose"), "not a progress file"), "");
  LogCapture log;
  UIImageButton& tile = MakeTile(picture);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "rose"));
  // An unreadable file counts as no progress: the status stays NEW, a preview is still made, and
  // the tap goes ahead without the continue question.
  EXPECT_EQ(picture->imageStaus, ImageStaus::NEW);
  EXPECT_NE(PreviewOf(tile)->texture(), nullptr);
  Tap(tile);
  EXPECT_FALSE(Shown(PopupObject(ContinuePopup::Instance())));
}

TEST_F(PictureTileTest, LocksShowUnlessTheIdIsInTheUnlockList) {
  ImageDataPtr listed = AddPicture("fox", true);
  ImageDataPtr locked = AddPicture("owl", true);
  OpenMenu();
  // "fox" matches its record and lifts the lock, also in the record itself; "Owl" differs from
  // "owl" in one capital and must not.
  storage().unlockedImages = {"Owl", "fox"};
  UIImageButton& listedTile = MakeTile(listed);
  UIImageButton& lockedTile = MakeTile(locked);
  EXPECT_FALSE(listed->locked);
  EXPECT_FALSE(Shown(listedTile.lockObject));
  EXPECT_TRUE(locked->locked) << "IDs match exactly";
  EXPECT_TRUE(Shown(lockedTile.lockObject));

  Tap(lockedTile);
  UnlockPopup* popup = UnlockPopup::Instance();
  ASSERT_TRUE(Shown(PopupObject(popup)));
  EXPECT_EQ(popup->previewImage->texture(), PreviewOf(lockedTile)->texture());
  Settle();
  EXPECT_EQ(SceneName(), kMenu) << "a locked picture does not open";

  // Tap calls the tile's click handler directly, so the unlock popup still open from the other
  // tile does not stand in the way.
  Tap(listedTile);
  Settle();
  EXPECT_EQ(SceneName(), "SampleScene");
  EXPECT_EQ(storage().imageData, listed);
}

TEST_F(PictureTileTest, WithoutAVideoThePictureStaysLockedAndThePopupOpen) {
  ImageDataPtr locked = AddPicture("owl", true);
  OpenMenu();
  UIImageButton& tile = MakeTile(locked);
  Tap(tile);
  LogCapture log;
  // withAds is left false, so the first scene made no ad manager and there is no video to earn the
  // unlock with.
  UnlockPopup::Instance()->WatchAd();
  Settle();
  EXPECT_TRUE(locked->locked);
  EXPECT_TRUE(Shown(tile.lockObject));
  EXPECT_TRUE(Shown(PopupObject(UnlockPopup::Instance())));
  EXPECT_EQ(SceneName(), kMenu);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "locked"));
}

TEST_F(PictureTileTest, AMyWorksItemUsesItsOwnFileAndNeverLooksInSaved) {
  ImageDataPtr catalogue = AddPicture("rose");
  OpenMenu();
  // A file in Saved under the same empty ID would be ".jpg".
  WriteProgress(SavedPathOf(""), *Picture(), {{true, true}, {true, true}, {true, true}});
  auto work = std::make_shared<ImageData>();
  work->texture = Picture();
  work->imageStaus = ImageStaus::IN_PROGRESS;
  work->savePath = storage().IMPORTED_PATH + "/mine.jpg";
  work->previewTexture = Picture();
  // All false here but all true in the file under Saved, so the value at [0][0] shows whose flags
  // the record ends up with.
  work->completedData = CompletedData{{false, false}, {false, false}, {false, false}};
  // Kept so that the checks compare identity: the tile must show this very raster, not an equal
  // one made or loaded anew.
  RasterPtr ownPreview = work->previewTexture;
  UIImageButton& tile = MakeTile(work);
  EXPECT_EQ(tile.savePath(), work->savePath);
  EXPECT_EQ(work->previewTexture, ownPreview);
  EXPECT_EQ(PreviewOf(tile)->texture(), ownPreview);
  EXPECT_EQ((*work->completedData)[0][0], false);

  Tap(tile);
  ContinuePopup::Instance()->Yes();
  Settle();
  EXPECT_EQ(storage().textureSavePath, work->savePath);
  EXPECT_TRUE(storage().inProgress);
}

TEST_F(PictureTileTest, UnlockingEverythingLastsOnlyForTheRun) {
  ImageDataPtr owl = AddPicture("owl", true);
  OpenMenu();
  // Clears the lock in the record alone. The tile made next must accept that, although "owl" is
  // not in the unlock list.
  holder.UnlockAll();
  UIImageButton& tile = MakeTile(owl);
  EXPECT_FALSE(Shown(tile.lockObject));
  EXPECT_FALSE(Files::Exists(storage().UNLOCK_DATA_PATH)) << "the unlock list is not written";
  EXPECT_TRUE(storage().unlockedImages.empty());
}

TEST_F(PictureTileTest, ProgressDeletedSinceTheLastVisitIsNotOfferedAgain) {
  ImageDataPtr picture = AddPicture("rose");
  OpenMenu();
  WriteProgress(SavedPathOf("rose"), *Picture(), {{true, true}, {true, true}, {true, true}});
  // This first tile leaves IN_PROGRESS and the flags in the shared record. The second tile gets
  // the same record after the file is gone, so SetData has to clear them and go back to the grey
  // preview.
  MakeTile(picture);
  ASSERT_EQ(picture->imageStaus, ImageStaus::IN_PROGRESS);
  ASSERT_TRUE(Files::Delete(SavedPathOf("rose")));

  UIImageButton& again = MakeTile(picture);
  EXPECT_EQ(picture->imageStaus, ImageStaus::NEW);
  EXPECT_FALSE(picture->completedData.has_value());
  const Color shown = PreviewOf(again)->texture()->GetPixel(2, 0);
  EXPECT_FLOAT_EQ(shown.r, shown.b) << "the grey preview again";
  Tap(again);
  EXPECT_FALSE(Shown(PopupObject(ContinuePopup::Instance())));
}

TEST_F(PictureTileTest, ProgressDeletedWhileTheTileIsShownIsNotOffered) {
  ImageDataPtr picture = AddPicture("rose");
  OpenMenu();
  WriteProgress(SavedPathOf("rose"), *Picture(), {{true, true}, {true, true}, {true, true}});
  UIImageButton& tile = MakeTile(picture);
  ASSERT_EQ(picture->imageStaus, ImageStaus::IN_PROGRESS);
  // Unlike the test before, no new tile is made after the deletion. The record still says
  // IN_PROGRESS, so the tap itself has to notice that the file is missing, drop the flags and
  // start afresh.
  ASSERT_TRUE(Files::Delete(SavedPathOf("rose")));
  storage().inProgress = true;
  Tap(tile);
  EXPECT_FALSE(Shown(PopupObject(ContinuePopup::Instance())));
  EXPECT_FALSE(storage().inProgress);
  EXPECT_FALSE(picture->completedData.has_value());
  Settle();
  EXPECT_EQ(SceneName(), "SampleScene");
}

}  // namespace
}  // namespace velmora::testing
