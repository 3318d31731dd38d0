/*
 * Checks AnalyzePicture against a second analysis written for plainness, then against small
 * pictures whose result can be worked out by hand. ExpectSameAsReference runs both on one picture
 * and compares palette, counts, codes and grey layer, so a faster search has to keep the exact
 * output, palette order included. The pictures for it come from RandomPicture and from a sweep
 * along the black and white thresholds. In the code matrix a paintable pixel holds its palette
 * entry plus one, black is -1, white -2 and transparent -3.
 */
#include "puzzle/picture_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "puzzle/color_reduction.h"
#include "puzzle/palette_index.h"

namespace velmora {
namespace {

using ColorReduction::PixelKind;

// The analysis written the plain way: pixel colours read one by one and the
// palette searched from its first entry for every paintable pixel.
struct Reference {
  std::vector<Color> colors;
  // Runs parallel to colors: counts[i] is the number of pixels of colors[i].
  std::vector<int32_t> counts;
  NumberMatrix codes;
  std::vector<Color> grey;  // row-major, like Raster::GetPixels
};

// The column loop has to be the outer one, because an entry's number is the order in which its
// colour first appears. The search costs pixels times colours, which suits small test pictures.
Reference AnalyzeLinearly(const Raster& source, float factor) {
  Reference out;
  const int w = source.width(), h = source.height();
  out.grey.assign(static_cast<std::size_t>(w) * h, Color::Clear());
  for (int x = 0; x < w; ++x) {
    // A column of h zeros. No pixel keeps the 0, since each kind in the switch sets a code and
    // paintable codes start at 1.
    out.codes.emplace_back(h, 0);
    for (int y = 0; y < h; ++y) {
      const Color pixel = source.GetPixel(x, y);
      Color shown;
      int32_t code = 0;
      switch (ColorReduction::Classify(pixel)) {
        case PixelKind::Paintable: {
          shown = ColorReduction::ReduceColor(pixel, factor);
          // A negative result means the colour is new. A NaN colour equals nothing, so it lands
          // here for each of its pixels and adds an entry every time.
          int32_t entry = FindFirstEqualColorLinear(out.colors, shown);
          if (entry < 0) {
            entry = static_cast<int32_t>(out.colors.size());
            out.colors.push_back(shown);
            out.counts.push_back(0);
          }
          ++out.counts[entry];
          code = entry + 1;
          break;
        }
        case PixelKind::Transparent:
          code = -3, shown = Color::Clear();
          break;
        case PixelKind::White:
          code = -2, shown = Color::White();
          break;
        case PixelKind::Black:
          code = -1, shown = Color::Black();
          break;
      }
      out.codes[x][y] = code;
      // The grey layer is indexed row by row although the walk and the codes go column by column.
      out.grey[static_cast<std::size_t>(y) * w + x] = shown;
    }
  }
  return out;
}

// Compares bytes because == would call two NaN colours different and would not tell 0.0 from -0.0.
// This relies on Color having no padding.
bool SameBits(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameAsReference(const Raster& source, float factor, const std::string& what) {
  const Reference expected = AnalyzeLinearly(source, factor);
  Raster grey(source.width(), source.height(), PixelFormat::ARGB32);
  const PictureAnalysis actual = AnalyzePicture(source, factor, &grey);
  // Has to be an ASSERT, as the loop below indexes both palettes by the expected size. It leaves
  // this helper only, so a caller that wants to stop must ask for the failure itself.
  ASSERT_EQ(actual.colors.size(), expected.colors.size()) << what;
  for (std::size_t i = 0; i < expected.colors.size(); ++i) {
    EXPECT_TRUE(SameBits(actual.colors[i]->color, expected.colors[i])) << what << " entry " << i;
    EXPECT_EQ(actual.colors[i]->count, expected.counts[i]) << what << " entry " << i;
    EXPECT_EQ(actual.colors[i]->index, static_cast<int32_t>(i)) << what;
  }
  ASSERT_EQ(actual.numberMatrix, expected.codes) << what;
  // The expected layer goes through a raster of the same format and size, so both sides are
  // rounded to bytes alike and the raw bytes can be compared over their whole length.
  Raster expectedGrey(source.width(), source.height(), PixelFormat::ARGB32);
  expectedGrey.SetPixels(expected.grey);
  EXPECT_TRUE(
      std::equal(grey.RawBytes().begin(), grey.RawBytes().end(), expectedGrey.RawBytes().begin()))
      << what << ": grey layer";
}

// Pictures of a few kinds: smooth photo-like gradients with noise, a small
// set of repeated colours, and bytes anywhere (alpha near its threshold too).
Raster RandomPicture(std::mt19937& rng, int kind, PixelFormat format) {
  std::uniform_int_distribution<int> size(1, 40);
  const int w = size(rng), h = size(rng);
  Raster raster(w, h, format);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> noise(-12, 12);
  std::vector<Color> few;
  for (int i = 0; i < 6; ++i)
    few.emplace_back(ByteToChannel(byte(rng)), ByteToChannel(byte(rng)), ByteToChannel(byte(rng)),
                     ByteToChannel(byte(rng)));
  // Noise can push a value past either end, and the bare cast would wrap it: -5 would turn into
  // byte 251 instead of 0.
  auto clampByte = [](int v) {
    return ByteToChannel(static_cast<unsigned char>(std::clamp(v, 0, 255)));
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Kind 0 is an opaque gradient, kind 1 draws from the six colours, so entries repeat often,
      // and any other kind has random channels. There alpha is 127 plus ten times the noise, from
      // 7 to 247 in tens: noise 0 gives 127, still transparent, and noise 1 gives 137, already
      // visible.
      Color c;
      if (kind == 0)
        c = Color(clampByte(x * 255 / w + noise(rng)), clampByte(y * 255 / h + noise(rng)),
                  clampByte((x + y) * 128 / (w + h) + noise(rng)), 1.0f);
      else if (kind == 1)
        c = few[std::uniform_int_distribution<std::size_t>(0, few.size() - 1)(rng)];
      else
        c = Color(ByteToChannel(byte(rng)), ByteToChannel(byte(rng)), ByteToChannel(byte(rng)),
                  clampByte(127 + noise(rng) * 10));
      raster.SetPixel(x, y, c);
    }
  return raster;
}

TEST(PictureAnalysisTest, MatchesTheLinearPaletteSearchOnRandomPictures) {
  // A fixed seed makes a failure repeatable with the same toolchain. The distributions may give
  // other pictures with another standard library.
  std::mt19937 rng(20240611);
  // The range is wide on purpose: below 1, with a fraction, and from 256 up, where there are more
  // steps than byte values.
  const float factors[] = {8.0f,   3.0f,   2.5f,   1.0f,    0.7f, 16.0f,
                           100.0f, 255.0f, 256.0f, 1000.0f, 1e6f};
  const PixelFormat formats[] = {PixelFormat::RGBA32, PixelFormat::ARGB32, PixelFormat::RGB24};
  int pictures = 0;
  for (float factor : factors)
    for (int kind = 0; kind < 3; ++kind)
      for (PixelFormat format : formats)
        for (int n = 0; n < 4; ++n, ++pictures) {
          const Raster picture = RandomPicture(rng, kind, format);
          ExpectSameAsReference(picture, factor,
                                "factor " + std::to_string(factor) + " kind " +
                                    std::to_string(kind) + " picture " + std::to_string(pictures));
          if (::testing::Test::HasFailure()) return;
        }
}

// Opaque pixels whose channel bytes add up to just inside and just outside
// the paintable band (sums 0 to 12 and 753 to 765), spread over the three
// channels every way, and the same at alpha 254 and 128.
TEST(PictureAnalysisTest, MatchesTheLinearSearchAtTheEdgesOfThePaintableBand) {
  // At full alpha a sum of 6 is black and 9 paintable, 756 is paintable and 761 white, so both
  // runs of sums cross a threshold. The loop jumps from 12 straight to 753. The lower limits of r
  // and g keep the remainder within a byte: for sum 753, r starts at 243, which leaves 255 for g
  // and 255 for blue.
  std::vector<std::array<int, 4>> pixels;
  for (const int alpha : {255, 254, 128})
    for (int sum = 0; sum <= 765; sum = sum == 12 ? 753 : sum + 1)
      for (int r = std::max(0, sum - 510); r <= std::min(255, sum); r += 3)
        for (int g = std::max(0, sum - r - 255); g <= std::min(255, sum - r); g += 5)
          pixels.push_back({r, g, sum - r - g, alpha});
  // Rounded up so that the square holds all pixels. Cells left over keep the raster's initial
  // content, which both analyses read alike.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pixels.size()))));
  for (const PixelFormat format : {PixelFormat::RGBA32, PixelFormat::ARGB32, PixelFormat::RGB24}) {
    Raster picture(side, side, format);
    auto channel = [](int byte) { return ByteToChannel(static_cast<unsigned char>(byte)); };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const auto& p = pixels[i];
      picture.SetPixel(static_cast<int>(i) % side, static_cast<int>(i) / side,
                       Color(channel(p[0]), channel(p[1]), channel(p[2]), channel(p[3])));
    }
    for (const float factor : {8.0f, 255.0f})
      ExpectSameAsReference(picture, factor, "band edges, factor " + std::to_string(factor));
  }
}

TEST(PictureAnalysisTest, MatchesTheLinearSearchEvenForFactorsOutsideTheirRange) {
  // Not a valid setting, but the analysis still does what the plain search
  // does: a NaN colour equals nothing, so each such pixel is its own entry.
  std::mt19937 rng(7);
  for (float factor : {0.0f, -3.0f, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()}) {
    // Kind 1 repeats its colours, so a search that matched NaN colours by their bits would merge
    // entries the linear search keeps apart.
    const Raster picture = RandomPicture(rng, 1, PixelFormat::RGBA32);
    ExpectSameAsReference(picture, factor, "factor " + std::to_string(factor));
  }
}

TEST(PictureAnalysisTest, ColoursThatReduceAlikeShareOneEntry) {
  // Bytes 16 and 1 both reduce to 0 with 8 steps, 48 and 80 to 0.25.
  Raster picture(2, 2, PixelFormat::RGBA32);
  picture.SetPixel(0, 0, Color(ByteToChannel(48), ByteToChannel(16), 0.5f, 1.0f));
  picture.SetPixel(0, 1, Color(ByteToChannel(80), ByteToChannel(1), 0.5f, 1.0f));
  picture.SetPixel(1, 0, Color(ByteToChannel(80), ByteToChannel(16), 0.5f, 1.0f));
  picture.SetPixel(1, 1, Color(0.5f, 0.5f, 0.5f, 1.0f));
  const PictureAnalysis a = AnalyzePicture(picture, 8.0f, nullptr);
  ASSERT_EQ(a.colors.size(), 2u);
  EXPECT_EQ(a.colors[0]->color, Color(0.25f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(a.colors[0]->count, 3);
  EXPECT_EQ(a.colors[1]->count, 1);
  EXPECT_EQ(a.numberMatrix, (NumberMatrix{{1, 1}, {1, 2}}));
}

TEST(PictureAnalysisTest, PaletteOrderIsColumnsFromTheLeftEachFromTheBottom) {
  // Distinct colours; column-major first appearance: (0,0) (0,1) (1,0) (1,1).
  Raster picture(2, 2, PixelFormat::RGBA32);
  const Color a(0.25f, 0.25f, 0.25f), b(0.5f, 0.25f, 0.25f), c(0.25f, 0.5f, 0.25f);
  picture.SetPixel(0, 0, b);
  picture.SetPixel(1, 0, a);
  picture.SetPixel(0, 1, c);
  picture.SetPixel(1, 1, b);
  const PictureAnalysis result = AnalyzePicture(picture, 8.0f, nullptr);
  ASSERT_EQ(result.colors.size(), 3u);
  EXPECT_EQ(result.colors[0]->color, ColorReduction::ReduceColor(b, 8.0f));
  EXPECT_EQ(result.colors[1]->color, ColorReduction::ReduceColor(c, 8.0f));
  EXPECT_EQ(result.colors[2]->color, ColorReduction::ReduceColor(a, 8.0f));
  // b is entry 1, c is 2 and a is 3. Walking row by row would meet a before c and give {{1, 3},
  // {2, 1}}.
  EXPECT_EQ(result.numberMatrix, (NumberMatrix{{1, 2}, {3, 1}}));
}

TEST(PictureAnalysisTest, CodesGoBeyond255) {
  // 300 distinct reduced colours along one column, each twice.
  const int distinct = 300;
  Raster picture(2, distinct, PixelFormat::RGBA32);
  for (int i = 0; i < distinct; ++i) {
    // The channels are the base 7 digits of i, shifted to 1/8 up to 7/8. That gives 343 distinct
    // colours, enough for 300, and none is black or white. For i = 299 the digits are 5, 0 and 6,
    // so the colour is 6/8, 1/8, 7/8.
    const Color c((1 + i % 7) / 8.0f, (1 + (i / 7) % 7) / 8.0f, (1 + i / 49) / 8.0f, 1.0f);
    picture.SetPixel(0, i, c);
    picture.SetPixel(1, i, c);
  }
  const PictureAnalysis a = AnalyzePicture(picture, 8.0f, nullptr);
  ASSERT_EQ(a.colors.size(), static_cast<std::size_t>(distinct));
  for (int i = 0; i < distinct; ++i) {
    EXPECT_EQ(a.numberMatrix[0][i], i + 1) << "first pixel of entry " << i;
    EXPECT_EQ(a.numberMatrix[1][i], i + 1) << "later pixel of entry " << i;
    EXPECT_EQ(a.colors[i]->count, 2);
  }
  // Entry 255 has code 256, which would wrap to 0 in a byte.
  EXPECT_EQ(a.numberMatrix[0][255], 256);
}

TEST(PictureAnalysisTest, SpecialPixelsOnlyGiveAnEmptyPalette) {
  Raster picture(3, 1, PixelFormat::RGBA32);
  picture.SetPixel(0, 0, Color::Black());
  picture.SetPixel(1, 0, Color::White());
  picture.SetPixel(2, 0, Color(0.5f, 0.5f, 0.5f, ByteToChannel(127)));
  Raster grey(3, 1, PixelFormat::ARGB32);
  // Filled with a visible grey first, so the clear pixel passes only if the analysis really writes
  // it.
  grey.Fill(Color(0.3f, 0.3f, 0.3f, 0.3f));
  const PictureAnalysis a = AnalyzePicture(picture, 8.0f, &grey);
  EXPECT_TRUE(a.colors.empty());
  EXPECT_EQ(a.numberMatrix, (NumberMatrix{{-1}, {-2}, {-3}}));
  EXPECT_EQ(grey.GetPixel(0, 0), Color::Black());
  EXPECT_EQ(grey.GetPixel(1, 0), Color::White());
  EXPECT_EQ(grey.GetPixel(2, 0), Color::Clear());
}

TEST(PictureAnalysisTest, HalfTransparentWhiteIsAnOpaqueWhiteEntry) {
  Raster picture(1, 2, PixelFormat::RGBA32);
  picture.SetPixel(0, 0, Color(1.0f, 1.0f, 1.0f, 0.6f));
  picture.SetPixel(0, 1, Color::White());
  const PictureAnalysis a = AnalyzePicture(picture, 8.0f, nullptr);
  ASSERT_EQ(a.colors.size(), 1u);
  // The first pixel has brightness 0.6, so it is paintable and reduces to opaque white. The second
  // has the same final colour but code -2, so codes must come from the source pixel and not from
  // the reduced colour.
  EXPECT_EQ(a.colors[0]->color, Color::White());
  EXPECT_EQ(a.numberMatrix, (NumberMatrix{{1, -2}}));
}

TEST(PictureAnalysisTest, OnePixelAndEmptyPictures) {
  Raster one(1, 1, PixelFormat::RGB24);
  one.SetPixel(0, 0, Color(0.5f, 0.25f, 0.75f, 1.0f));
  const PictureAnalysis a = AnalyzePicture(one, 8.0f, nullptr);
  ASSERT_EQ(a.numberMatrix.size(), 1u);
  EXPECT_EQ(a.numberMatrix[0], std::vector<int32_t>{1});

  // No width means no columns, so the matrix itself is empty and numberMatrix[0] must not be read.
  const PictureAnalysis none = AnalyzePicture(Raster(0, 0), 8.0f, nullptr);
  EXPECT_TRUE(none.colors.empty());
  EXPECT_TRUE(none.numberMatrix.empty());
}

}  // namespace
}  // namespace velmora
