/*
 * Checks how a raster stores, converts and publishes pixels. Colours go in as floats, are kept as
 * one byte per channel in the order of the pixel format, and come back as byte / 255. The
 * parameterised tests run the storage checks for three formats, while the single tests cover
 * bounds, resizing, copying and the version that moves on Apply.
 */
#include "platform/core/raster.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

struct FormatCase {
  PixelFormat format;
  std::vector<uint8_t> bytesOfRedHalfAlpha;  // colour (1, 0, 0.2, 0.5) as stored
};

class RasterFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RasterFormatTest, StoresPixelsInTheFormatsByteOrder) {
  const auto& param = GetParam();
  Raster raster(2, 1, param.format);
  // Writing the second pixel leaves the first as a control: a wrong offset would show up in its
  // bytes, which must stay 0.
  raster.SetPixel(1, 0, Color(1.0f, 0.0f, 0.2f, 0.5f));
  const auto bytes = raster.RawBytes();
  const int bpp = BytesPerPixel(param.format);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(2 * bpp));
  for (int i = 0; i < bpp; ++i) EXPECT_EQ(bytes[bpp + i], param.bytesOfRedHalfAlpha[i]) << i;
  for (int i = 0; i < bpp; ++i) EXPECT_EQ(bytes[i], 0) << "untouched pixel " << i;
}

TEST_P(RasterFormatTest, RawBytesRoundTripThroughLoad) {
  const auto& param = GetParam();
  Raster source(3, 2, param.format);
  // Red takes 0, 0.5 and 1 across a row and green 0 and 1 down the rows, so swapped pixels or rows
  // would not compare equal.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) source.SetPixel(x, y, Color(x / 2.0f, y * 1.0f, 0.4f, 1.0f));
  Raster copy(3, 2, param.format);
  ASSERT_TRUE(copy.LoadRawBytes(source.RawBytes()));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(copy.GetPixel(x, y), source.GetPixel(x, y));
}

// 0.2 * 255 is 51, and 0.5 * 255 is 127.5, stored as 128. RGB24 has no alpha byte and stores three
// bytes.
INSTANTIATE_TEST_SUITE_P(
    AllFormats, RasterFormatTest,
    ::testing::Values(FormatCase{PixelFormat::RGB24, {255, 0, 51}},
                      FormatCase{PixelFormat::RGBA32, {255, 0, 51, 128}},
                      FormatCase{PixelFormat::ARGB32, {128, 255, 0, 51}}));

TEST(RasterTest, ChannelsReadBackAsByteOver255) {
  Raster raster(1, 1, PixelFormat::RGBA32);
  raster.SetPixel(0, 0, Color(0.5f, 0.25f, 1.0f, 0.0f));
  const Color c = raster.GetPixel(0, 0);
  EXPECT_EQ(c.r, 128.0f / 255.0f);
  // 0.25 * 255 is 63.75, which rounds to 64, so the value read back is slightly above the one
  // written.
  EXPECT_EQ(c.g, 64.0f / 255.0f);
  EXPECT_EQ(c.b, 1.0f);
  EXPECT_EQ(c.a, 0.0f);
}

TEST(RasterTest, Rgb24ReadsOpaque) {
  Raster raster(1, 1, PixelFormat::RGB24);
  // The alpha of 0 has nowhere to go in this format, so reading gives 1.
  raster.SetPixel(0, 0, Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(raster.GetPixel(0, 0).a, 1.0f);
}

TEST(RasterTest, RowZeroComesFirstInRawBytes) {
  Raster raster(2, 2, PixelFormat::RGB24);
  raster.SetPixel(0, 0, Color::White());
  const auto bytes = raster.RawBytes();
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[2 * 3], 0);  // (0, 1) starts the second row
}

TEST(RasterTest, OutOfRangeAccessIsHarmless) {
  Raster raster(2, 2);
  // Both writes miss a 2 by 2 raster, one left of column 0 and one right of column 1. They must be
  // dropped, not wrapped into a neighbouring row.
  raster.SetPixel(-1, 0, Color::White());
  raster.SetPixel(2, 1, Color::White());
  EXPECT_EQ(raster.GetPixel(5, 5), Color::Clear());
  for (uint8_t b : raster.RawBytes()) EXPECT_EQ(b, 0);
}

TEST(RasterTest, LoadRejectsWrongLength) {
  Raster raster(2, 2, PixelFormat::RGBA32);
  // The raster needs 2 * 2 * 4 = 16 bytes. The filler 7 would show in byte 0 if a refused load had
  // copied part of the data.
  std::vector<uint8_t> tooShort(15, 7);
  EXPECT_FALSE(raster.LoadRawBytes(tooShort));
  EXPECT_EQ(raster.RawBytes()[0], 0);
}

TEST(RasterTest, ApplyCountsEachCommitAndMovesTheVersion) {
  Raster raster(4, 4);
  const auto v0 = raster.version();
  // Ten writes fill rows 0 and 1 and half of row 2. The version must not move until Apply, as
  // drawing code can use it to tell whether a texture is out of date.
  for (int i = 0; i < 10; ++i) raster.SetPixel(i % 4, i / 4, Color::Black());
  EXPECT_EQ(raster.applyCount(), 0);
  EXPECT_EQ(raster.version(), v0) << "pixel writes alone are not pushed";
  raster.Apply();
  EXPECT_EQ(raster.applyCount(), 1);
  EXPECT_NE(raster.version(), v0);
}

TEST(RasterTest, ResizeClearsAndReleaseEmpties) {
  Raster raster(2, 2, PixelFormat::ARGB32);
  raster.Fill(Color::White());
  raster.Resize(3, 1);
  EXPECT_EQ(raster.width(), 3);
  EXPECT_EQ(raster.height(), 1);
  // 3 * 1 pixels at 4 bytes each; the white fill from the old size must be gone too.
  EXPECT_EQ(raster.RawBytes().size(), 12u);
  EXPECT_EQ(raster.GetPixel(0, 0), Color::Clear());
  raster.Release();
  EXPECT_TRUE(raster.released());
  EXPECT_EQ(raster.RawBytes().size(), 0u);
}

TEST(RasterTest, CopyFromConvertsFormats) {
  Raster source(2, 1, PixelFormat::ARGB32);
  source.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 1.0f));
  source.SetPixel(1, 0, Color(0.0f, 0.0f, 1.0f, 0.2f));
  Raster target(2, 1, PixelFormat::RGBA32);
  // Copying the raw bytes would put alpha where red belongs, so the channels have to be reordered
  // between ARGB and RGBA.
  target.CopyFrom(source);
  EXPECT_EQ(target.GetPixel(0, 0), source.GetPixel(0, 0));
  EXPECT_EQ(target.GetPixel(1, 0), source.GetPixel(1, 0));
}

TEST(RasterTest, PointFilteringByDefault) {
  EXPECT_EQ(Raster(1, 1).filterMode(), FilterMode::Point);
}

TEST(ColorTest, EqualityUsesTheSquaredDifferenceBound) {
  const Color base(0.5f, 0.5f, 0.5f, 1.0f);
  Color near = base;
  near.r += 9.0e-6f;  // squared: 8.1e-11, below the bound
  Color far = base;
  // The two offsets sit closely on either side of the bound, which is compared with the squared
  // difference, so no square root is involved.
  far.r += 1.1e-5f;  // squared: 1.21e-10, above
  EXPECT_TRUE(ApproximatelyEqual(base, near));
  EXPECT_FALSE(ApproximatelyEqual(base, far));
}

TEST(ColorTest, ChannelToByteClampsAndRounds) {
  EXPECT_EQ(ChannelToByte(-0.5f), 0);
  EXPECT_EQ(ChannelToByte(2.0f), 255);
  EXPECT_EQ(ChannelToByte(0.5f), 128);  // 127.5 rounds to even
  // A byte turned into a channel value and back must not drift, or repeated reading and writing
  // would change pixels.
  EXPECT_EQ(ChannelToByte(ByteToChannel(77)), 77);
}

}  // namespace
}  // namespace velmora
