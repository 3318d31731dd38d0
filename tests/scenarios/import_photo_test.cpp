// A photo from the gallery or the camera becomes a puzzle: the menu's
// import popup, the import editor's grid sizes and the colouring scene,
// driven by taps through the scripted runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app_session.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "import/create_import_scene_controller.h"
#include "library/imported_content_filler.h"
#include "library/ui_image_button.h"
#include "photo_sources.h"
#include "platform/core/log.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "puzzle/picture_analysis.h"
#include "puzzle/puzzle_settings.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "support/photo_files.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

class ImportPhotoTest : public AppSessionTest {
 protected:
  // The texture is remembered only after the menu is reached, so anything stored on the way there
  // counts as the starting state.
  void SetUp() override {
    AppSessionTest::SetUp();
    ReachMenu();
    before_ = PersistentData::Instance()->GetMainTexture();
  }

  // The file name is fixed, so a second call within one test overwrites the first photo.
  std::string Photo(int width, int height) { return WritePhoto(photos_.path() / "photo.png", width, height); }

  void OpenSource(const std::string& tile) {
    Tap("ImportButton");
    Tap(tile);
  }
  // Steps until the import editor is up and its start step has run.
  void ReachEditor() {
    for (int i = 0; i < 10 && SceneName() != kImportScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kImportScene);
    Frames(2);
    ASSERT_NE(CreateImportSceneController::Instance(), nullptr);
  }
  // A tap near the slider's left or right end, on its centre line.
  void TapSlider(bool leftEnd) {
    const std::string centre = ScriptPointOf("DificultySlider");
    const Rect r = RectTransform::Of(*engine.activeScene().Find("DificultySlider"))->ScreenRect(nullptr);
    const float x = leftEnd ? r.x + 2.0f : r.x + r.width - 2.0f;
    Run("tap " + std::to_string(static_cast<int>(x)) + centre.substr(centre.find(' ')) + "\n");
  }
  // Back in the menu, no loading screen, and the info box says `words`.
  void ExpectToldInMenu(const std::string& words) {
    EXPECT_EQ(SceneName(), kMenuScene);
    EXPECT_FALSE(OverlayShown());
    InfoBox* box = InfoBox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject().activeSelf());
    // The box breaks its text into lines; the words are read across them.
    std::string shown = box->infoText->text();
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_NE(shown.find(words), std::string::npos) << shown;
  }
  void ExpectStorageUntouched() {
    PersistentData& storage = *PersistentData::Instance();
    EXPECT_EQ(storage.GetMainTexture(), before_);
    EXPECT_EQ(storage.textureSavePath, "");
  }

  PhotoSources sources{engine};
  TempDir photos_;
  RasterPtr before_;
};

TEST_F(ImportPhotoTest, AGalleryPhotoBecomesAPuzzleOfTheChosenGridSize) {
  const std::string photo = Photo(90, 70);
  OpenSource("GalleryButton");
  ASSERT_EQ(sources.gallery->requests.size(), 1u);
  EXPECT_EQ(sources.gallery->requests[0].title, "");
  EXPECT_EQ(sources.gallery->requests[0].mime, "image/*");
  EXPECT_TRUE(OverlayShown()) << "the overlay covers the menu while the gallery is open";
  // The gallery has not answered yet, so passing frames must not move the app out of the menu.
  Frames(3);
  EXPECT_EQ(SceneName(), kMenuScene);

  sources.gallery->Answer(photo);
  ReachEditor();
  EXPECT_FALSE(OverlayShown()) << "the editor closes the overlay once its previews exist";
  // Both sides are under 256, so the photo is stored at its own size: 90 stays 90, while the
  // camera test's 600 becomes 256.
  EXPECT_EQ(PersistentData::Instance()->GetMainTexture()->width(), 90);

  Slider& slider = *CreateImportSceneController::Instance()->dificultySlider;
  // The slider holds a step, not a cell count: 3 stands for 32 cells a side and 1 for 16. The
  // preview texture has one pixel per cell, hence the widths checked below.
  EXPECT_EQ(slider.value(), 3.0f) << "the editor starts at 32 x 32";
  EXPECT_EQ(CreateImportSceneController::Instance()->importedImage->texture()->width(), 32);
  TapSlider(true);
  EXPECT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(CreateImportSceneController::Instance()->importedImage->texture()->width(), 16);
  auto* size = engine.activeScene().Find("GridSize")->GetComponent<Text>();
  EXPECT_NE(size->text().find("16"), std::string::npos) << size->text();

  Tap("ConfirmButton");
  Frames(3);
  ASSERT_EQ(SceneName(), kGameScene);
  PersistentData& storage = *PersistentData::Instance();
  // rfind from position 0 can match only at the very start, so this is a prefix test; the added
  // slash makes the whole folder name match.
  EXPECT_EQ(storage.textureSavePath.rfind(storage.IMPORTED_PATH + "/", 0), 0u) << storage.textureSavePath;
  EXPECT_FALSE(storage.inProgress);
  TextureManager* puzzle = TextureManager::Instance();
  ASSERT_NE(puzzle, nullptr);
  ASSERT_TRUE(puzzle->texture);
  // The puzzle is the reduced crop, not the photo: 90 x 70 has become a 16 x 16 square.
  EXPECT_EQ(puzzle->texture->width(), 16);
  EXPECT_EQ(puzzle->texture->height(), 16);

  // Leaving the game writes the imported picture's progress file.
  Tap("BackButton");
  Frames(3);
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_TRUE(Files::Exists(storage.textureSavePath));
}

// A photo made into a puzzle and finished at once stays under Imported, as
// the photo the player brought, beside its finished copy under Finished.
TEST_F(ImportPhotoTest, APhotoFinishedNowAtOnceIsStillListedUnderImported) {
  OpenSource("GalleryButton");
  Frames(3);
  sources.gallery->Answer(Photo(90, 70));
  ReachEditor();
  Tap("ConfirmButton");
  Frames(3);
  ASSERT_EQ(SceneName(), kGameScene);
  const PersistentData& storage = *PersistentData::Instance();
  const std::string imported = storage.textureSavePath;
  EXPECT_TRUE(Files::Exists(imported)) << "kept from the first frame";
  Tap("FinishNowButton");
  Frames(2);
  Tap("FinishButton");
  Frames(2);
  Tap("ConfirmButton");
  for (int i = 0; i < 10 && SceneName() != kMenuScene; ++i) Frames();
  ASSERT_EQ(SceneName(), kMenuScene);
  Frames(3);
  EXPECT_EQ(Files::ListFiles(storage.IMPORTED_PATH), std::vector<std::filesystem::path>{imported});
  EXPECT_EQ(Files::ListFiles(storage.COMPLETED_PATH).size(), 1u);

  Tap("MyWorksButton");
  Frames(3);
  Tap("ImportedTab");
  Frames(3);
  GameObject* page = engine.activeScene().Find("ImportedPage");
  ASSERT_NE(page, nullptr);
  const auto* filler = page->GetComponent<ImportedContentFiller>();
  ASSERT_EQ(filler->uIImageButtons.size(), 1u);
  EXPECT_EQ(filler->uIImageButtons[0]->gameObject().name(),
            "Work:" + std::filesystem::path(imported).filename().string());
  EXPECT_TRUE(filler->uIImageButtons[0]->gameObject().activeInHierarchy());
  EXPECT_FALSE(filler->emptyNote->activeInHierarchy()) << "no \"No photos yet\"";
}

// The editor's controls as a player uses them, through the scripted runner:
// a drag moves the crop square, a two-finger pinch sizes it, the sliders
// change the cells and the colours, and the label follows.
TEST_F(ImportPhotoTest, TheEditorsControlsAnswerDragPinchAndSliders) {
  OpenSource("GalleryButton");
  sources.gallery->Answer(Photo(120, 60));
  ReachEditor();
  CreateImportSceneController& editor = *CreateImportSceneController::Instance();
  auto* label = engine.activeScene().Find("GridSize")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "32 \xC3\x97 32 cells \xC2\xB7 16 colours");
  EXPECT_EQ(editor.cropView->frame().rect(), (pixelart::CropRect{30, 0, 60, 60}));

  // The photo is 120 pixels over 460 screen pixels: 40 pixels right move the square about 10.
  const Rect photo = RectTransform::Of(*engine.activeScene().Find("CropPhoto"))->ScreenRect(nullptr);
  const int cx = static_cast<int>(photo.center().x);
  const int cy = 960 - static_cast<int>(photo.center().y);
  const uint64_t before = editor.importedImage->texture()->version();
  Run("down @CropPhoto\nmove " + std::to_string(cx + 20) + " " + std::to_string(cy) + "\nmove " +
      std::to_string(cx + 40) + " " + std::to_string(cy) + "\nup " + std::to_string(cx + 40) + " " +
      std::to_string(cy) + "\n");
  EXPECT_NEAR(editor.cropView->frame().rect().x, 40, 2);
  EXPECT_NE(editor.importedImage->texture()->version(), before) << "a new crop makes a new picture";

  // Fingers 100 pixels apart close to 50: the square halves.
  Run("down " + std::to_string(cx - 50) + " " + std::to_string(cy) + "\ndown2 " + std::to_string(cx + 50) + " " +
      std::to_string(cy) + "\nmove2 " + std::to_string(cx + 25) + " " + std::to_string(cy) + "\nmove2 " +
      std::to_string(cx) + " " + std::to_string(cy) + "\nup2 " + std::to_string(cx) + " " + std::to_string(cy) +
      "\nup " + std::to_string(cx - 50) + " " + std::to_string(cy) + "\n");
  EXPECT_NEAR(editor.cropView->frame().rect().width, 30, 1);
  EXPECT_EQ(editor.importedImage->texture()->width(), 32);

  TapSlider(true);
  EXPECT_EQ(editor.importedImage->texture()->width(), 16);
  EXPECT_EQ(label->text(), "16 \xC3\x97 16 cells \xC2\xB7 16 colours");
  const Rect colours = RectTransform::Of(*engine.activeScene().Find("ColourSlider"))->ScreenRect(nullptr);
  Run("tap " + std::to_string(static_cast<int>(colours.x + colours.width - 2.0f)) + " " +
      std::to_string(960 - static_cast<int>(colours.center().y)) + "\n");
  EXPECT_EQ(editor.settings().colours, 48);
  // The label says how many colours the game will number in the picture.
  const auto gameColours = [&] {
    return static_cast<int32_t>(
        AnalyzePicture(*editor.importedImage->texture(), PuzzleSettings::kColorReduceFactor, nullptr).colors.size());
  };
  EXPECT_EQ(label->text(), CreateImportSceneController::SettingsText(16, gameColours()));

  // "Retro" is a choice of its own, with its own slider in place of the colours'.
  Tap("RetroModeButton");
  EXPECT_TRUE(editor.retro());
  EXPECT_EQ(editor.settings().colours, 0);
  EXPECT_FALSE(engine.activeScene().Find("ColourSlider")->activeInHierarchy());
  ASSERT_TRUE(engine.activeScene().Find("RetroSlider")->activeInHierarchy());
  const int retroColours = gameColours();
  EXPECT_EQ(label->text(), CreateImportSceneController::SettingsText(16, retroColours));
  const Rect retro = RectTransform::Of(*engine.activeScene().Find("RetroSlider"))->ScreenRect(nullptr);
  Run("tap " + std::to_string(static_cast<int>(retro.x + 2.0f)) + " " +
      std::to_string(960 - static_cast<int>(retro.center().y)) + "\n");
  EXPECT_EQ(editor.settings().levels, 1.0f) << "the fewest shades";
  EXPECT_LT(gameColours(), retroColours);
  EXPECT_EQ(label->text(), CreateImportSceneController::SettingsText(16, gameColours()));
  const int shownColours = gameColours();

  Tap("ConfirmButton");
  Frames(3);
  ASSERT_EQ(SceneName(), kGameScene);
  EXPECT_EQ(TextureManager::Instance()->texture->width(), 16);
  EXPECT_EQ(static_cast<int>(TextureManager::Instance()->colors.size()), shownColours) << "as the label said";
}

TEST_F(ImportPhotoTest, TheCameraAsksForASmallJpegFromTheDefaultCameraAndFeedsTheEditor) {
  const std::string photo = Photo(600, 300);
  OpenSource("CameraButton");
  ASSERT_EQ(sources.camera->requests.size(), 1u);
  EXPECT_EQ(sources.camera->requests[0].maxSize, 256);
  EXPECT_TRUE(sources.camera->requests[0].saveAsJpeg);
  EXPECT_EQ(sources.camera->requests[0].camera, PreferredCamera::Default);
  EXPECT_TRUE(sources.gallery->requests.empty());

  sources.camera->Answer(photo);
  ReachEditor();
  // A photo larger than 256 on its short side arrives with that side
  // fitted into 256 (so its crop keeps 256 pixels a side), with point
  // filtering and no save path yet.
  const RasterPtr handed = PersistentData::Instance()->GetMainTexture();
  EXPECT_EQ(handed->width(), 512);
  EXPECT_EQ(handed->height(), 256);
  EXPECT_EQ(handed->filterMode(), FilterMode::Point);
  EXPECT_EQ(PersistentData::Instance()->textureSavePath, "");
  EXPECT_EQ(CreateImportSceneController::Instance()->importedImage->texture()->width(), 32);
}

TEST_F(ImportPhotoTest, CancellingEitherSourceClosesTheOverlayAndChangesNothing) {
  for (const char* tile : {"GalleryButton", "CameraButton"}) {
    SCOPED_TRACE(tile);
    OpenSource(tile);
    ASSERT_TRUE(OverlayShown());
    // An empty path means the player cancelled. For the camera that holds while `failed` is unset;
    // with it set, the same answer is reported as an error.
    const bool answered = std::string(tile) == "GalleryButton" ? sources.gallery->Answer("") : sources.camera->Answer("");
    ASSERT_TRUE(answered);
    Frames(3);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(SceneName(), kMenuScene);
    ExpectStorageUntouched();
    Tap("CloseButton");
  }
}

TEST_F(ImportPhotoTest, APhotoThatCannotBeOpenedSaysWhyInThePlayersWordsAndChangesNothing) {
  LogCapture log;
  struct Refused {
    const char* file;
    std::vector<uint8_t> bytes;  // none: no file at all
    const char* told;            // what the info box says
    const char* logged;          // and the log's detail
  };
  const std::string text = "not a picture";
  const Refused cases[] = {
      {"broken.jpg", {text.begin(), text.end()}, "could not be opened", "not a PNG or JPEG"},
      {"missing.png", {}, "could not be opened", "cannot read the file"},
      // A tiny file whose header claims 30000 x 30000 pixels is refused before decoding.
      {"huge.png", WithPngSize(MakePng(16, 16, {30, 200, 90}), 30000, 30000),
       "This photo is too large to open (up to 64 megapixels)", "more than the 64 megapixels"},
      // 49 megapixels, but a progressive JPEG is held whole to decode.
      {"progressive.jpg", MakeJpeg(7000, 7000, {30, 200, 90}, JpegOptions{.progressive = true, .quality = 50}),
       "This photo is too large to open (a JPEG of this kind is limited to about 44 megapixels)",
       "needs more memory than a picture may use"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = photos_.path() / c.file;
    if (!c.bytes.empty()) {
      ASSERT_EQ(Files::WriteAllBytesAtomic(path, c.bytes), "");
    }
    OpenSource("GalleryButton");
    sources.gallery->Answer(path.string());
    Frames(3);
    ExpectToldInMenu(c.told);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
    ExpectStorageUntouched();
    if (InfoBox* box = InfoBox::Instance()) box->HidePopup();
    Tap("CloseButton");
  }
}

TEST_F(ImportPhotoTest, WithoutACameraTheCameraButtonSaysSoAndChangesNothing) {
  // Must be set before the tap, since the tap itself is what would send the request.
  sources.camera->present = false;
  OpenSource("CameraButton");
  EXPECT_TRUE(sources.camera->requests.empty());
  Frames(2);
  ExpectToldInMenu("No camera found");
  ExpectStorageUntouched();
}

// Photo files of every kind a player may pick: each imports with the right
// colours, or the info box says it cannot be opened and nothing changes.
struct PhotoKind {
  // Also read by the test: a name containing "grey" switches the expected colour, so a new grey
  // kind needs that word in lower case.
  const char* name;
  // A plain function pointer, so lambdas in the table must not capture; the bytes are made only
  // when the test reaches the row.
  std::vector<uint8_t> (*bytes)();
  bool imports;
};

// The test's expected values 30 / 255 and 200 / 255 come from this colour and its width check from
// the 32, so change them together.
RgbPicture FlatGreen() {
  RgbPicture picture{32, 16, {}};
  for (int i = 0; i < 32 * 16; ++i) picture.rgb.insert(picture.rgb.end(), {30, 200, 90});
  return picture;
}

// Takes its argument by value and keeps the first half, rounding an odd size down.
template <typename Bytes>
std::vector<uint8_t> Truncated(Bytes whole) {
  whole.resize(whole.size() / 2);
  return whole;
}

// Rows that must be refused are not only damaged files: the GIF is passed on whole and is still
// expected to fail.
const PhotoKind kPhotoKinds[] = {
    {"colour JPEG", [] { return JpegFile(FlatGreen()); }, true},
    {"grey JPEG", [] { return JpegFile(FlatGreen(), JpegKind::Grey); }, true},
    {"CMYK JPEG", [] { return JpegFile(FlatGreen(), JpegKind::Cmyk); }, true},
    {"truncated JPEG", [] { return Truncated(JpegFile(FlatGreen())); }, false},
    {"16-bit PNG", [] { return PngFile(FlatGreen(), PngKind::Rgb16); }, true},
    {"palette PNG with transparency", [] { return PngFile(FlatGreen(), PngKind::PaletteWithTransparency); }, true},
    {"grey PNG with alpha", [] { return PngFile(FlatGreen(), PngKind::GreyAlpha); }, true},
    {"truncated PNG", [] { return Truncated(PngFile(FlatGreen(), PngKind::Rgb16)); }, false},
    {"animated GIF", [] { return AnimatedGifFile(FlatGreen()); }, false},
    {"text", [] { const std::string t = "hello"; return std::vector<uint8_t>(t.begin(), t.end()); }, false},
    {"empty file", [] { return std::vector<uint8_t>{}; }, false},
};

TEST_F(ImportPhotoTest, EveryKindOfPhotoImportsRightOrSaysItCannotBeOpened) {
  for (const PhotoKind& kind : kPhotoKinds) {
    SCOPED_TRACE(kind.name);
    const std::filesystem::path file = photos_.path() / "picked";
    ASSERT_EQ(Files::WriteAllBytesAtomic(file, kind.bytes()), "");
    OpenSource("GalleryButton");
    sources.gallery->Answer(file.string());
    Frames(3);
    if (kind.imports) {
      ReachEditor();
      const RasterPtr photo = PersistentData::Instance()->GetMainTexture();
      EXPECT_EQ(photo->width(), 32);
      const Color c = CreateImportSceneController::Instance()->importedImage->texture()->GetPixel(10, 10);
      const bool grey = std::string(kind.name).find("grey") != std::string::npos;
      if (std::string(kind.name).find("transparency") != std::string::npos) {
        // Every pixel of this one is see-through: it shows white, as the
        // lightest colour a player can paint.
        EXPECT_GT(c.r, 0.95f);
        EXPECT_GT(c.g, 0.95f);
        EXPECT_GT(c.b, 0.95f);
      } else {
        EXPECT_NEAR(c.r, grey ? c.g : 30.0f / 255.0f, 0.06f);
        EXPECT_NEAR(c.g, 200.0f / 255.0f, 0.06f);
      }
      Tap("BackButton");
      Frames(3);
      ASSERT_EQ(SceneName(), kMenuScene);
      before_ = PersistentData::Instance()->GetMainTexture();
    } else {
      ExpectToldInMenu("could not be opened");
      ExpectStorageUntouched();
      if (InfoBox* box = InfoBox::Instance()) box->HidePopup();
      Tap("CloseButton");
    }
  }
}

TEST_F(ImportPhotoTest, ACameraThatFailsSaysSoAndChangesNothing) {
  OpenSource("CameraButton");
  // Set after the request and before the answer, which turns the empty path from a silent cancel
  // into a failure the player is told about.
  sources.camera->failed = true;
  ASSERT_TRUE(sources.camera->Answer(""));
  Frames(2);
  ExpectToldInMenu("could not take a photo");
  ExpectStorageUntouched();
}

TEST_F(ImportPhotoTest, BackFromTheEditorLeavesThePhotoInStorageAndTheOverlayDown) {
  OpenSource("GalleryButton");
  sources.gallery->Answer(Photo(40, 40));
  ReachEditor();
  const RasterPtr photo = PersistentData::Instance()->GetMainTexture();
  Tap("BackButton");
  // Checks after each step rather than once at the end, so an overlay that comes up briefly is
  // caught too.
  for (int i = 0; i < 3; ++i) {
    Frames();
    EXPECT_FALSE(OverlayShown());
  }
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_EQ(PersistentData::Instance()->GetMainTexture(), photo);
  EXPECT_EQ(PersistentData::Instance()->textureSavePath, "");
}

}  // namespace
}  // namespace velmora::testing
