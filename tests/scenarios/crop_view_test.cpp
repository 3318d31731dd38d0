// The import editor's crop view over photos of every common shape, at
// three screens: read back from the screen dump and from the screenshot's
// pixels, the photo keeps its aspect ratio, the crop square and its dimmed
// bands stay inside the photo through drags and pinches (also ones that
// run past its edges), the square is large enough to hold and always in
// view (a panorama is drawn larger and slides along under it), and what
// the square shows on screen is the picture the editor hands to the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app_session.h"
#include "import/create_import_scene_controller.h"
#include "import/crop_frame_view.h"
#include "import/raster_pixels.h"
#include "photo_sources.h"
#include "pixelart/area_downscale.h"
#include "pixelart/crop.h"
#include "pixelart/levels.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/texture_manager.h"
#include "screen_size_param.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool Inside(const Box& o, float slack) const {
    return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack && bottom() <= o.bottom() + slack;
  }
};

Box Only(const nlohmann::json& dump, const std::string& name) {
  std::vector<Box> boxes;
  for (const auto& o : dump["objects"])
    if (o["name"] == name) boxes.push_back({o["rect"][0], o["rect"][1], o["rect"][2], o["rect"][3]});
  EXPECT_EQ(boxes.size(), 1u) << name;
  return boxes.empty() ? Box{} : boxes.front();
}

struct Shape {
  const char* name;
  int width;
  int height;
};

struct CropCase {
  Shape shape;
  ScreenSize screen;
};

std::string CaseName(const ::testing::TestParamInfo<CropCase>& info) {
  return std::string(info.param.shape.name) + "_" + std::to_string(info.param.screen.width) + "x" +
         std::to_string(info.param.screen.height);
}

// The photo's colour at (u, v), each 0..1 from its top-left: red grows to
// the right, green downwards, no blue (nothing else on the screen is so).
struct Rgb {
  float r, g, b;
};
Rgb PhotoColour(float u, float v) { return {60.0f + 195.0f * u, 60.0f + 195.0f * v, 0.0f}; }

std::string WriteGradientPhoto(const std::filesystem::path& file, int width, int height) {
  Raster photo(width, height, PixelFormat::RGBA32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Raster rows count from the bottom; the photo's v from its top.
      const Rgb c = PhotoColour(x / static_cast<float>(width - 1), 1.0f - y / static_cast<float>(height - 1));
      photo.SetPixel(x, y, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f});
    }
  Files::WriteAllBytesAtomic(file, ImageCodec::EncodePng(photo));
  return file.string();
}

class CropViewTest : public AppSessionTest, public ::testing::WithParamInterface<CropCase> {
 protected:
  CropViewTest() : AppSessionTest({}, GetParam().screen.width, GetParam().screen.height) {}

  int screenHeight() const { return GetParam().screen.height; }
  float photoAspect() const {
    return static_cast<float>(GetParam().shape.width) / static_cast<float>(GetParam().shape.height);
  }
  // The screen's pixel at (x, y) from the top-left, as bytes.
  Rgb Pixel(const pixelart::PixelImage& frame, int x, int yFromTop) const {
    const pixelart::Rgba8 p = frame.at(x, frame.height - 1 - yFromTop);
    return {static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b)};
  }

  static std::string At(float x, float yFromTop) {
    return std::to_string(static_cast<int>(std::lround(x))) + " " + std::to_string(static_cast<int>(std::lround(yFromTop)));
  }

  // A UI rectangle of the scene in screen pixels from the top-left, whole
  // (also where it runs past a clip).
  Box ScreenBox(const GameObject& object) const {
    const Rect r = RectTransform::Of(object)->ScreenRect(nullptr);
    return {r.x, static_cast<float>(screenHeight()) - r.y - r.height, r.width, r.height};
  }
  Box WholePhoto() const { return ScreenBox(CreateImportSceneController::Instance()->cropView->gameObject()); }
  Box Area() const { return ScreenBox(*CreateImportSceneController::Instance()->cropView->gameObject().parent()); }

  // Everything the player can check on the screen now.
  void ExpectTheCropViewHolds(const std::string& when) {
    SCOPED_TRACE(when);
    const nlohmann::json dump = Dump();
    // The dump gives the part of the photo on screen (its area clips a
    // panorama); the whole photo's rectangle comes from the scene.
    const Box visible = Only(dump, "CropPhoto");
    const Box photo = WholePhoto();
    EXPECT_TRUE(visible.Inside(photo, 0.5f));
    EXPECT_TRUE(visible.Inside(Area(), 0.5f));
    const Box frame = Only(dump, "CropFrame");
    EXPECT_TRUE(frame.Inside(visible, 0.5f)) << "the square in view: " << frame.x << "," << frame.y << " " << frame.w
                                             << " in " << visible.x << "," << visible.y << " " << visible.w << "x"
                                             << visible.h;
    // The photo's shape, within a pixel along its short side.
    if (photoAspect() >= 1.0f) {
      EXPECT_NEAR(photo.h, photo.w / photoAspect(), 1.0f);
    } else {
      EXPECT_NEAR(photo.w, photo.h * photoAspect(), 1.0f);
    }
    // A square in the photo, inside it.
    EXPECT_NEAR(frame.w, frame.h, 0.5f);
    EXPECT_TRUE(frame.Inside(photo, 0.5f)) << frame.x << "," << frame.y << " " << frame.w << " in " << photo.x << ","
                                          << photo.y << " " << photo.w << "x" << photo.h;
    // The dimmed bands: inside the photo, together exactly the photo less the square.
    float dimmed = 0.0f;
    for (const char* band : {"CropDimBelow", "CropDimAbove", "CropDimLeft", "CropDimRight"}) {
      for (const auto& o : dump["objects"]) {
        if (o["name"] != band) continue;
        const Box b{o["rect"][0], o["rect"][1], o["rect"][2], o["rect"][3]};
        EXPECT_TRUE(b.Inside(visible, 0.5f)) << band;
        dimmed += b.w * b.h;
      }
    }
    EXPECT_NEAR(dimmed + frame.w * frame.h, visible.w * visible.h, 2.0f * (visible.w + visible.h)) << "dimmed area";
    // Nothing of it over the title bar, the line that explains it or the controls.
    for (const char* control :
         {"BackButton", "CropHint", "GridSize", "DificultySlider", "ColoursModeButton", "ConfirmButton"}) {
      const Box c = Only(dump, control);
      const bool apart = c.bottom() <= visible.y + 0.5f || c.y >= visible.bottom() - 0.5f ||
                         c.right() <= visible.x + 0.5f || c.x >= visible.right() - 0.5f;
      EXPECT_TRUE(apart) << control;
    }

    // The screenshot: the photo's pixels (no blue, and only they) fill the
    // dumped rectangle as far as it shows, but where the square's white
    // outline, drawn inside its edge, covers them.
    const pixelart::PixelImage screen = ToPixelImage(*backend->ReadFrame());
    const auto white = [](const Rgb& p) { return p.r > 235.0f && p.g > 235.0f && p.b > 235.0f; };
    int outlinePixels = 0;
    for (int x = static_cast<int>(std::ceil(frame.x)); x < frame.right() && white(Pixel(screen, x, static_cast<int>(frame.y + frame.h / 2))); ++x)
      ++outlinePixels;
    EXPECT_GE(outlinePixels, 2) << "the square's outline";
    int left = screen.width, top = screen.height, right = -1, bottom = -1;
    const int x0 = std::max(0, static_cast<int>(visible.x) - 6), x1 = std::min(screen.width, static_cast<int>(visible.right()) + 6);
    const int y0 = std::max(0, static_cast<int>(visible.y) - 6), y1 = std::min(screen.height, static_cast<int>(visible.bottom()) + 6);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = Pixel(screen, x, y);
        const float px = x + 0.5f, py = y + 0.5f;  // the pixel's centre
        const bool onOutline = white(p) && px > frame.x && px < frame.right() && py > frame.y && py < frame.bottom();
        if ((p.b <= 12.0f && std::max(p.r, p.g) >= 20.0f) || onOutline) {
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    EXPECT_NEAR(left, visible.x, 1.0f);
    EXPECT_NEAR(top, visible.y, 1.0f);
    EXPECT_NEAR(right + 1, visible.right(), 1.0f);
    EXPECT_NEAR(bottom + 1, visible.bottom(), 1.0f);

    // Inside the square the photo as it is, outside it dimmed: sampled on
    // a grid away from the square's outline.
    const float outline = static_cast<float>(outlinePixels) + 2.0f;
    int inside = 0, outside = 0;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        const float sx = visible.x + (i + 0.5f) * visible.w / 12.0f, sy = visible.y + (j + 0.5f) * visible.h / 12.0f;
        const Rgb expected = PhotoColour((sx - photo.x) / photo.w, (sy - photo.y) / photo.h);
        const Rgb p = Pixel(screen, static_cast<int>(sx), static_cast<int>(sy));
        const bool in = sx > frame.x + outline && sx < frame.right() - outline && sy > frame.y + outline &&
                        sy < frame.bottom() - outline;
        const bool out = sx < frame.x - 2.0f || sx > frame.right() + 2.0f || sy < frame.y - 2.0f || sy > frame.bottom() + 2.0f;
        if (in) {
          ++inside;
          EXPECT_NEAR(p.r, expected.r, 14.0f) << "inside at " << sx << "," << sy;
          EXPECT_NEAR(p.g, expected.g, 14.0f) << "inside at " << sx << "," << sy;
        } else if (out) {
          ++outside;
          EXPECT_NEAR(p.r, expected.r * 0.45f, 12.0f) << "dimmed at " << sx << "," << sy;
          EXPECT_NEAR(p.g, expected.g * 0.45f, 12.0f) << "dimmed at " << sx << "," << sy;
        }
      }
    EXPECT_GT(inside + outside, 0);

    // What the square shows (within its outline) is the picture made of
    // it, the same part of it, both compared at 4 x 4.
    const int inset = outlinePixels + 2;  // past the outline's soft inner edge too
    const int edge = static_cast<int>(std::lround(frame.w));
    const int side = edge - 2 * inset;
    if (side < 4) return;  // too small a square on this screen to compare
    pixelart::PixelImage shown(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const Rgb p = Pixel(screen, static_cast<int>(frame.x) + inset + x, static_cast<int>(frame.y) + inset + y);
        // Rows bottom first, as the pictures keep them.
        shown.at(x, side - 1 - y) = {static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.g), static_cast<uint8_t>(p.b), 255};
      }
    const pixelart::PixelImage picture = pixelart::PointResize(
        ToPixelImage(*CreateImportSceneController::Instance()->importedImage->texture()), edge, edge);
    const pixelart::PixelImage seen = pixelart::AreaDownscale(shown, 4, 4);
    const pixelart::PixelImage made =
        pixelart::AreaDownscale(pixelart::Crop(picture, {inset, inset, side, side}), 4, 4);
    double difference = 0.0;
    for (std::size_t i = 0; i < seen.pixels.size(); ++i)
      difference += std::abs(seen.pixels[i].r - made.pixels[i].r) + std::abs(seen.pixels[i].g - made.pixels[i].g);
    EXPECT_LT(difference / (2.0 * seen.pixels.size()), 12.0) << "the square's pixels and the picture differ";
  }

  TempDir photos_;
};

TEST_P(CropViewTest, ThePhotoKeepsItsShapeAndTheSquareStaysInsideItThroughDragsAndPinches) {
  const Shape shape = GetParam().shape;
  PhotoSources sources(engine, WriteGradientPhoto(photos_.path() / "photo.png", shape.width, shape.height));
  ReachMenu();
  Tap("ImportButton");
  Tap("GalleryButton");
  for (int i = 0; i < 10 && SceneName() != kImportScene; ++i) Frames();
  ASSERT_EQ(SceneName(), kImportScene);
  Frames(2);
  ExpectTheCropViewHolds("at the start");
  // A square a finger can hold: at least half the area's short side, for
  // panoramas too (fitted whole, a 12:1 photo's square would be a sliver).
  const Box area = Area();
  EXPECT_GE(Only(Dump(), "CropFrame").w, 0.5f * std::min(area.w, area.h) - 1.0f) << "the square at the start";
  const bool panorama = shape.width >= 3 * shape.height || shape.height >= 3 * shape.width;
  EXPECT_EQ(!WholePhoto().Inside(area, 0.5f), panorama) << "only a panorama runs past its area";

  const auto photo = [&] { return WholePhoto(); };
  const auto frame = [&] { return Only(Dump(), "CropFrame"); };
  // A drag from the square's middle, a third of the photo across and down.
  Box p = photo(), f = frame();
  float cx = f.x + f.w / 2, cy = f.y + f.h / 2;
  Run("down " + At(cx, cy) + "\nmove " + At(cx + p.w / 9, cy + p.h / 9) + "\nmove " + At(cx + p.w / 6, cy + p.h / 6) +
      "\nmove " + At(cx + p.w / 3, cy + p.h / 3) + "\nup " + At(cx + p.w / 3, cy + p.h / 3) + "\nwait 2\n");
  ExpectTheCropViewHolds("after a drag");

  // Two fingers closing to half their distance over the square: it shrinks.
  f = frame();
  cx = f.x + f.w / 2, cy = f.y + f.h / 2;
  const float spread = std::max(6.0f, f.w / 3);
  Run("down " + At(cx - spread, cy) + "\ndown2 " + At(cx + spread, cy) + "\nmove2 " + At(cx + spread * 0.75f, cy) +
      "\nmove2 " + At(cx + spread / 2, cy) + "\nmove " + At(cx - spread / 2, cy) + "\nup2 " + At(cx + spread / 2, cy) +
      "\nup " + At(cx - spread / 2, cy) + "\nwait 2\n");
  EXPECT_LT(frame().w, f.w - 1.0f) << "the pinch shrinks the square";
  ExpectTheCropViewHolds("after a pinch");

  // A drag far past the photo's top-left corner stops at it.
  f = frame();
  cx = f.x + f.w / 2, cy = f.y + f.h / 2;
  Run("down " + At(cx, cy) + "\nmove " + At(cx - 10, cy - 10) + "\nmove " + At(cx - p.w, cy - p.h) + "\nmove " +
      At(cx - 3 * p.w, cy - 3 * p.h) + "\nup " + At(cx - 3 * p.w, cy - 3 * p.h) + "\nwait 2\n");
  EXPECT_NEAR(frame().x, photo().x, 1.0f);
  EXPECT_NEAR(frame().y, photo().y, 1.0f);
  ExpectTheCropViewHolds("after a drag past the corner");

  // Fingers spreading far apart: the square grows to the photo's short side and no further.
  f = frame();
  cx = f.x + f.w / 2, cy = f.y + f.h / 2;
  Run("down " + At(cx - 3, cy) + "\ndown2 " + At(cx + 3, cy) + "\nmove2 " + At(cx + 60, cy) + "\nmove " +
      At(cx - 60, cy) + "\nmove2 " + At(cx + 400, cy) + "\nmove " + At(cx - 400, cy) + "\nup2 " + At(cx + 400, cy) +
      "\nup " + At(cx - 400, cy) + "\nwait 2\n");
  EXPECT_NEAR(frame().w, std::min(p.w, p.h), 1.0f);
  ExpectTheCropViewHolds("after a wide pinch");

  // The game gets the picture the editor shows.
  const pixelart::PixelImage shown = ToPixelImage(*CreateImportSceneController::Instance()->importedImage->texture());
  Tap("ConfirmButton");
  Frames(3);
  ASSERT_EQ(SceneName(), kGameScene);
  EXPECT_EQ(ToPixelImage(*TextureManager::Instance()->texture).pixels, shown.pixels);
}

const Shape kShapes[] = {{"square", 200, 200},  {"four_by_three", 240, 180}, {"three_by_two", 240, 160},
                         {"wide", 256, 144},    {"tall", 144, 256},          {"panorama", 1200, 100},
                         {"tower", 100, 1200}};
const ScreenSize kScreens[] = {{540, 960}, {1080, 1920}, {1280, 720}};

std::vector<CropCase> Cases() {
  std::vector<CropCase> cases;
  for (const Shape& shape : kShapes)
    for (const ScreenSize& screen : kScreens) cases.push_back({shape, screen});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CropViewTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace velmora::testing
