/*
 * Draws the same list twice, once through SDL's software copies and once by SdlRenderer writing
 * straight onto the surface, and compares the two surfaces byte by byte. Each CopyCase gives one
 * textured rectangle, and both tests run it with several pixel formats and alphas. Picture makes
 * the texture, ExpectSameOnBothPaths builds the list and draws it on two SoftwareScreens, and
 * Compare returns the largest channel difference, which must stay within a tolerance chosen from
 * the tint and the alphas.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sdl/sdl_renderer.h"

namespace velmora::testing {
namespace {

// The case rectangles are placed against this size: one at x 120.2 with width 70 ends at 190.2,
// past the right edge at 160.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A software renderer on its own ARGB surface, drawing either through SDL's
// copies (the surface not handed to SdlRenderer) or directly onto it.
struct SoftwareScreen {
  explicit SoftwareScreen(bool direct) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    // Passing the surface is what selects direct drawing; with null the wrapper has just the SDL
    // renderer to draw through.
    renderer = std::make_unique<SdlRenderer>(sdl, direct ? surface : nullptr);
  }
  // Taken down in reverse order of creation: the wrapper uses the SDL renderer, and that draws
  // into the surface, which goes last.
  ~SoftwareScreen() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  void Draw(const DrawList& list) {
    renderer->Submit(list);
    renderer->Present();
  }
  uint32_t Pixel(int x, int y) const {
    // pitch counts bytes and may include padding, so the row is found on a byte pointer before the
    // cast to 32-bit pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
};

// The largest channel difference between the two screens, and where.
struct Difference {
  int channel = 0;
  // Stays at -1 when the screens are equal. A position is set as soon as some channel differs, so
  // a failed comparison has real coordinates to report.
  int x = -1, y = -1;
};

// Channels are compared one byte at a time: 0xFF102030 against 0xFF122030 gives 2, from the byte
// at shift 16. The strict comparison keeps the first position among equal differences.
Difference Compare(const SoftwareScreen& a, const SoftwareScreen& b) {
  Difference worst;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
        if (d > worst.channel) worst = {d, x, y};
      }
    }
  return worst;
}

// A picture with a different colour in every texel; alphas from `alphas`.
RasterPtr Picture(int w, int h, PixelFormat format, std::initializer_list<uint8_t> alphas) {
  RasterPtr raster = Raster::Create(w, h, format);
  // The alphas are dealt out in turn along the rows. With {255, 255, 0, 255} and a width of 7,
  // texels 2 and 6 of the first row are clear, then texel 3 of the second, so the clear texels do
  // not line up in columns.
  const std::vector<uint8_t> a(alphas);
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, ++n)
      raster->SetPixel(x, y, {ByteToChannel(static_cast<uint8_t>(37 * x + 11)), ByteToChannel(static_cast<uint8_t>(53 * y + 7)),
                              ByteToChannel(static_cast<uint8_t>(91 * n)), ByteToChannel(a[n % a.size()])});
  raster->Apply();
  return raster;
}

// One textured rectangle in screen pixels (y up), maybe under a clip.
struct CopyCase {
  std::string name;
  int textureWidth, textureHeight;
  Rect rect;
  Vector2 uvMin{0, 0}, uvMax{1, 1};
  std::optional<Rect> clip = std::nullopt;
  Color tint = Color::White();
};

// GoogleTest finds this by overload and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class SoftwareCopyTest : public ::testing::TestWithParam<CopyCase> {
 protected:
  // Which texel lands on which pixel must agree exactly, so opaque and
  // clear texels untinted give the same bytes; SDL truncates products
  // that the direct path rounds, so tints and blends may differ by a step
  // or two of 255.
  void ExpectSameOnBothPaths(PixelFormat format, std::initializer_list<uint8_t> alphas, int tolerance) {
    const CopyCase& c = GetParam();
    const RasterPtr picture = Picture(c.textureWidth, c.textureHeight, format, alphas);
    DrawList list;
    list.SetClearColor({0.3f, 0.5f, 0.7f, 1});
    list.AddRect(nullptr, {0, 0, 40, 30}, {0.9f, 0.1f, 0.4f, 1});  // another colour to blend over
    // Set after the background rectangle, so the clip applies to the picture alone. Without a
    // value there is no clip.
    list.SetClip(c.clip);
    list.AddRect(picture, c.rect, c.tint, c.uvMin, c.uvMax);
    SoftwareScreen viaSdl(false), direct(true);
    viaSdl.Draw(list);
    direct.Draw(list);
    const Difference d = Compare(viaSdl, direct);
    // The message reads the pixels at d.x and d.y. It is built on failure, when the difference is
    // above zero and the position is therefore set.
    EXPECT_LE(d.channel, tolerance) << "at " << d.x << "," << d.y << ": " << std::hex << viaSdl.Pixel(d.x, d.y)
                                    << " through SDL, " << direct.Pixel(d.x, d.y) << " direct";
  }
};

TEST_P(SoftwareCopyTest, OpaqueAndClearTexelsLandOnTheSamePixels) {
  const Color& tint = GetParam().tint;
  // No tint must match exactly; the opaque tint {0.8, 0.5, 1, 1} may be off by 1 and the
  // translucent {1, 1, 1, 0.6} by 2.
  const int tolerance = tint == Color::White() ? 0 : tint.a == 1.0f ? 1 : 2;  // a translucent tint blends
  for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::ARGB32, PixelFormat::RGB24}) {
    SCOPED_TRACE(static_cast<int>(format));
    ExpectSameOnBothPaths(format, {255, 255, 0, 255}, tolerance);
  }
}

TEST_P(SoftwareCopyTest, TranslucentTexelsBlendAlike) {
  // RGB24 is left out here because it has no alpha channel to hold the translucent values.
  for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::ARGB32}) {
    SCOPED_TRACE(static_cast<int>(format));
    ExpectSameOnBothPaths(format, {255, 200, 0, 128, 31}, 2);
  }
}

// The cases cross scale (enlarged, shrunk, one to one) with position (inside, past some edges,
// past all of them, wholly outside), then add part of a texture, tints and clips. Fractional
// positions test how both paths round to pixels. In the partial case u runs from 2/7 to 6/7, so 4
// of the 7 columns spread over 90 pixels, 22.5 each. The names become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareCopyTest,
    ::testing::Values(
        CopyCase{"EnlargedInside", 7, 5, {10.3f, 12.7f, 7 * 5.3f, 5 * 4.1f}},
        CopyCase{"EnlargedPastLeftAndBottom", 7, 5, {-13.6f, -9.2f, 70.4f, 50.8f}},
        CopyCase{"EnlargedPastRightAndTop", 7, 5, {120.2f, 90.5f, 70.0f, 44.0f}},
        CopyCase{"EnlargedPastEveryEdge", 7, 5, {-40.5f, -30.25f, 260.7f, 190.3f}},
        CopyCase{"EnlargedPartOfTheTexture", 7, 5, {5.5f, 6.5f, 90.0f, 70.0f}, {2 / 7.0f, 1 / 5.0f}, {6 / 7.0f, 4 / 5.0f}},
        CopyCase{"SlightlyEnlarged", 30, 20, {12.2f, 8.9f, 47.0f, 31.0f}},
        CopyCase{"Shrunk", 33, 21, {20.0f, 20.0f, 20.4f, 13.2f}},
        CopyCase{"ShrunkPastAnEdge", 60, 40, {-7.5f, 100.0f, 45.0f, 30.0f}},
        CopyCase{"OneToOne", 7, 5, {30.4f, 40.6f, 7.0f, 5.0f}},
        CopyCase{"OneToOnePastAnEdge", 30, 20, {150.0f, -5.0f, 30.0f, 20.0f}},
        CopyCase{"Tinted", 7, 5, {10.0f, 10.0f, 70.0f, 50.0f}, {0, 0}, {1, 1}, std::nullopt, {0.8f, 0.5f, 1, 1}},
        CopyCase{"TranslucentTint", 7, 5, {10.0f, 10.0f, 70.0f, 50.0f}, {0, 0}, {1, 1}, std::nullopt,
                 {1, 1, 1, 0.6f}},
        CopyCase{"InsideItsClip", 7, 5, {10.0f, 10.0f, 70.0f, 50.0f}, {0, 0}, {1, 1}, Rect{5, 5, 100, 80}},
        CopyCase{"PastTheOutputAndItsClip", 7, 5, {-20.0f, -20.0f, 100.0f, 80.0f}, {0, 0}, {1, 1},
                 Rect{5, 5, 50, 40}},
        CopyCase{"InsideTheOutputAcrossItsClip", 7, 5, {10.0f, 10.0f, 70.0f, 50.0f}, {0, 0}, {1, 1},
                 Rect{25, 15, 30, 30}},
        CopyCase{"OutsideTheOutput", 7, 5, {170.0f, 10.0f, 30.0f, 20.0f}}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::testing
