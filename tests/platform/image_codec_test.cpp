/*
 * Checks the image codec in both directions: bytes to raster and raster to PNG. Rasters count rows
 * from the bottom while picture files and SDL surfaces count from the top, so many checks turn on
 * that flip. The round trip uses the codec on both sides, and the orientation and JPEG tests put
 * SDL_image on one side, because two matching mistakes would cancel out in a round trip. The rest
 * covers fitting into a maximum size, point sampling, and input that must give a null raster with
 * a reason.
 */
#include "platform/core/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// Lets unique_ptr free surfaces through SDL, which allocated them, also when an ASSERT leaves the
// test early.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An RGBA surface whose pixel (column x, top row t) is {x * 10, t * 10, 77, 255}.
SurfacePtr MakeCoordinateSurface(int width, int height) {
  // RGBA32 names the byte order in memory, the same on little and big endian machines, so four
  // bytes can be copied in as r, g, b, a.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  for (int t = 0; t < height; ++t) {
    // Rows are stepped by pitch, in bytes, since SDL may pad a row beyond 4 * width.
    auto* row = static_cast<uint8_t*>(s->pixels) + t * s->pitch;
    for (int x = 0; x < width; ++x) {
      // Values stay distinct only while x and t are at most 25; 26 * 10 no longer fits a byte and
      // wraps.
      const uint8_t px[4] = {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(t * 10), 77, 255};
      std::memcpy(row + 4 * x, px, 4);
    }
  }
  return s;
}

// A failed save is recorded as a test failure but does not stop here; if the file cannot be read
// back, the result is an empty vector.
std::vector<uint8_t> SavePngWithSdl(SDL_Surface* surface, const std::filesystem::path& path) {
  EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
  return Files::ReadAllBytes(path).value_or(std::vector<uint8_t>{});
}

// Raster whose pixel (x, y) has distinct channel bytes.
Raster MakePatternRaster(int width, int height, PixelFormat format) {
  // The factors suit small rasters: alpha is 255 - 40 * y, which is 15 at y = 6 and would wrap
  // below zero at y = 7.
  Raster raster(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      raster.SetPixel(x, y, Color(ByteToChannel(static_cast<uint8_t>(x * 20)),
                                  ByteToChannel(static_cast<uint8_t>(y * 30)),
                                  ByteToChannel(static_cast<uint8_t>(200 - x - y)),
                                  ByteToChannel(static_cast<uint8_t>(255 - 40 * y))));
  return raster;
}

class ImageCodecRoundTripTest : public ::testing::TestWithParam<PixelFormat> {};

TEST_P(ImageCodecRoundTripTest, EncodedPngDecodesToTheSamePixels) {
  const Raster source = MakePatternRaster(5, 3, GetParam());
  const auto png = ImageCodec::EncodePng(source);
  ASSERT_FALSE(png.empty());
  std::string error;
  const RasterPtr decoded = ImageCodec::Decode(png, 0, &error);
  ASSERT_NE(decoded, nullptr) << error;
  // Decoding gives RGBA32 whichever format was encoded.
  EXPECT_EQ(decoded->format(), PixelFormat::RGBA32);
  ASSERT_EQ(decoded->width(), 5);
  ASSERT_EQ(decoded->height(), 3);
  // Compared with what the source gives back, not with the pattern's formula, because RGB24 has no
  // room for the alpha that was set.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(decoded->GetPixel(x, y), source.GetPixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(AllFormats, ImageCodecRoundTripTest,
                         ::testing::Values(PixelFormat::RGB24, PixelFormat::RGBA32, PixelFormat::ARGB32));

TEST(ImageCodecOrientationTest, DecodedRowZeroIsTheImagesBottomRow) {
  testing::TempDir dir;
  SurfacePtr surface = MakeCoordinateSurface(4, 3);
  const auto png = SavePngWithSdl(surface.get(), dir.path() / "coords.png");
  const RasterPtr raster = ImageCodec::Decode(png, 0, nullptr);
  ASSERT_NE(raster, nullptr);
  ASSERT_EQ(raster->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      // With three rows, raster row 0 is picture row 2, so its green byte is 20.
      const int topRow = 2 - y;
      EXPECT_EQ(raster->GetPixel(x, y), Color(ByteToChannel(x * 10), ByteToChannel(topRow * 10),
                                               ByteToChannel(77), 1.0f));
    }
}

TEST(ImageCodecOrientationTest, EncodedTopRowIsTheRastersLastRow) {
  const Raster raster = MakePatternRaster(3, 4, PixelFormat::RGBA32);
  const auto png = ImageCodec::EncodePng(raster);
  // The stream reads straight from png without copying, so png must outlive it. The 1 passed to
  // IMG_Load_RW makes that call close the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  const auto* top = static_cast<const uint8_t*>(rgba->pixels);
  // A row of 3 pixels takes 12 bytes, so row 3 is bytes 36 to 47, the last of the raster. Only the
  // surface's first row is compared, so its pitch plays no part.
  const auto expected = raster.RawBytes().subspan(3 * 4 * 3, 3 * 4);  // row y = 3
  EXPECT_EQ(std::vector<uint8_t>(top, top + 12), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST(ImageCodecJpegTest, DecodesJpegFilesTheRightWayUp) {
  testing::TempDir dir;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Rect topHalf{0, 0, 16, 8};
  SDL_Rect bottomHalf{0, 8, 16, 8};
  SDL_FillRect(surface.get(), &topHalf, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  SDL_FillRect(surface.get(), &bottomHalf, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
  const auto path = dir.path() / "halves.jpg";
  ASSERT_EQ(IMG_SaveJPG(surface.get(), path.string().c_str(), 95), 0) << IMG_GetError();

  std::string error;
  const RasterPtr raster = ImageCodec::DecodeFile(path, 0, &error);
  ASSERT_NE(raster, nullptr) << error;
  ASSERT_EQ(raster->width(), 16);
  ASSERT_EQ(raster->height(), 16);
  // Rows 2 and 13 lie well inside their halves, away from the edge at row 8, and the bounds are
  // loose because JPEG is lossy.
  EXPECT_LT(raster->GetPixel(3, 2).r, 0.1f) << "bottom of the image is black";
  EXPECT_GT(raster->GetPixel(3, 13).r, 0.9f) << "top of the image is white";
  EXPECT_EQ(raster->GetPixel(3, 13).a, 1.0f);
}

// A maxSize of zero or less means no limit.
struct MaxSizeCase {
  int width, height, maxSize;
  int expectedWidth, expectedHeight;
};

class ImageCodecMaxSizeTest : public ::testing::TestWithParam<MaxSizeCase> {};

TEST_P(ImageCodecMaxSizeTest, FitsIntoTheMaximumKeepingAspect) {
  const auto c = GetParam();
  // The pixels are never set, since only the resulting size matters here.
  const Raster source(c.width, c.height, PixelFormat::RGBA32);
  const RasterPtr decoded = ImageCodec::Decode(ImageCodec::EncodePng(source), c.maxSize, nullptr);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width(), c.expectedWidth);
  EXPECT_EQ(decoded->height(), c.expectedHeight);
}

// 600 x 300 is scaled by 256 / 600, giving 256 x 128. 100 x 40 already fits and is not enlarged.
// For 1000 x 1 the height would be 0.256, and it must be kept at 1 so that the raster does not
// become empty.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageCodecMaxSizeTest,
    ::testing::Values(MaxSizeCase{600, 300, 256, 256, 128}, MaxSizeCase{300, 600, 256, 128, 256},
                      MaxSizeCase{256, 256, 256, 256, 256}, MaxSizeCase{100, 40, 256, 100, 40},
                      MaxSizeCase{1000, 1, 256, 256, 1}, MaxSizeCase{512, 512, 256, 256, 256},
                      MaxSizeCase{300, 200, 0, 300, 200}, MaxSizeCase{300, 200, -1, 300, 200}));

TEST(ImageCodecMaxSizeTest, ScalesWithPointSampling) {
  // 8 x 2 columns of distinct colours halved to 4 x 1: each target pixel is
  // one source pixel, never a blend.
  Raster source(8, 2, PixelFormat::RGBA32);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 2; ++y)
      source.SetPixel(x, y, Color(ByteToChannel(x * 30), ByteToChannel(y * 200), 0.0f, 1.0f));
  const RasterPtr decoded = ImageCodec::Decode(ImageCodec::EncodePng(source), 4, nullptr);
  ASSERT_NE(decoded, nullptr);
  ASSERT_EQ(decoded->width(), 4);
  ASSERT_EQ(decoded->height(), 1);
  for (int x = 0; x < 4; ++x) {
    const Color c = decoded->GetPixel(x, 0);
    bool matchesSomeSource = false;
    for (int sx = 0; sx < 8; ++sx)
      for (int sy = 0; sy < 2; ++sy) matchesSomeSource |= (c == source.GetPixel(sx, sy));
    EXPECT_TRUE(matchesSomeSource) << x;
    // Target column x covers source columns 2x and 2x + 1, and its centre is (x + 0.5) * 2 = 2x +
    // 1, so columns 1, 3, 5 and 7 are taken.
    EXPECT_EQ(c.r, source.GetPixel(2 * x + 1, 0).r) << "column " << x << " samples its cell centre";
  }
}

TEST(ImageCodecFailureTest, RefusesBytesThatAreNoPngOrJpeg) {
  const Raster source(4, 4, PixelFormat::RGBA32);
  auto truncatedPng = ImageCodec::EncodePng(source);
  truncatedPng.resize(truncatedPng.size() / 2);
  // In order: no bytes, plain text, a PNG signature with nothing after it, half a PNG, the start
  // of a BMP, and the start of a JPEG without picture data. The right first bytes are therefore
  // not enough.
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'},
      truncatedPng,
      {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0},
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::string error;
    EXPECT_EQ(ImageCodec::Decode(inputs[i], 256, &error), nullptr) << "input " << i;
    EXPECT_FALSE(error.empty()) << "input " << i;
    // The error pointer is optional, so each failure is run again without one.
    EXPECT_EQ(ImageCodec::Decode(inputs[i], 256, nullptr), nullptr) << "no error text wanted " << i;
  }
}

TEST(ImageCodecFailureTest, MissingFileNamesThePath) {
  testing::TempDir dir;
  std::string error;
  EXPECT_EQ(ImageCodec::DecodeFile(dir.path() / "absent.png", 0, &error), nullptr);
  EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

// A path that exists is not enough: on POSIX systems a folder can be opened for reading, and it is
// the read that fails.
TEST(ImageCodecFailureTest, AFolderIsNoPicture) {
  testing::TempDir dir;
  std::string error;
  EXPECT_EQ(ImageCodec::DecodeFile(dir.path(), 0, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// Covers both ways to have no pixels, a released raster and one created with zero width. The
// answer is an empty vector, so callers must check for it before writing a file.
TEST(ImageCodecFailureTest, EmptyRasterEncodesToNothing) {
  Raster released(2, 2, PixelFormat::RGBA32);
  released.Release();
  EXPECT_TRUE(ImageCodec::EncodePng(released).empty());
  EXPECT_TRUE(ImageCodec::EncodePng(Raster(0, 3)).empty());
}

}  // namespace
}  // namespace velmora
