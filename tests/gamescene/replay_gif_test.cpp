// The time-lapse of a picture and its GIF, decoded back with giflib.
#include "gamescene/replay_gif.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "import/texture_scale.h"
#include "platform/core/gif_writer.h"
#include "support/gif_frames.h"

namespace velmora {
namespace {

using testing::DecodeGif;
using testing::DecodedGif;

// A 256-pixel GIF side is exactly four times this, so each picture pixel becomes a whole 4 x 4
// block and the pixel tests below can use plain integer positions.
constexpr int kSide = 64;

// A finished 64 x 64 preview: twelve colours in bands, a clear corner
// (a transparent pixel is never painted), and the record of its painting:
// every other pixel, from the top-right down, entry = band.
struct Painting {
  RasterPtr preview;
  PaintingRecord record;
  // Indexed by a painted pixel's colorIndex, so it needs one entry for each band used in the
  // record.
  std::vector<Color> shades;
};

// Red steps in thirds and green in halves, which keeps the twelve bands distinct: band 7 gives red
// 3/3 and green 1/2.
Color BandColor(int band) { return Color((band % 4) / 3.0f, (band / 4) / 2.0f, 0.5f, 1.0f); }

Painting MakePainting(int side = kSide) {
  Painting p;
  p.preview = Raster::Create(side, side, PixelFormat::RGBA32);
  for (int band = 0; band < 12; ++band) {
    const Color c = BandColor(band);
    const float m = (c.r + c.g + c.b) / 3.0f;
    // The unpainted look of a band is the mean of its channels at half opacity.
    p.shades.push_back(Color(m, m, m, 0.5f));
  }
  std::vector<PaintedPixel> pixels;
  for (int x = side - 1; x >= 0; --x)
    for (int y = side - 1; y >= 0; --y) {
      // The corner takes 36 pixels out of the record: a side of 8 leaves 28 steps, a side of 64
      // leaves 4060.
      if (x < 6 && y < 6) {
        p.preview->SetPixel(x, y, Color::Clear());
        continue;
      }
      // x + y is at most 2 * side - 2, so the band stays below 12: for side 64 the top-right pixel
      // gives 126 * 12 / 128 = 11.
      const int band = (x + y) * 12 / (2 * side);
      p.preview->SetPixel(x, y, BandColor(band));
      // The last field grows by one every ten pixels, so it never decreases along the record.
      pixels.push_back({x, y, band, static_cast<int64_t>(pixels.size() / 10)});
    }
  p.record = PaintingRecord(std::move(pixels));
  return p;
}

// A raster pixel (rows from the bottom) as the GIF shows it (rows from the
// top): clear stays clear, anything else over white.
std::array<uint8_t, 4> OverWhite(const Raster& raster, int x, int yFromTop) {
  const Color c = raster.GetPixel(x, raster.height() - 1 - yFromTop);
  if (c.a == 0.0f) return {0, 0, 0, 0};
  // Blends over white by alpha: a 0.5 grey at half opacity becomes 0.25 + 0.5 = 0.75, stored as
  // 191.
  auto mix = [&](float v) { return static_cast<uint8_t>(std::lround((v * c.a + (1.0f - c.a)) * 255.0f)); };
  return {mix(c.r), mix(c.g), mix(c.b), 255};
}

std::array<uint8_t, 4> At(const DecodedGif& gif, std::size_t frame, int x, int y) {
  const uint8_t* p = &gif.frames[frame][(static_cast<std::size_t>(y) * gif.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The bytes are promoted to int before the subtraction, so a negative difference is measured
// correctly. Alpha is held to the same tolerance.
bool Near(const std::array<uint8_t, 4>& a, const std::array<uint8_t, 4>& b, int tolerance = 1) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

TEST(TimeLapseTest, StartsGreyWhereItWasPaintedAndEndsAsThePreview) {
  const Painting p = MakePainting(8);
  const TimeLapse lapse(*p.preview, p.record, p.shades);
  ASSERT_EQ(lapse.steps(), p.record.size());
  RasterPtr canvas = Raster::Create(8, 8, PixelFormat::RGBA32);
  lapse.ShowStart(*canvas);
  const PaintedPixel first = p.record.pixels().front();
  const Color grey = canvas->GetPixel(first.x, first.y);
  const Color shade = p.shades[first.colorIndex];
  // The canvas stores 8 bits per channel, so a shade comes back only to within a step of 1/255.
  EXPECT_NEAR(grey.r, shade.r, 0.01f);
  EXPECT_NEAR(grey.a, 0.5f, 0.01f);
  EXPECT_EQ(canvas->GetPixel(0, 0), Color::Clear()) << "unpainted pixels show as in the preview";
  // The range is half open: steps 0 to 1 paint the first pixel only, and the second must still
  // differ from the preview.
  lapse.Paint(0, 1, *canvas);
  EXPECT_EQ(canvas->GetPixel(first.x, first.y), p.preview->GetPixel(first.x, first.y));
  const PaintedPixel second = p.record.pixels()[1];
  EXPECT_NE(canvas->GetPixel(second.x, second.y), p.preview->GetPixel(second.x, second.y));
  lapse.Paint(1, lapse.steps(), *canvas);
  EXPECT_TRUE(std::equal(canvas->RawBytes().begin(), canvas->RawBytes().end(), p.preview->RawBytes().begin()));
}

TEST(TimeLapseTest, LeavesOutRecordedPixelsThatDoNotFitThePicture) {
  const Painting p = MakePainting(8);
  // On an 8 x 8 picture with twelve shades, x = 8, y = -1 and entry 99 are each out of range. The
  // last record is valid and shares its position with the refused entry 99, so it must survive on
  // its own.
  const TimeLapse lapse(*p.preview, PaintingRecord({{8, 0, 0, 0}, {0, -1, 0, 0}, {7, 7, 99, 0}, {7, 7, 0, 0}}),
                        p.shades);
  EXPECT_EQ(lapse.order(), std::vector<uint32_t>{7 * 8 + 7});
}

TEST(ReplayGifTest, SixtyFramesFromGreyToTheFinishedPictureAt256) {
  const Painting p = MakePainting();
  const TimeLapse lapse(*p.preview, p.record, p.shades);
  const std::vector<uint8_t> bytes = ReplayGif::Encode(lapse);
  EXPECT_LE(bytes.size(), 1024u * 1024u);

  const DecodedGif gif = DecodeGif(bytes);
  ASSERT_EQ(gif.error, "");
  ASSERT_EQ(gif.width, 256);
  ASSERT_EQ(gif.height, 256);
  ASSERT_EQ(gif.frames.size(), 60u);
  EXPECT_TRUE(gif.loops);
  EXPECT_EQ(gif.delays.front(), ReplayGif::Options{}.frameDelay);
  EXPECT_EQ(gif.delays.back(), ReplayGif::Options{}.lastFrameDelay);

  // The last frame is the picture the Save button keeps: the preview point
  // resized to 256 x 256.
  RasterPtr saved = Raster::Create(kSide, kSide, PixelFormat::RGBA32);
  // Point resizes the raster in place, so it works on a copy and the preview keeps its 64 x 64
  // size.
  saved->LoadRawBytes(p.preview->RawBytes());
  TextureScale::Point(*saved, 256, 256);
  int differences = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) differences += At(gif, 59, x, y) != OverWhite(*saved, x, y);
  EXPECT_EQ(differences, 0);

  // The first frame has every painted pixel in its grey over white.
  RasterPtr start = Raster::Create(kSide, kSide, PixelFormat::RGBA32);
  lapse.ShowStart(*start);
  TextureScale::Point(*start, 256, 256);
  differences = 0;
  // Half-transparent greys are blended over white here, so one level of rounding is allowed, while
  // the last frame above must match exactly.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) differences += !Near(At(gif, 0, x, y), OverWhite(*start, x, y));
  EXPECT_EQ(differences, 0);

  // Half way, the first half of the painting is in colour, the rest grey.
  const std::size_t shown = lapse.steps() * 30 / 59;
  auto gifPixelOf = [](const PaintedPixel& px) {  // one pixel inside its 4 x 4 block, rows from the top
    return std::pair{px.x * 4 + 1, (kSide - 1 - px.y) * 4 + 1};
  };
  // The first and last step of each half are checked: 0 and 2063 in colour, 2064 and 4059 still
  // grey. Record positions serve as step numbers because every recorded pixel fits the picture.
  for (const std::size_t step : {std::size_t{0}, shown - 1, shown, lapse.steps() - 1}) {
    const PaintedPixel& px = p.record.pixels()[step];
    const auto [gx, gy] = gifPixelOf(px);
    const auto expected = step < shown ? OverWhite(*saved, gx, gy) : OverWhite(*start, gx, gy);
    EXPECT_TRUE(Near(At(gif, 30, gx, gy), expected)) << "step " << step;
  }
}

TEST(ReplayGifTest, APictureOfManyColoursIsReducedToOneTable) {
  // 64 x 64 pixels of 4096 colours: more than a GIF table holds.
  Painting p;
  p.preview = Raster::Create(kSide, kSide, PixelFormat::RGBA32);
  std::vector<PaintedPixel> pixels;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      p.preview->SetPixel(x, y, Color(x / 63.0f, y / 63.0f, ((x * y) % 64) / 63.0f, 1.0f));
      pixels.push_back({x, y, 0, 0});
    }
  p.shades = {Color(0.5f, 0.5f, 0.5f, 0.5f)};
  const DecodedGif gif = DecodeGif(ReplayGif::Encode(TimeLapse(*p.preview, PaintingRecord(pixels), p.shades)));
  ASSERT_EQ(gif.error, "");
  ASSERT_EQ(gif.frames.size(), 60u);
  // Colours come out near their own: a median cut of 4096 colours into 128.
  long error = 0;
  for (int y = 0; y < 256; y += 4)
    for (int x = 0; x < 256; x += 4) {
      const Color c = p.preview->GetPixel(x / 4, kSide - 1 - y / 4);
      const auto shown = At(gif, 59, x, y);
      // One sample per 4 x 4 block gives 64 * 64 samples of three channels, the divisor of the
      // mean below.
      error += std::abs(shown[0] - std::lround(c.r * 255)) + std::abs(shown[1] - std::lround(c.g * 255)) +
               std::abs(shown[2] - std::lround(c.b * 255));
    }
  EXPECT_LT(error / (64 * 64 * 3), 16) << "mean error per channel";
}

TEST(ReplayGifTest, AnEmptyTimeLapseHasNoGif) {
  EXPECT_THROW(ReplayGif::Encode(TimeLapse()), std::invalid_argument);
}

TEST(GifWriterTest, KeepsTheFrameCountAndRefusesWhatAGifCannotShow) {
  GifWriter gif(2, 1, {{255, 0, 0}, {0, 0, 255}});
  // The clear index follows the colour table, so two colours at 0 and 1 put it at 2.
  const uint8_t clear = gif.clearIndex();
  EXPECT_EQ(clear, 2);
  const std::vector<uint8_t> first = {0, clear};
  gif.AddFrame(first, 10);
  gif.AddFrame(first, 10);  // nothing changed: still a frame
  // The first pixel already shows colour 0, and a shown pixel may not become clear again.
  EXPECT_THROW(gif.AddFrame(std::vector<uint8_t>{clear, clear}, 10), std::invalid_argument) << "turns clear";
  EXPECT_THROW(gif.AddFrame(std::vector<uint8_t>{0}, 10), std::invalid_argument) << "wrong size";
  EXPECT_THROW(gif.AddFrame(std::vector<uint8_t>{7, 0}, 10), std::invalid_argument) << "no such colour";
  // The opposite change, from clear to a colour, is accepted. Three decoded frames then show that
  // the refused calls added nothing.
  gif.AddFrame(std::vector<uint8_t>{1, 0}, 20);
  const DecodedGif decoded = DecodeGif(gif.Finish());
  ASSERT_EQ(decoded.frames.size(), 3u);
  EXPECT_EQ(At(decoded, 0, 0, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(decoded, 0, 1, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(At(decoded, 2, 0, 0), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(At(decoded, 2, 1, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(decoded.delays, (std::vector<int>{10, 10, 20}));
  // Indices are single bytes, so 256 colours would leave no value for the clear index.
  EXPECT_THROW(GifWriter(1, 1, std::vector<GifWriter::Rgb>(256)), std::invalid_argument);
}

}  // namespace
}  // namespace velmora
