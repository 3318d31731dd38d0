// Photos of several kinds through the import editor and through `velmora
// convert`: the same photo, square and settings give the same puzzle, byte
// for byte; a see-through photo shows white in the crop view, the preview
// and the puzzle; a panorama reaches the editor with its short side whole;
// photos all but black or all but white keep numbers on every cell.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app_session.h"
#include "import/convert_command.h"
#include "import/create_import_scene_controller.h"
#include "import/raster_pixels.h"
#include "photo_sources.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// Colour of photo pixel (x, y from the top) for a photo W x H.
using PhotoPixel = std::function<Color(int x, int y, int w, int h)>;

Color Landscape(int x, int y, int w, int h) {
  const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
  if (v > 0.6f + 0.1f * std::sin(u * 9.0f)) return {0.25f + 0.2f * u, 0.55f, 0.2f, 1.0f};  // meadow
  if (std::hypot(u - 0.7f, v - 0.25f) < 0.12f) return {1.0f, 0.85f, 0.3f, 1.0f};           // sun
  return {0.35f + 0.3f * v, 0.6f + 0.2f * v, 0.95f, 1.0f};                                 // sky
}
// The left third see-through (a dark colour under it), a red disc on the rest.
Color SeeThrough(int x, int y, int w, int h) {
  if (x < w / 3) return {0.1f, 0.1f, 0.1f, 0.0f};
  return std::hypot(x - w * 0.6f, y - h * 0.5f) < h * 0.3f ? Color(0.85f, 0.15f, 0.1f, 1.0f) : Color(0.2f, 0.3f, 0.8f, 1.0f);
}
// A helmet in the night: every channel within 3 bytes of black.
Color NearBlack(int x, int y, int w, int h) {
  const float v = static_cast<float>((x * 3 + y * 5) % 4) / 255.0f;
  return {v, v, std::hypot(x - w / 2.0f, y - h / 2.0f) < h / 4.0f ? 3.0f / 255.0f : v, 1.0f};
}
// A white shirt: every channel within 5 bytes of white.
Color NearWhite(int x, int y, int w, int h) {
  const float v = 1.0f - static_cast<float>((x + 2 * y) % 6) / 255.0f;
  return {v, v, x > w / 2 ? v : 1.0f, 1.0f};
}

struct PhotoCase {
  const char* name;
  int width;
  int height;
  PhotoPixel pixel;
  int grid;
  int colours;
};

void PrintTo(const PhotoCase& c, std::ostream* os) { *os << c.name; }

std::string WritePhoto(const std::filesystem::path& file, const PhotoCase& c) {
  Raster photo(c.width, c.height, PixelFormat::RGBA32);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) photo.SetPixel(x, c.height - 1 - y, c.pixel(x, y, c.width, c.height));
  Files::WriteAllBytesAtomic(file, ImageCodec::EncodePng(photo));
  return file.string();
}

class ImportAgreementTest : public AppSessionTest, public ::testing::WithParamInterface<PhotoCase> {
 protected:
  void OpenEditor(const std::string& photo) {
    sources_ = std::make_unique<PhotoSources>(engine, photo);
    ReachMenu();
    Tap("ImportButton");
    Tap("GalleryButton");
    for (int i = 0; i < 10 && SceneName() != kImportScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kImportScene);
    Frames(2);
  }
  // Moves the grid and colour sliders to the case's settings.
  void Choose(int grid, int colours) {
    CreateImportSceneController& editor = *CreateImportSceneController::Instance();
    const auto position = [](const std::vector<int32_t>& values, int wanted) {
      for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == wanted) return static_cast<float>(i + 1);
      ADD_FAILURE() << wanted << " is not offered";
      return 1.0f;
    };
    editor.dificultySlider->SetValue(position(editor.dificultyResolutions, grid));
    editor.colourSlider->SetValue(position(editor.colourCounts, colours));
    ASSERT_EQ(editor.settings().grid, grid);
    ASSERT_EQ(editor.settings().colours, colours);
  }
  // `velmora convert` of the same photo; the picture it wrote.
  std::vector<uint8_t> Convert(const std::string& photo, int grid, int colours, const std::string& crop = {}) {
    std::vector<std::string> args{photo, "--grid", std::to_string(grid), "--colours", std::to_string(colours)};
    if (!crop.empty()) args.insert(args.end(), {"--crop", crop});
    return ConvertWith(std::move(args));
  }
  std::vector<uint8_t> ConvertWith(std::vector<std::string> args) {
    const std::string out = (photos_.path() / "convert.png").string();
    args.insert(args.end(), {"-o", out});
    std::ostringstream stdout_, stderr_;
    EXPECT_EQ(RunConvertCommand(args, stdout_, stderr_), 0) << stderr_.str();
    return Files::ReadAllBytes(out).value_or(std::vector<uint8_t>{});
  }
  // Confirms the editor's picture; the game scene's picture as PNG bytes.
  std::vector<uint8_t> Play() {
    Tap("ConfirmButton");
    Frames(3);
    EXPECT_EQ(SceneName(), kGameScene);
    return TextureManager::Instance() ? ImageCodec::EncodePng(*TextureManager::Instance()->texture)
                                      : std::vector<uint8_t>{};
  }

  TempDir photos_;
  std::unique_ptr<PhotoSources> sources_;
};

TEST_P(ImportAgreementTest, TheEditorAndConvertMakeTheSamePuzzleAndEveryCellCarriesANumber) {
  const PhotoCase& c = GetParam();
  const std::string photo = WritePhoto(photos_.path() / "photo.png", c);
  OpenEditor(photo);
  Choose(c.grid, c.colours);
  const std::vector<uint8_t> played = Play();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played, Convert(photo, c.grid, c.colours)) << "the same puzzle, byte for byte";

  // Every cell is a colour to paint.
  const TextureManager& puzzle = *TextureManager::Instance();
  ASSERT_FALSE(puzzle.colors.empty());
  for (const auto& column : puzzle.numberMatrix)
    for (const int32_t code : column) ASSERT_GE(code, 1) << "a cell without a number";
}

const PhotoCase kCases[] = {
    {"landscape", 240, 160, Landscape, 32, 16},
    {"see_through", 180, 120, SeeThrough, 24, 8},
    {"near_black", 120, 160, NearBlack, 16, 8},
    {"near_white", 160, 120, NearWhite, 16, 8},
    {"panorama", 1200, 100, Landscape, 48, 24},
};

INSTANTIATE_TEST_SUITE_P(Photos, ImportAgreementTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ImportPhotoKindsTest : public ImportAgreementTest {};

TEST_F(ImportPhotoKindsTest, AMovedSquareGivesConvertsPuzzleForTheSameSquare) {
  const PhotoCase c{"landscape", 240, 160, Landscape, 32, 16};
  const std::string photo = WritePhoto(photos_.path() / "photo.png", c);
  OpenEditor(photo);
  CreateImportSceneController& editor = *CreateImportSceneController::Instance();
  editor.cropView->ScaleBy(0.5f, {240.0f, 160.0f});
  editor.cropView->MoveBy({500.0f, 500.0f});  // to the top-right corner, as far as it goes
  const pixelart::CropRect square = editor.settings().crop.value();
  EXPECT_EQ(square, (pixelart::CropRect{160, 80, 80, 80}));
  // The crop in the photo's own pixels from its top-left.
  const std::string crop = std::to_string(square.x) + "," + std::to_string(160 - square.y - square.height) + "," +
                           std::to_string(square.width);
  EXPECT_EQ(Play(), Convert(photo, 32, 16, crop));
}

TEST_F(ImportPhotoKindsTest, ASeeThroughPhotoShowsWhiteInTheCropViewThePreviewAndThePuzzle) {
  const PhotoCase c{"see_through", 180, 120, SeeThrough, 24, 8};
  OpenEditor(WritePhoto(photos_.path() / "photo.png", c));
  CreateImportSceneController& editor = *CreateImportSceneController::Instance();
  editor.cropView->MoveBy({-500.0f, 0.0f});  // the square over the see-through third
  Frames(2);
  // On screen: the photo's left edge, inside the square, is white.
  const nlohmann::json dump = Dump();
  for (const auto& o : dump["objects"]) {
    if (o["name"] != "CropFrame") continue;
    const float x = o["rect"][0].get<float>() + 10.0f, y = o["rect"][1].get<float>() + o["rect"][3].get<float>() / 2;
    const Color seen = backend->PixelAt(static_cast<int>(x), static_cast<int>(y));
    EXPECT_GT(seen.r, 0.95f);
    EXPECT_GT(seen.g, 0.95f);
    EXPECT_GT(seen.b, 0.95f);
  }
  // The preview and the puzzle: white there too, and a colour to paint.
  const Color preview = editor.importedImage->texture()->GetPixel(1, 16);
  EXPECT_GT(preview.r, 0.95f);
  EXPECT_GT(preview.b, 0.95f);
  Play();
  const TextureManager& puzzle = *TextureManager::Instance();
  EXPECT_GE(puzzle.numberMatrix[1][16], 1) << "white, but paintable";
  const Color cell = puzzle.texture->GetPixel(1, 16);
  EXPECT_GT(cell.r, 0.95f);
}

// Retro lays see-through parts on white as Colours does: the preview shows
// white there, not black, `convert --levels` gives the same puzzle, and the
// label counts the colours the game numbers.
TEST_F(ImportPhotoKindsTest, RetroShowsSeeThroughPartsOnWhiteAsConvertDoes) {
  const PhotoCase c{"see_through", 180, 120, SeeThrough, 32, 16};
  const std::string photo = WritePhoto(photos_.path() / "photo.png", c);
  OpenEditor(photo);
  CreateImportSceneController& editor = *CreateImportSceneController::Instance();
  editor.cropView->MoveBy({-500.0f, 0.0f});  // the square over the see-through third
  Tap("RetroModeButton");
  Frames(2);
  ASSERT_TRUE(editor.retro());
  const Color preview = editor.importedImage->texture()->GetPixel(1, 16);
  EXPECT_EQ(preview.r, 1.0f);
  EXPECT_EQ(preview.g, 1.0f);
  EXPECT_EQ(preview.b, 1.0f);
  const std::string label = editor.settingsLabel->text();
  const pixelart::CropRect square = editor.settings().crop.value();
  const std::string crop = std::to_string(square.x) + "," + std::to_string(120 - square.y - square.height) + "," +
                           std::to_string(square.width);
  const std::vector<uint8_t> played = Play();
  EXPECT_EQ(played, ConvertWith({photo, "--grid", "32", "--levels", "4", "--crop", crop}));
  const TextureManager& puzzle = *TextureManager::Instance();
  EXPECT_EQ(label, CreateImportSceneController::SettingsText(32, static_cast<int32_t>(puzzle.colors.size())));
  const Color cell = puzzle.texture->GetPixel(1, 16);
  EXPECT_EQ(cell.r, 1.0f);
  EXPECT_EQ(cell.b, 1.0f);
}

// Retro on a photo all but black leaves nothing to paint: Play stays in the
// editor and the label says why; Colours makes it playable again.
TEST_F(ImportPhotoKindsTest, RetroWithNothingToPaintKeepsThePlayerInTheEditor) {
  const PhotoCase c{"near_black", 120, 160, NearBlack, 16, 8};
  OpenEditor(WritePhoto(photos_.path() / "photo.png", c));
  Tap("RetroModeButton");
  Frames(2);
  CreateImportSceneController& editor = *CreateImportSceneController::Instance();
  EXPECT_EQ(editor.settingsLabel->text(), CreateImportSceneController::kNothingToPaint);
  Tap("ConfirmButton");
  Frames(3);
  EXPECT_EQ(SceneName(), kImportScene);
  Tap("ColoursModeButton");
  Frames(2);
  EXPECT_GE(Play().size(), 1u);
  EXPECT_FALSE(TextureManager::Instance()->colors.empty());
}

TEST_F(ImportPhotoKindsTest, APanoramaKeepsItsShortSideWholeUpTo256) {
  const PhotoCase c{"panorama", 6000, 500, Landscape, 48, 24};
  OpenEditor(WritePhoto(photos_.path() / "photo.png", c));
  const RasterPtr handed = PersistentData::Instance()->GetMainTexture();
  EXPECT_EQ(handed->width(), 3072);
  EXPECT_EQ(handed->height(), 256);
  EXPECT_EQ(CreateImportSceneController::Instance()->cropView->frame().rect(), (pixelart::CropRect{1408, 0, 256, 256}));
}

}  // namespace
}  // namespace velmora::testing
