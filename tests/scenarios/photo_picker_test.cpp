// Without a file chooser the gallery button opens the game's own picker:
// the picture files of the folders as tiles, previews loaded as they come
// into view, a tap importing the photo. Driven through the scripted runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "app_session.h"
#include "frame/info_box.h"
#include "platform/core/files.h"
#include "platform/ui/text.h"
#include "support/photo_files.h"
#include "import/create_import_scene_controller.h"
#include "import/photo_picker.h"
#include "photo_sources.h"
#include "platform/device/camera_fake.h"
#include "platform/device/gallery_picker_desktop.h"
#include "storage/persistent_data.h"

namespace velmora::testing {
namespace {

// Plays the in-game photo picker from the menu with scripted taps and frames, then checks the
// picker's counters, the dumped screen objects and the scene that results. SetUp registers a
// gallery without a file chooser and a fake camera before the menu is reached. OpenPicker aims the
// picker at the temporary folder and then opens it, so a test writes its files first. The last
// test swaps in a gallery of its own and opens the import by hand, because there the picker has to
// stay closed.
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
    // The folders are set before the taps that open the picker. The second one does not exist, so
    // each test that comes through here also checks that a missing folder adds no files and does
    // not stop the listing.
    picker->folders = {photos_.path(), photos_.path() / "missing"};
    Tap("ImportButton");
    Tap("GalleryButton");
    Frames(2);
    return *picker;
  }

  TempDir photos_;
};

TEST_F(PhotoPickerTest, ListsThePhotosLoadsOnlyVisiblePreviewsAndImportsTheTappedOne) {
  // Widths run from 40 to 69 and the height is 30 throughout, so the size of the imported photo
  // shows later that it came from this set.
  for (int i = 0; i < 30; ++i) WritePhoto(photos_.path() / ("photo-" + std::to_string(i) + ".png"), 40 + i, 30);
  // Must not be listed: the count below stays 30, not 31.
  Files::WriteAllTextAtomic(photos_.path() / "notes.txt", "not a picture");
  PhotoPicker& picker = OpenPicker();
  ASSERT_TRUE(picker.gameObject().activeInHierarchy());
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(picker.files().size(), 30u);
  EXPECT_FALSE(picker.emptyNote->gameObject().activeSelf());
  // Gives the visible tiles time to request their previews and receive them; the equality of shown
  // and requested below depends on it.
  Frames(10);
  const int firstScreen = picker.requestedPreviews();
  EXPECT_GT(firstScreen, 0);
  EXPECT_LT(firstScreen, 30) << "previews below the view wait until they are scrolled to";
  EXPECT_EQ(picker.shownPreviews(), firstScreen);

  // A drag up the list brings more tiles, and their previews, into view.
  const std::string centre = ScriptPointOf("PhotoScroll");
  // The script point is text of the form "x y", so "270 480" splits at the space into 270 and 480.
  const int x = std::stoi(centre.substr(0, centre.find(' ')));
  const int y = std::stoi(centre.substr(centre.find(' ') + 1));
  // Script y grows downwards. With a centre y of 480 the finger goes down at 680, moves to 480 and
  // then 280, and lifts there: 400 units up the list. The closing wait lets the newly visible
  // tiles ask for their previews.
  Run("down " + std::to_string(x) + " " + std::to_string(y + 200) + "\nmove " + std::to_string(x) + " " +
      std::to_string(y) + "\nmove " + std::to_string(x) + " " + std::to_string(y - 200) + "\nup " +
      std::to_string(x) + " " + std::to_string(y - 200) + "\nwait 20\n");
  EXPECT_GT(picker.requestedPreviews(), firstScreen);

  // The index counts from zero. After the drag the test does not know which file this tile stands
  // for, hence the range of widths checked below instead of one exact value.
  Run("tap @PhotoTile[2]\nwait 5\n");  // the third tile on screen
  ASSERT_EQ(SceneName(), kImportScene);  // the menu and its picker are gone
  const RasterPtr photo = PersistentData::Instance()->GetMainTexture();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->height(), 30);
  EXPECT_GE(photo->width(), 40);
  EXPECT_LT(photo->width(), 70);
}

TEST_F(PhotoPickerTest, AFileThatCannotBeOpenedIsMarkedOnItsTileAndPickingItSaysWhy) {
  WritePhoto(photos_.path() / "a-good.png", 40, 30);
  const std::string text = "not a picture";
  Files::WriteAllBytesAtomic(photos_.path() / "b-broken.jpg", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  // A 16 x 16 picture that declares 30000 x 30000, which is 900 million pixels against the 64
  // megapixels named in the message checked at the end.
  Files::WriteAllBytesAtomic(photos_.path() / "c-huge.png", WithPngSize(MakePng(16, 16, {30, 200, 90}), 30000, 30000));
  WritePhoto(photos_.path() / "d-good.png", 30, 40);
  PhotoPicker& picker = OpenPicker();
  Frames(10);
  // Each of the four files is tried once: two end as shown previews and two as unreadable ones.
  ASSERT_EQ(picker.requestedPreviews(), 4);
  EXPECT_EQ(picker.shownPreviews(), 2);
  EXPECT_EQ(picker.unreadablePreviews(), 2);
  // The marks stand on the tiles of the two that cannot be opened.
  std::vector<nlohmann::json> tiles, marks, names;
  // A single dump supplies the tiles, marks and names, so their rectangles belong to the same
  // moment and can be compared.
  const nlohmann::json screen = Dump();
  for (const nlohmann::json& object : screen["objects"]) {
    if (object["name"] == "PhotoTile") tiles.push_back(object["rect"]);
    if (object["name"] == "UnreadableMark") marks.push_back(object);
    if (object["name"] == "Name") names.push_back(object);
  }
  ASSERT_EQ(tiles.size(), 4u);
  ASSERT_EQ(marks.size(), 2u);
  // Rectangles are x, y, width, height. The test is whether the inner one's centre lies in the
  // outer one, edges included: {10, 20, 40, 10} has its centre at (30, 25), which is inside {0, 0,
  // 100, 100}.
  const auto inside = [](const nlohmann::json& inner, const nlohmann::json& outer) {
    const float x = inner[0].get<float>() + inner[2].get<float>() / 2, y = inner[1].get<float>() + inner[3].get<float>() / 2;
    return x >= outer[0].get<float>() && x <= outer[0].get<float>() + outer[2].get<float>() &&
           y >= outer[1].get<float>() && y <= outer[1].get<float>() + outer[3].get<float>();
  };
  std::vector<std::string> marked;
  // A mark does not name its file, so the two are joined by position: the tile that holds the
  // mark's centre, then the name label whose centre lies in that same tile.
  for (const nlohmann::json& mark : marks) {
    EXPECT_EQ(mark["text"], "Cannot be opened");
    for (const nlohmann::json& tile : tiles)
      if (inside(mark["rect"], tile))
        for (const nlohmann::json& name : names)
          if (inside(name["rect"], tile)) marked.push_back(name["text"]);
  }
  // Sorted so that the comparison does not depend on the order of objects in the dump.
  std::sort(marked.begin(), marked.end());
  EXPECT_EQ(marked, (std::vector<std::string>{"b-broken.jpg", "c-huge.png"}));
  // A tap on the huge one's tile, found by the file name it shows.
  float x = 0, y = 0;
  // Aims at the middle of the label's width and 20 units above its top edge, on the tile but off
  // the text.
  for (const nlohmann::json& object : screen["objects"])
    if (object["name"] == "Name" && object.value("text", "") == "c-huge.png")
      x = object["rect"][0].get<float>() + object["rect"][2].get<float>() / 2, y = object["rect"][1].get<float>() - 20;
  // x is still 0 when no label matched, and then there is nothing to tap.
  ASSERT_GT(x, 0);
  Run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 5\n");
  EXPECT_EQ(SceneName(), kMenuScene);
  InfoBox* box = InfoBox::Instance();
  ASSERT_NE(box, nullptr);
  std::string told = box->infoText->text();
  // The message may be broken over lines; with spaces in place of the breaks the phrase is found
  // wherever it wraps.
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_NE(told.find("too large to open (up to 64 megapixels)"), std::string::npos) << told;
}

TEST_F(PhotoPickerTest, AnEmptyFolderSaysSoAndClosingChangesNothing) {
  // Kept to compare the texture pointer after closing, which shows that the picker did not replace
  // it.
  const RasterPtr before = PersistentData::Instance()->GetMainTexture();
  PhotoPicker& picker = OpenPicker();
  EXPECT_TRUE(picker.files().empty());
  EXPECT_TRUE(picker.emptyNote->gameObject().activeSelf());
  Tap("PickerCloseButton");
  Frames(2);
  EXPECT_FALSE(picker.gameObject().activeInHierarchy());
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(PersistentData::Instance()->GetMainTexture(), before);
  EXPECT_EQ(PersistentData::Instance()->textureSavePath, "");
}

TEST_F(PhotoPickerTest, AFileOfferedOnTheCommandLineStillAnswersWithoutThePicker) {
  auto gallery = std::make_shared<DesktopGalleryPicker>(DesktopGalleryPicker::Options{false, {}, {}});
  gallery->OfferFile(WritePhoto(photos_.path() / "offered.png", 50, 50));
  // Takes the place of the gallery from SetUp while the menu is already up, so the test relies on
  // the import asking for the service after this point.
  engine.services().Provide<GalleryPicker>(gallery);
  EXPECT_FALSE(gallery->NeedsInGamePicker());
  Tap("ImportButton");
  Tap("GalleryButton");
  // Both outcomes pass: no picker at all, or one that was never activated.
  if (PhotoPicker* picker = PhotoPicker::Instance()) {
    EXPECT_FALSE(picker->gameObject().activeInHierarchy());
  }
  // Stops at the first frame in the import scene and gives up after ten; the check below then
  // reports the failure.
  for (int i = 0; i < 10 && SceneName() != kImportScene; ++i) Frames();
  EXPECT_EQ(SceneName(), kImportScene);
  EXPECT_TRUE(gallery->NeedsInGamePicker()) << "the offer answers once";
}

}  // namespace
}  // namespace velmora::testing
