/*
 * Checks the byte-level shortcuts for raster pixels against the slower per-pixel calls: encoding a
 * colour, writing it in place, copying a whole raster as RGBA32 and reading one pixel. SetPixel,
 * GetPixel and CopyFrom serve as the reference, and the shortcuts must agree with them in the
 * three formats listed below.
 */
#include "puzzle/raster_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace velmora {
namespace {

const PixelFormat kFormats[] = {PixelFormat::RGB24, PixelFormat::RGBA32, PixelFormat::ARGB32};

Raster RandomRaster(PixelFormat format, std::mt19937& rng) {
  Raster raster(7, 5, format);
  std::uniform_int_distribution<int> byte(0, 255);
  // Fills the raw storage directly, so the test data does not depend on SetPixel or its rounding.
  for (auto& b : raster.MutableRawBytes()) b = static_cast<uint8_t>(byte(rng));
  return raster;
}

TEST(RasterBytesTest, EveryByteSurvivesTheTripThroughAChannel) {
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(ChannelToByte(ByteToChannel(static_cast<unsigned char>(b))), b);
}

TEST(RasterBytesTest, EncodeGivesTheBytesSetPixelStores) {
  std::mt19937 rng(5);
  // Reaches past 0 and 1 on purpose, so out-of-range channels must be stored alike by both routes.
  std::uniform_real_distribution<float> channel(-0.2f, 1.2f);
  for (PixelFormat format : kFormats)
    for (int i = 0; i < 50; ++i) {
      const Color c(channel(rng), channel(rng), channel(rng), channel(rng));
      Raster one(1, 1, format);
      one.SetPixel(0, 0, c);
      const auto encoded = RasterBytes::Encode(format, c);
      const auto stored = one.RawBytes();
      // Compares as many bytes as the format stores.
      EXPECT_TRUE(std::equal(stored.begin(), stored.end(), encoded.begin()));
      Raster written(3, 2, format);
      // Column 2 of row 1 is the last pixel, and its left neighbour is checked below for an offset
      // that is one pixel short.
      RasterBytes::PixelWriter(written).Put(2, 1, encoded);
      EXPECT_EQ(written.GetPixel(2, 1), one.GetPixel(0, 0));
      EXPECT_EQ(written.GetPixel(1, 1), Raster(1, 1, format).GetPixel(0, 0)) << "untouched";
    }
}

TEST(RasterBytesTest, CopyAsRgba32MatchesPixelByPixelConversion) {
  std::mt19937 rng(11);
  for (PixelFormat format : kFormats) {
    const Raster source = RandomRaster(format, rng);
    Raster expected(source.width(), source.height(), PixelFormat::RGBA32);
    expected.CopyFrom(source);
    // The copy takes a bare pointer, so the buffer must already have the full size. The 0xAB
    // filling exposes skipped bytes that zeros could hide.
    std::vector<uint8_t> copied(expected.RawBytes().size(), 0xAB);
    RasterBytes::CopyAsRgba32(source, copied.data());
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), expected.RawBytes().begin()))
        << "format " << static_cast<int>(format);
  }
}

TEST(RasterBytesTest, ReadRgbaReadsAnyFormat) {
  std::mt19937 rng(3);
  for (PixelFormat format : kFormats) {
    const Raster source = RandomRaster(format, rng);
    const auto at = RasterBytes::OffsetsOf(format);
    // Pixel 3 of the first row starts at byte 9 in RGB24 and at byte 12 in the four-byte formats.
    const auto rgba =
        RasterBytes::ReadRgba(source.RawBytes().data() + BytesPerPixel(format) * 3, at);
    const Color expected = source.GetPixel(3, 0);
    // RGB24 stores no alpha, so the fourth value must match the alpha that GetPixel reports.
    EXPECT_EQ(Color(ByteToChannel(rgba[0]), ByteToChannel(rgba[1]), ByteToChannel(rgba[2]),
                    ByteToChannel(rgba[3])),
              expected);
  }
}

}  // namespace
}  // namespace velmora
