#include "import/create_import_scene_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "frame/frame_scene.h"
#include "import/crop_frame_view.h"
#include "import/raster_pixels.h"
#include "import/texture_scale.h"
#include "pixelart/levels.h"
#include "pixelart/paintable.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/ui.h"
#include "storage/persistent_data.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

RasterPtr Photo(int width, int height, const Color& color) {
  RasterPtr photo = Raster::Create(width, height, PixelFormat::RGBA32);
  photo->Fill(color);
  return photo;
}

// A colour as a 32-bit RGBA raster stores it (8 bits a channel).
Color Stored(const Color& color) {
  // Writing and reading back gives the value the 8 bits can hold. 0.25 is no multiple of 1 / 255,
  // so it returns slightly changed, and expected colours must take the same way.
  Raster pixel(1, 1, PixelFormat::RGBA32);
  pixel.SetPixel(0, 0, color);
  return pixel.GetPixel(0, 0);
}

// Whether the channel is one of the levels k / levels as stored in 8 bits.
bool IsStoredLevel(float channel, int levels) {
  // Both ends count: 4 levels allow the five values 0, 0.25, 0.5, 0.75 and 1.
  for (int k = 0; k <= levels; ++k) {
    const float level = static_cast<float>(k) / static_cast<float>(levels);
    // Exact comparison works because both sides have been through the same 8-bit storage.
    if (channel == Stored({level, level, level, 1.0f}).r) return true;
  }
  return false;
}

RasterPtr RandomPhoto(int width, int height) {
  RasterPtr photo = Raster::Create(width, height, PixelFormat::RGBA32);
  // Fills alpha with noise as well, so tests that expect opaque pictures do not start from opaque
  // photos.
  for (auto& byte : photo->MutableRawBytes()) byte = static_cast<uint8_t>(Random::Range(0, 256));
  return photo;
}

// Storage from a start-up scene, then the import editor with a crop view, a
// preview, the two sliders and the offered values a test chooses; the menu
// and the game scene are empty stand-ins. Pictures are made inline unless a
// test asks for the worker thread.
class ImportEditorTest : public testing::FrameSceneTest {
 protected:
  void SetUp() override {
    DataFolder::Override(data_.path());
    Scene("SplashScene", [](velmora::Scene& scene) { scene.CreateRoot("PersistentData")->AddComponent<PersistentData>(); });
    Scene("MenuScene", [](velmora::Scene&) {});
    Scene("SampleScene", [](velmora::Scene&) {});
    Scene("CreateImportScene", [this](velmora::Scene& scene) {
      auto* editor = scene.CreateRoot("Editor")->AddComponent<CreateImportSceneController>();
      editor->dificultyResolutions = resolutions;
      editor->colourCounts = colourCounts;
      editor->retroLevels = retroLevels;
      editor->colorReduceFactor = levels;
      editor->backgroundPreviews = background;
      GameObject* canvas = scene.CreateRoot("Canvas");
      Widgets::MakeScreenCanvas(*canvas);
      editor->importedImage = &Widgets::MakePanel(*canvas, "Preview", Color::Black());
      editor->cropView = Widgets::MakePanel(*canvas, "Photo", Color::White()).gameObject().AddComponent<CropFrameView>();
      editor->settingsLabel = &Widgets::MakeLabel(*canvas, "Label", "", 40.0f, Color::Black());
      editor->playButton = &Widgets::MakeButton(*canvas, "Play", "Play");
      Slider& grid = Widgets::MakeSlider(*canvas, "Grid", 0.0f, 1.0f, true);
      Slider& colours = Widgets::MakeSlider(*canvas, "Colours", 0.0f, 1.0f, true);
      Slider& retro = Widgets::MakeSlider(*canvas, "Retro", 0.0f, 1.0f, true);
      editor->dificultySlider = &grid;
      editor->colourSlider = &colours;
      editor->retroSlider = &retro;
      const Ref<CreateImportSceneController> ref(editor);
      grid.onValueChanged.Subscribe([ref](float value) {
        if (ref) ref->ChangeDificulty(value);
      });
      colours.onValueChanged.Subscribe([ref](float value) {
        if (ref) ref->ChangeColours(value);
      });
      retro.onValueChanged.Subscribe([ref](float value) {
        if (ref) ref->ChangeLevels(value);
      });
    });
    Boot("SplashScene");
    Frame(2);
  }
  void TearDown() override { DataFolder::ClearOverride(); }

  PersistentData& storage() { return *PersistentData::Instance(); }
  CreateImportSceneController& editor() { return *CreateImportSceneController::Instance(); }
  // Refers to the widget's own pointer and so follows later pictures. A test that wants to hold on
  // to one raster copies the pointer.
  const RasterPtr& shown() { return editor().importedImage->texture(); }
  std::set<uint32_t> ShownColours() {
    std::set<uint32_t> colours;
    for (const pixelart::Rgba8 p : ToPixelImage(*shown()).pixels) colours.insert((uint32_t{p.r} << 16) | (p.g << 8) | p.b);
    return colours;
  }

  // Hands the photo to storage as the import sources do and opens the editor.
  void OpenEditorWith(RasterPtr photo) {
    // The empty path goes with a photo that has no save path yet; ConfirmButton sets one.
    storage().AssignMainTexture(std::move(photo), "");
    // The scene change takes effect in a frame, so the editor can be reached only after the frames
    // below.
    engine.LoadScene("CreateImportScene");
    Frame(2);
    ASSERT_NE(CreateImportSceneController::Instance(), nullptr);
  }

  std::vector<int32_t> resolutions{16, 24, 32, 48, 64, 96, 128};
  std::vector<int32_t> colourCounts{8, 12, 16, 24, 32, 48, 64};
  std::vector<float> retroLevels{1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};
  float levels = 4.0f;
  bool background = false;

 private:
  testing::TempDir data_;
};

TEST_F(ImportEditorTest, SlidersRunOverTheOfferedValuesAndStartAtThirtyTwoCellsAndSixteenColours) {
  OpenEditorWith(RandomPhoto(40, 30));
  for (Slider* slider : {editor().dificultySlider.get(), editor().colourSlider.get()}) {
    EXPECT_EQ(slider->minValue(), 1.0f);
    EXPECT_EQ(slider->maxValue(), 7.0f);
    EXPECT_EQ(slider->value(), 3.0f);
  }
  EXPECT_EQ(editor().retroSlider->minValue(), 1.0f);
  EXPECT_EQ(editor().retroSlider->maxValue(), 6.0f);
  EXPECT_EQ(editor().retroSlider->value(), 4.0f) << "the retro steps start at the scene's factor";
  EXPECT_FALSE(editor().retro());
  EXPECT_EQ(shown()->width(), 32);
  EXPECT_EQ(shown()->height(), 32);
  EXPECT_LE(ShownColours().size(), 16u);
  EXPECT_EQ(editor().settingsLabel->text(), "32 \xC3\x97 32 cells \xC2\xB7 16 colours");
}

TEST_F(ImportEditorTest, TheGridSliderPicksTheGridSize) {
  OpenEditorWith(RandomPhoto(40, 30));
  Slider& slider = *editor().dificultySlider;
  slider.SetValue(1.0f);
  EXPECT_EQ(shown()->width(), 16);
  EXPECT_EQ(shown()->height(), 16);
  slider.SetValue(7.0f);
  EXPECT_EQ(shown()->width(), 128);
  EXPECT_EQ(editor().settingsLabel->text(), "128 \xC3\x97 128 cells \xC2\xB7 16 colours");
  // A position between two whole numbers counts as the lower one.
  editor().ChangeDificulty(2.7f);
  // 2.7 is cut to 2, the second entry; rounding would give 3 and a width of 32.
  EXPECT_EQ(shown()->width(), 24);
  // Positions outside the list leave the picture as it is.
  editor().ChangeDificulty(0.0f);
  editor().ChangeDificulty(9.0f);
  EXPECT_EQ(shown()->width(), 24);
}

TEST_F(ImportEditorTest, TheColourSliderCapsTheColoursAndRetroIsTheLevelsReduction) {
  OpenEditorWith(RandomPhoto(64, 64));
  Slider& slider = *editor().colourSlider;
  for (int position = 1; position <= 7; ++position) {
    slider.SetValue(static_cast<float>(position));
    const auto count = static_cast<std::size_t>(colourCounts[static_cast<std::size_t>(position - 1)]);
    EXPECT_LE(ShownColours().size(), count) << "position " << position;
    EXPECT_GE(ShownColours().size(), count / 2) << "a noisy photo uses most of what it may";
    // The label says how many colours the picture really has.
    EXPECT_EQ(editor().settingsLabel->text(), CreateImportSceneController::SettingsText(32, static_cast<int32_t>(
                                                                                                ShownColours().size())));
  }
  editor().ChooseRetro();
  EXPECT_TRUE(editor().retro());
  EXPECT_EQ(editor().settings().colours, 0);
  for (const Color& c : shown()->GetPixels())
    for (float channel : {c.r, c.g, c.b}) ASSERT_TRUE(IsStoredLevel(channel, 4)) << channel;
  // Black and white are no colours to paint; the label counts the rest.
  std::size_t painted = 0;
  for (const uint32_t c : ShownColours()) painted += c != 0 && c != 0xFFFFFF;
  EXPECT_EQ(editor().settingsLabel->text(),
            CreateImportSceneController::SettingsText(32, static_cast<int32_t>(painted)));
  // Its own slider picks the steps; the colour slider waits for its turn.
  editor().retroSlider->SetValue(2.0f);
  for (const Color& c : shown()->GetPixels())
    for (float channel : {c.r, c.g, c.b}) ASSERT_TRUE(IsStoredLevel(channel, 2)) << channel;
  slider.SetValue(1.0f);
  EXPECT_EQ(editor().settings().colours, 0) << "still retro";
  editor().ChooseColours();
  EXPECT_EQ(editor().settings().colours, 8);
  EXPECT_LE(ShownColours().size(), 8u);
}

// The levels reduction of a square photo's full frame is the editor's
// original candidate: every channel reduced, then squared by the point
// resize; see-through parts are laid over white first, as the crop view shows them.
TEST_F(ImportEditorTest, LevelsOfASquarePhotoAreTheChannelReductionThenThePointResize) {
  const RasterPtr photo = RandomPhoto(50, 50);  // random alpha too
  const RasterPtr overWhite = ToRaster(pixelart::CompositeOntoWhite(ToPixelImage(*photo)));
  OpenEditorWith(photo);
  editor().ChooseRetro();
  for (const float position : {1.0f, 2.0f, 3.0f}) {
    editor().dificultySlider->SetValue(position);
    const int size = resolutions[static_cast<std::size_t>(position) - 1];
    RasterPtr expected = Raster::Create(50, 50, PixelFormat::RGBA32);
    editor().CopyTexture(*overWhite, *expected);
    TextureScale::Point(*expected, size, size);
    EXPECT_EQ(ToPixelImage(*shown()).pixels, ToPixelImage(*expected).pixels) << size;
  }
  EXPECT_EQ(photo->width(), 50);
  EXPECT_EQ(storage().GetMainTexture(), photo);
}

TEST_F(ImportEditorTest, PicturesAreSquareOpaqueRgbaWithPointFiltering) {
  OpenEditorWith(RandomPhoto(37, 53));
  for (const bool retro : {false, true}) {
    if (retro) editor().ChooseRetro();
    for (const float grid : {1.0f, 4.0f}) {
      editor().dificultySlider->SetValue(grid);
      const Raster& picture = *shown();
      EXPECT_EQ(picture.width(), picture.height());
      EXPECT_EQ(picture.format(), PixelFormat::RGBA32);
      EXPECT_EQ(picture.filterMode(), FilterMode::Point);
      for (const Color& c : picture.GetPixels()) ASSERT_EQ(c.a, 1.0f);
    }
  }
}

TEST_F(ImportEditorTest, PhotoOfChannelsAtPointThreeGivesQuarterChannelsWithLevels) {
  OpenEditorWith(Photo(20, 20, {0.3f, 0.3f, 0.3f, 1.0f}));
  editor().ChooseRetro();
  for (const Color& c : shown()->GetPixels()) ASSERT_TRUE(ApproximatelyEqual(c, Stored({0.25f, 0.25f, 0.25f, 1.0f})));
  // The same grey at 30 % cover lies over white first, as the crop view shows it.
  OpenEditorWith(Photo(20, 20, {0.3f, 0.3f, 0.3f, 0.3f}));
  editor().ChooseRetro();
  const Color overWhite = ToRaster(pixelart::CompositeOntoWhite(ToPixelImage(*Photo(1, 1, {0.3f, 0.3f, 0.3f, 0.3f}))))
                              ->GetPixel(0, 0);
  EXPECT_GT(overWhite.r, 0.7f);
  const float reduced = pixelart::ReduceLevelValue(overWhite.r, 4.0f);
  for (const Color& c : shown()->GetPixels()) ASSERT_TRUE(ApproximatelyEqual(c, Stored({reduced, reduced, reduced, 1.0f})));
  levels = 8.0f;
  OpenEditorWith(Photo(8, 8, {200.0f / 255.0f, 0.0f, 1.0f, 1.0f}));
  editor().ChooseRetro();
  EXPECT_TRUE(ApproximatelyEqual(shown()->GetPixel(3, 3), Stored({0.75f, 0.0f, 1.0f, 1.0f})));
}

TEST_F(ImportEditorTest, CopyTextureReducesEveryPixelOfTheSource) {
  OpenEditorWith(Photo(4, 4, Color::White()));
  Raster from(3, 2, PixelFormat::RGBA32);
  Raster to(3, 2, PixelFormat::RGBA32);
  from.SetPixel(0, 0, {0.3f, 0.5f, 1.0f, 0.0f});
  from.SetPixel(2, 1, {96.0f / 255.0f, 32.0f / 255.0f, 0.0f, 0.5f});
  editor().CopyTexture(from, to);
  // Source alpha is 0 here and 0.5 in the next pixel, yet both come out opaque.
  EXPECT_TRUE(ApproximatelyEqual(to.GetPixel(0, 0), Stored({0.25f, 0.5f, 1.0f, 1.0f})));
  EXPECT_TRUE(ApproximatelyEqual(to.GetPixel(2, 1), Stored({0.5f, 0.0f, 0.0f, 1.0f})));
  // This pixel was not set in the source; it becomes opaque black, which shows that the copy
  // covers the whole raster.
  EXPECT_TRUE(ApproximatelyEqual(to.GetPixel(1, 0), {0.0f, 0.0f, 0.0f, 1.0f}));
}

// A wide photo: red on the left, blue on the right.
RasterPtr RedBluePhoto() {
  RasterPtr photo = Raster::Create(90, 30, PixelFormat::RGBA32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 90; ++x) photo->SetPixel(x, y, x < 45 ? Color(0.8f, 0.1f, 0.1f) : Color(0.1f, 0.1f, 0.8f));
  return photo;
}

TEST_F(ImportEditorTest, TheCropSquareStartsCentredAndMovingItRedoesThePicture) {
  OpenEditorWith(RedBluePhoto());
  // (90 - 30) / 2 = 30, so the square spans columns 30 to 59, with 15 on each side of the colour
  // border at 45.
  EXPECT_EQ(editor().cropView->frame().rect(), (pixelart::CropRect{30, 0, 30, 30}));
  EXPECT_EQ(ShownColours().size(), 2u);
  // The move goes far past the edge and stops at column 0, where all 30 columns are red. The
  // opposite move ends at columns 60 to 89, all blue.
  editor().cropView->MoveBy({-100.0f, 0.0f});
  EXPECT_EQ(editor().settings().crop, (pixelart::CropRect{0, 0, 30, 30}));
  ASSERT_EQ(ShownColours().size(), 1u);
  EXPECT_GT(shown()->GetPixel(5, 5).r, 0.5f);
  editor().cropView->MoveBy({100.0f, 0.0f});
  ASSERT_EQ(ShownColours().size(), 1u);
  EXPECT_GT(shown()->GetPixel(5, 5).b, 0.5f);
  // A square a third the size, around a point of the blue half, stays blue.
  editor().cropView->ScaleBy(1.0f / 3.0f, {80.0f, 15.0f});
  // The side goes from 30 to 10. Column 80 lay two thirds across the square and stays there, so
  // the square starts near 80 - 6.7 = 73.3.
  EXPECT_EQ(editor().cropView->frame().rect().width, 10);
  EXPECT_EQ(ShownColours().size(), 1u);
}

TEST_F(ImportEditorTest, TheWheelSizesTheCropSquareAroundThePointer) {
  OpenEditorWith(RandomPhoto(200, 100));
  CropFrameView& view = *editor().cropView;
  EXPECT_EQ(view.frame().rect(), (pixelart::CropRect{50, 0, 100, 100}));
  // The pointer works in screen positions, so the photo's place on screen is needed to aim at its
  // centre.
  const Rect photo = RectTransform::Of(view.gameObject())->ScreenRect(nullptr);
  PointerEventData wheel;
  wheel.position = {photo.x + photo.width * 0.5f, photo.y + photo.height * 0.5f};  // the photo's centre
  wheel.scrollDelta = {0.0f, -2.0f};  // two steps towards the player: smaller
  view.OnScroll(wheel);
  // The side shrinks from 100 to 83 around the photo's centre (100, 50). The edges move to about
  // 100 - 41.5 = 58.5 and 50 - 41.5 = 8.5, shown as 59 and 9.
  EXPECT_EQ(view.frame().rect(), (pixelart::CropRect{59, 9, 83, 83}));
  EXPECT_EQ(editor().settings().crop, view.frame().rect());
  wheel.scrollDelta = {0.0f, 5.0f};
  view.OnScroll(wheel);
  EXPECT_EQ(view.frame().rect(), (pixelart::CropRect{50, 0, 100, 100})) << "no larger than the photo's short side";
}

TEST_F(ImportEditorTest, TheWorkerThreadShowsTheLatestSettingInTheEnd) {
  background = true;
  OpenEditorWith(RandomPhoto(256, 256));
  EXPECT_EQ(shown()->width(), 32) << "the first picture is ready at once";
  // A sweep across both sliders in one frame: only the last setting counts.
  for (const float position : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 2.0f}) {
    editor().dificultySlider->SetValue(position);
    // The colour slider runs against the grid slider. The last round sets grid 2 and colours 6,
    // which are 24 cells and 48 colours.
    editor().colourSlider->SetValue(8.0f - position);
  }
  // No frame has run since the sweep, so the result cannot have been taken over yet.
  EXPECT_TRUE(editor().previewPending());
  // A worker that never finishes fails the assertion after the loop instead of blocking the whole
  // run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (editor().previewPending() && std::chrono::steady_clock::now() < deadline) {
    // The frame is what brings a finished picture from the worker to the screen; the short sleep
    // leaves the worker time.
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(editor().previewPending());
  EXPECT_EQ(shown()->width(), 24);
  EXPECT_LE(ShownColours().size(), 48u);
  EXPECT_EQ(editor().settings().colours, 48);
}

TEST_F(ImportEditorTest, NewPicturesGoIntoTheRasterOnScreenButNeverIntoTheOneHandedOn) {
  OpenEditorWith(RandomPhoto(64, 64));
  // Copies the pointer, so the test can tell a changed raster from a replaced one.
  const RasterPtr onScreen = shown();
  const uint64_t firstVersion = onScreen->version();
  editor().dificultySlider->SetValue(1.0f);
  EXPECT_EQ(shown(), onScreen) << "one raster, so a renderer redraws only the preview";
  EXPECT_EQ(shown()->width(), 16);
  // The raster stays the same object, so its version is what shows that the content is new.
  EXPECT_NE(shown()->version(), firstVersion);

  editor().ConfirmButton();
  // A copy of the pixels taken after the confirm, to compare with once another picture has been
  // made.
  const std::vector<Color> handed = onScreen->GetPixels();
  // The scene changes only in the next frame, so the editor still reacts. It must use a fresh
  // raster now, because storage holds the old one.
  editor().dificultySlider->SetValue(4.0f);  // a setting changed in the frame of the confirm
  EXPECT_NE(shown(), onScreen);
  EXPECT_EQ(shown()->width(), 48);
  EXPECT_EQ(onScreen->width(), 16);
  EXPECT_TRUE(onScreen->GetPixels() == handed) << "the picture handed to the game stays as it was";
}

TEST_F(ImportEditorTest, ConfirmHandsTheShownPictureToStorageUnderANewImportedPath) {
  OpenEditorWith(RandomPhoto(64, 64));
  // Set so that the check below can see ConfirmButton clear it.
  storage().inProgress = true;
  editor().dificultySlider->SetValue(2.0f);
  const RasterPtr chosen = shown();
  editor().ConfirmButton();
  EXPECT_EQ(storage().GetMainTexture(), chosen);
  EXPECT_FALSE(storage().inProgress);
  const std::string prefix = storage().IMPORTED_PATH + "/";
  const std::string first = storage().textureSavePath;
  ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
  // The file name has the form of a random (version 4) UUID in lower-case hex: the third group
  // starts with 4 and the fourth with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(first.substr(prefix.size()),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.jpg")))
      << first;
  Frame();
  EXPECT_EQ(engine.activeScene().name(), "SampleScene");
  // The picture handed over survives the end of the editor; nothing is written yet.
  EXPECT_EQ(chosen->width(), 24);
  // The test's own pointer keeps the object alive, so this asks whether the closing editor
  // released its content.
  EXPECT_FALSE(chosen->released());
  EXPECT_FALSE(Files::Exists(first));

  // A second visit gives the next picture a path of its own.
  OpenEditorWith(RandomPhoto(64, 64));
  editor().ConfirmButton();
  EXPECT_NE(storage().textureSavePath, first);
  EXPECT_EQ(storage().textureSavePath.rfind(prefix, 0), 0u);
}

// Retro on a very dark or very light photo leaves only the black and white
// the game pre-fills: such a picture would open already finished, so Play
// is refused and the label says why, until a choice gives colours again.
TEST_F(ImportEditorTest, APictureWithNothingToPaintCannotBePlayed) {
  for (const Color& tone : {Color(0.05f, 0.05f, 0.05f), Color(0.98f, 0.98f, 0.98f)}) {
    const RasterPtr photo = Photo(40, 40, tone);
    OpenEditorWith(photo);
    EXPECT_TRUE(editor().playButton->interactable());
    editor().ChooseRetro();
    for (const uint32_t c : ShownColours()) ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << std::hex << c;
    EXPECT_EQ(editor().settingsLabel->text(), CreateImportSceneController::kNothingToPaint);
    EXPECT_FALSE(editor().playButton->interactable());
    editor().ConfirmButton();
    Frame();
    EXPECT_EQ(engine.activeScene().name(), "CreateImportScene");
    EXPECT_EQ(storage().GetMainTexture(), photo) << "the photo stays in the editor";
    // Colours keeps every area paintable, so Play comes back.
    editor().ChooseColours();
    EXPECT_EQ(editor().settingsLabel->text(), CreateImportSceneController::SettingsText(32, 1));
    EXPECT_TRUE(editor().playButton->interactable());
  }
}

TEST_F(ImportEditorTest, BackLeavesStorageAsTheImportSourcesSetIt) {
  RasterPtr photo = RandomPhoto(30, 30);
  OpenEditorWith(photo);
  editor().Back();
  Frame();
  EXPECT_EQ(engine.activeScene().name(), "MenuScene");
  // The very raster handed in, not a copy, and still with its content although the editor's scene
  // is gone.
  EXPECT_EQ(storage().GetMainTexture(), photo);
  EXPECT_EQ(storage().textureSavePath, "");
  EXPECT_FALSE(photo->released());
}

TEST_F(ImportEditorTest, WithoutAPhotoTheEditorBuildsNothingAndConfirmStaysPut) {
  // Has to exist before the editor opens, since the warning is logged while it does.
  LogCapture log;
  OpenEditorWith(nullptr);
  EXPECT_FALSE(editor().importedImage->texture());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no photo"));
  // With no picture there is nothing to hand over, so neither the scene nor the save path may
  // change.
  editor().ConfirmButton();
  Frame();
  EXPECT_EQ(engine.activeScene().name(), "CreateImportScene");
  EXPECT_EQ(storage().textureSavePath, "");
}

}  // namespace
}  // namespace velmora
