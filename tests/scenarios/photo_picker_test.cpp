// Without a file chooser the gallery button opens the game's own picker:
// the picture files of the folders as tiles, previews loaded as they come
// into view, a tap importing the photo. Driven through the scripted runner.
#include <gtest/gtest.h>

#include "app_session.h"
#include "import/create_import_scene_controller.h"
#include "import/photo_picker.h"
#include "photo_sources.h"
#include "platform/device/camera_fake.h"
#include "platform/device/gallery_picker_desktop.h"
#include "storage/persistent_data.h"

namespace velmora::testing {
namespace {

// Runs the in-game photo picker over a temporary folder, from the menu's import button to the
// import scene. SetUp installs a gallery service without a file chooser and a fake camera, then
// goes to the menu. OpenPicker points the picker at the test's folder and opens it by tapping, so
// a test has to write its photos before calling it. The results are read from the picker itself,
// the current scene and the main texture in PersistentData.
class PhotoPickerTest : public AppSessionTest {
 protected:
  void SetUp() override {
    AppSessionTest::SetUp();
    DesktopGalleryPicker::Options options;
    options.useFileChooser = false;  // as on a desktop without zenity or kdialog
    engine.services().Provide<GalleryPicker>(std::make_shared<DesktopGalleryPicker>(options));
    engine.services().Provide<DeviceCamera>(std::make_shared<FakeCamera>());
    ReachMenu();
  }
  PhotoPicker& OpenPicker() {
    PhotoPicker* picker = PhotoPicker::Instance();
    EXPECT_NE(picker, nullptr);
    // Set before the gallery button is tapped, so that the listing uses these folders. The second
    // one does not exist and must simply add no files.
    picker->folders = {photos_.path(), photos_.path() / "missing"};
    Tap("ImportButton");
    Tap("GalleryButton");
    Frames(2);
    return *picker;
  }

  TempDir photos_;
};

TEST_F(PhotoPickerTest, ListsThePhotosLoadsOnlyVisiblePreviewsAndImportsTheTappedOne) {
  // Widths run from 40 to 69 at a height of 30, which lets the end of the test recognise an
  // imported photo by its size.
  for (int i = 0; i < 30; ++i) WritePhoto(photos_.path() / ("photo-" + std::to_string(i) + ".png"), 40 + i, 30);
  // This makes 31 files in the folder, of which 30 may be listed.
  Files::WriteAllTextAtomic(photos_.path() / "notes.txt", "not a picture");
  PhotoPicker& picker = OpenPicker();
  ASSERT_TRUE(picker.gameObject().activeInHierarchy());
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(picker.files().size(), 30u);
  EXPECT_FALSE(picker.emptyNote->gameObject().activeSelf());
  Frames(10);
  const int firstScreen = picker.requestedPreviews();
  EXPECT_GT(firstScreen, 0);
  EXPECT_LT(firstScreen, 30) << "previews below the view wait until they are scrolled to";
  EXPECT_EQ(picker.shownPreviews(), firstScreen);

  // A drag up the list brings more tiles, and their previews, into view.
  const std::string centre = ScriptPointOf("PhotoScroll");
  // The script point is text of the form "x y", split here at the space.
  const int x = std::stoi(centre.substr(0, centre.find(' ')));
  const int y = std::stoi(centre.substr(centre.find(' ') + 1));
  // The pointer travels 400 units in two moves through the centre of the list, and the wait leaves
  // time for new previews to be requested.
  Run("down " + std::to_string(x) + " " + std::to_string(y + 200) + "\nmove " + std::to_string(x) + " " +
      std::to_string(y) + "\nmove " + std::to_string(x) + " " + std::to_string(y - 200) + "\nup " +
      std::to_string(x) + " " + std::to_string(y - 200) + "\nwait 20\n");
  EXPECT_GT(picker.requestedPreviews(), firstScreen);

  Run("tap @PhotoTile[2]\nwait 5\n");  // the third tile on screen
  ASSERT_EQ(SceneName(), kImportScene);  // the menu and its picker are gone
  const RasterPtr photo = PersistentData::Instance()->GetMainTexture();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->height(), 30);
  // Which photo is third on screen depends on the scroll position, so any of the written widths is
  // accepted.
  EXPECT_GE(photo->width(), 40);
  EXPECT_LT(photo->width(), 70);
}

TEST_F(PhotoPickerTest, AnEmptyFolderSaysSoAndClosingChangesNothing) {
  const RasterPtr before = PersistentData::Instance()->GetMainTexture();
  PhotoPicker& picker = OpenPicker();
  EXPECT_TRUE(picker.files().empty());
  EXPECT_TRUE(picker.emptyNote->gameObject().activeSelf());
  Tap("PickerCloseButton");
  Frames(2);
  EXPECT_FALSE(picker.gameObject().activeInHierarchy());
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_FALSE(OverlayShown());
  // Compares pointers, so even an identical picture assigned anew would fail.
  EXPECT_EQ(PersistentData::Instance()->GetMainTexture(), before);
  EXPECT_EQ(PersistentData::Instance()->textureSavePath, "");
}

TEST_F(PhotoPickerTest, AFileOfferedOnTheCommandLineStillAnswersWithoutThePicker) {
  auto gallery = std::make_shared<DesktopGalleryPicker>(DesktopGalleryPicker::Options{false, {}, {}});
  gallery->OfferFile(WritePhoto(photos_.path() / "offered.png", 50, 50));
  // Takes the place of the picker from SetUp. The test keeps its own pointer to ask it again after
  // the import.
  engine.services().Provide<GalleryPicker>(gallery);
  EXPECT_FALSE(gallery->NeedsInGamePicker());
  Tap("ImportButton");
  Tap("GalleryButton");
  // The picker may already be gone with the menu scene, which is just as good as being closed.
  if (PhotoPicker* picker = PhotoPicker::Instance()) {
    EXPECT_FALSE(picker->gameObject().activeInHierarchy());
  }
  for (int i = 0; i < 10 && SceneName() != kImportScene; ++i) Frames();
  EXPECT_EQ(SceneName(), kImportScene);
  EXPECT_TRUE(gallery->NeedsInGamePicker()) << "the offer answers once";
}

}  // namespace
}  // namespace velmora::testing
