#include "import/create_import_scene_controller.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "frame/frame_scene.h"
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
  Raster pixel(1, 1, PixelFormat::RGBA32);
  pixel.SetPixel(0, 0, color);
  return pixel.GetPixel(0, 0);
}

// Whether the channel is one of the levels k / levels as stored in 8 bits.
bool IsStoredLevel(float channel, int levels) {
  for (int k = 0; k <= levels; ++k) {
    const float level = static_cast<float>(k) / static_cast<float>(levels);
    if (channel == Stored({level, level, level, 1.0f}).r) return true;
  }
  return false;
}

RasterPtr RandomPhoto(int width, int height) {
  RasterPtr photo = Raster::Create(width, height, PixelFormat::RGBA32);
  for (auto& byte : photo->MutableRawBytes()) byte = static_cast<uint8_t>(Random::Range(0, 256));
  return photo;
}

// Storage from a start-up scene, then the import editor with a preview, a
// slider and the grid sizes a test chooses; the menu and the game scene
// are empty stand-ins.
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
      editor->colorReduceFactor = levels;
      GameObject* canvas = scene.CreateRoot("Canvas");
      Widgets::MakeScreenCanvas(*canvas);
      editor->importedImage = &Widgets::MakePanel(*canvas, "Preview", Color::Black());
      Slider& slider = Widgets::MakeSlider(*canvas, "Slider", 0.0f, 1.0f, true);
      editor->dificultySlider = &slider;
      const Ref<CreateImportSceneController> ref(editor);
      slider.onValueChanged.Subscribe([ref](float value) {
        if (ref) ref->ChangeDificulty(value);
      });
    });
    Boot("SplashScene");
    Frame(2);
  }
  void TearDown() override { DataFolder::ClearOverride(); }

  PersistentData& storage() { return *PersistentData::Instance(); }
  CreateImportSceneController& editor() { return *CreateImportSceneController::Instance(); }
  const RasterPtr& shown() { return editor().importedImage->texture(); }

  // Hands the photo to storage as the import sources do and opens the editor.
  void OpenEditorWith(RasterPtr photo) {
    storage().AssignMainTexture(std::move(photo), "");
    engine.LoadScene("CreateImportScene");
    Frame(2);
    ASSERT_NE(CreateImportSceneController::Instance(), nullptr);
  }

  std::vector<int32_t> resolutions{16, 24, 32};
  float levels = 4.0f;

 private:
  testing::TempDir data_;
};

TEST_F(ImportEditorTest, SliderRunsOverTheGridSizesAndStartsAtTheLargest) {
  OpenEditorWith(RandomPhoto(40, 30));
  Slider& slider = *editor().dificultySlider;
  EXPECT_EQ(slider.minValue(), 1.0f);
  EXPECT_EQ(slider.maxValue(), 3.0f);
  EXPECT_EQ(slider.value(), 3.0f);
  ASSERT_EQ(editor().candidates().size(), 3u);
  EXPECT_EQ(shown(), editor().candidates().back());
  EXPECT_EQ(shown()->width(), 32);
  EXPECT_EQ(shown()->height(), 32);

  slider.SetValue(1.0f);
  EXPECT_EQ(shown()->width(), 16);
  EXPECT_EQ(shown()->height(), 16);
  // A position between two whole numbers counts as the lower one.
  editor().ChangeDificulty(2.7f);
  EXPECT_EQ(shown()->width(), 24);
  // Positions outside the list leave the preview as it is.
  editor().ChangeDificulty(0.0f);
  editor().ChangeDificulty(9.0f);
  EXPECT_EQ(shown()->width(), 24);
}

TEST_F(ImportEditorTest, CandidatesAreSquareOpaqueRgbaWithPointFiltering) {
  RasterPtr photo = RandomPhoto(37, 53);  // random alpha too
  OpenEditorWith(photo);
  for (std::size_t i = 0; i < resolutions.size(); ++i) {
    const Raster& candidate = *editor().candidates()[i];
    EXPECT_EQ(candidate.width(), resolutions[i]);
    EXPECT_EQ(candidate.height(), resolutions[i]);
    EXPECT_EQ(candidate.format(), PixelFormat::RGBA32);
    EXPECT_EQ(candidate.filterMode(), FilterMode::Point);
    for (const Color& c : candidate.GetPixels()) {
      ASSERT_EQ(c.a, 1.0f);
      for (float channel : {c.r, c.g, c.b}) ASSERT_TRUE(IsStoredLevel(channel, 4)) << channel;
    }
  }
  // The photo itself is left as it came.
  EXPECT_EQ(photo->width(), 37);
  EXPECT_EQ(storage().GetMainTexture(), photo);
}

TEST_F(ImportEditorTest, PhotoOfChannelsAtPointThreeGivesQuarterChannels) {
  OpenEditorWith(Photo(20, 20, {0.3f, 0.3f, 0.3f, 0.3f}));
  for (const RasterPtr& candidate : editor().candidates())
    for (const Color& c : candidate->GetPixels()) ASSERT_TRUE(ApproximatelyEqual(c, Stored({0.25f, 0.25f, 0.25f, 1.0f})));
}

TEST_F(ImportEditorTest, EightLevelsReduceToEighths) {
  levels = 8.0f;
  OpenEditorWith(Photo(8, 8, {200.0f / 255.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(ApproximatelyEqual(editor().candidates().front()->GetPixel(3, 3), Stored({0.75f, 0.0f, 1.0f, 1.0f})));
}

TEST_F(ImportEditorTest, CopyTextureReducesEveryPixelOfTheSource) {
  OpenEditorWith(Photo(4, 4, Color::White()));
  Raster from(3, 2, PixelFormat::RGBA32);
  Raster to(3, 2, PixelFormat::RGBA32);
  from.SetPixel(0, 0, {0.3f, 0.5f, 1.0f, 0.0f});
  from.SetPixel(2, 1, {96.0f / 255.0f, 32.0f / 255.0f, 0.0f, 0.5f});
  editor().CopyTexture(from, to);
  EXPECT_TRUE(ApproximatelyEqual(to.GetPixel(0, 0), Stored({0.25f, 0.5f, 1.0f, 1.0f})));
  EXPECT_TRUE(ApproximatelyEqual(to.GetPixel(2, 1), Stored({0.5f, 0.0f, 0.0f, 1.0f})));
  EXPECT_TRUE(ApproximatelyEqual(to.GetPixel(1, 0), {0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ImportEditorTest, ConfirmHandsTheShownCandidateToStorageUnderANewImportedPath) {
  OpenEditorWith(RandomPhoto(64, 64));
  storage().inProgress = true;
  editor().dificultySlider->SetValue(2.0f);
  const RasterPtr chosen = shown();
  editor().ConfirmButton();
  EXPECT_EQ(storage().GetMainTexture(), chosen);
  EXPECT_FALSE(storage().inProgress);
  const std::string prefix = storage().IMPORTED_PATH + "/";
  const std::string first = storage().textureSavePath;
  ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
  EXPECT_TRUE(std::regex_match(first.substr(prefix.size()),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.jpg")))
      << first;
  Frame();
  EXPECT_EQ(engine.activeScene().name(), "SampleScene");
  // The picture handed over survives the end of the editor; nothing is written yet.
  EXPECT_EQ(chosen->width(), 24);
  EXPECT_FALSE(chosen->released());
  EXPECT_FALSE(Files::Exists(first));

  // A second visit gives the next picture a path of its own.
  OpenEditorWith(RandomPhoto(64, 64));
  editor().ConfirmButton();
  EXPECT_NE(storage().textureSavePath, first);
  EXPECT_EQ(storage().textureSavePath.rfind(prefix, 0), 0u);
}

TEST_F(ImportEditorTest, BackLeavesStorageAsTheImportSourcesSetIt) {
  RasterPtr photo = RandomPhoto(30, 30);
  OpenEditorWith(photo);
  editor().Back();
  Frame();
  EXPECT_EQ(engine.activeScene().name(), "MenuScene");
  EXPECT_EQ(storage().GetMainTexture(), photo);
  EXPECT_EQ(storage().textureSavePath, "");
  EXPECT_FALSE(photo->released());
}

TEST_F(ImportEditorTest, WithoutAPhotoTheEditorBuildsNothingAndConfirmStaysPut) {
  LogCapture log;
  OpenEditorWith(nullptr);
  EXPECT_TRUE(editor().candidates().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no photo"));
  editor().ConfirmButton();
  Frame();
  EXPECT_EQ(engine.activeScene().name(), "CreateImportScene");
  EXPECT_EQ(storage().textureSavePath, "");
}

}  // namespace
}  // namespace velmora
