/*
 * Runs small made-up pictures through QuantisePalette and CollectPalette, then checks the palette,
 * the index of each pixel and the picture rebuilt from the two. Flat pictures must come back
 * unchanged, while gradients put the colour cap, the error, repeatability and the snapping to
 * levels under pressure. Tests that care only which colours survive compare them as sets; those
 * that read indices or counts also depend on the palette's order.
 */
#include "pixelart/palette_quantiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "fixtures.h"
#include "pixelart/colour_error.h"

namespace velmora::pixelart {
namespace {

using fixtures::Opaque;

// The defaults drop colours on at most 3 pixels and leave the palette off any level steps, which
// the exact comparisons below rely on. The lookalike distance keeps the value QuantiseOptions
// gives it, so a test that wants that merge sets it itself.
QuantiseOptions Colours(int colours, int speckleMaxPixels = 3, float paletteLevels = 0.0f) {
  QuantiseOptions options;
  options.colours = colours;
  options.speckleMaxPixels = speckleMaxPixels;
  options.paletteLevels = paletteLevels;
  return options;
}

// Packs each colour into 24 bits without its alpha, so order and repeats vanish: a palette can be
// compared with a whole picture's pixels.
std::set<uint32_t> ColourSet(const std::vector<Rgba8>& colours) {
  std::set<uint32_t> set;
  for (const Rgba8 c : colours) set.insert((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
  return set;
}

struct FlatCase {
  const char* name;
  PixelImage image;
  // The cap handed to the quantiser, not the number of colours in the image: "close greys" holds 3
  // under a cap of 8.
  int colours;
};

class FlatColoursTest : public ::testing::TestWithParam<FlatCase> {};

// Each fixture colour must fit under the cap and cover more than 3 pixels, or the speckle merge
// would remove it; the tightest, "sixteen", gives each colour one column of 16.
TEST_P(FlatColoursTest, SurviveExactly) {
  const FlatCase& c = GetParam();
  const PalettePicture picture = QuantisePalette(c.image, Colours(c.colours));
  EXPECT_EQ(picture.ToImage().pixels, c.image.pixels);
  EXPECT_EQ(ColourSet(picture.palette), ColourSet(c.image.pixels));
}

PixelImage Stripes(int size, std::vector<Rgba8> colours) {
  PixelImage image(size, size);
  // Multiplying before dividing spreads the colours evenly: with size 12 and 3 colours, x = 3
  // gives 9 / 12 = 0 and x = 4 gives 12 / 12 = 1.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.at(x, y) = colours[static_cast<std::size_t>(x) * colours.size() / size];
  return image;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FlatColoursTest,
    ::testing::Values(
        FlatCase{"quadrants", fixtures::Quadrants(8, Opaque(200, 30, 40), Opaque(12, 180, 90), Opaque(1, 2, 3),
                                                  Opaque(250, 240, 230)),
                 4},
        // Near neighbours a cluster would blur together stay apart while they fit.
        FlatCase{"close greys", Stripes(12, {Opaque(120, 120, 120), Opaque(122, 121, 120), Opaque(124, 124, 126)}), 8},
        FlatCase{"one colour", PixelImage(5, 5, Opaque(245, 222, 179)), 16},
        FlatCase{"sixteen", Stripes(16, {Opaque(0, 0, 0), Opaque(255, 255, 255), Opaque(255, 0, 0), Opaque(0, 255, 0),
                                         Opaque(0, 0, 255), Opaque(255, 255, 0), Opaque(0, 255, 255),
                                         Opaque(255, 0, 255), Opaque(128, 0, 0), Opaque(0, 128, 0),
                                         Opaque(0, 0, 128), Opaque(128, 128, 0), Opaque(0, 128, 128),
                                         Opaque(128, 0, 128), Opaque(192, 192, 192), Opaque(64, 64, 64)}),
                 16}),
    [](const ::testing::TestParamInfo<FlatCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "close
      // greys" becomes "close_greys".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

class ColourCapTest : public ::testing::TestWithParam<int> {};

TEST_P(ColourCapTest, HoldsOnAPictureWithMoreColours) {
  const int cap = GetParam();
  const PixelImage image = fixtures::Gradient(48, 48);
  const PalettePicture picture = QuantisePalette(image, Colours(cap));
  EXPECT_LE(static_cast<int>(picture.palette.size()), cap);
  // Integer division makes this bound 0 for a cap of 1, where the count check below does not need
  // a second colour.
  EXPECT_GE(static_cast<int>(picture.palette.size()), cap / 2) << "the palette should use most of what it may";
  EXPECT_EQ(ColourSet(picture.palette).size(), picture.palette.size()) << "entries are pairwise different";
  // 3 is the default speckle limit, so a colour left on 3 pixels or fewer would mean the merge
  // missed it.
  for (const int count : picture.Counts()) EXPECT_GT(count, 3);
}

INSTANTIATE_TEST_SUITE_P(Caps, ColourCapTest, ::testing::Values(1, 2, 8, 12, 16, 24, 32, 48));

TEST(QuantisePalette, MoreColoursMeanASmallerError) {
  const PixelImage image = fixtures::Gradient(48, 48);
  const double eight = MeanDeltaE2000(image, QuantisePalette(image, Colours(8)).ToImage());
  const double thirtyTwo = MeanDeltaE2000(image, QuantisePalette(image, Colours(32)).ToImage());
  EXPECT_LT(thirtyTwo, eight);
  EXPECT_LT(thirtyTwo, 5.0);  // a full-gamut sweep: the hardest kind of photo
}

TEST(QuantisePalette, GivesTheSameResultEveryTime) {
  const PixelImage image = fixtures::Gradient(40, 40);
  const PalettePicture first = QuantisePalette(image, Colours(12));
  for (int run = 0; run < 3; ++run) {
    const PalettePicture again = QuantisePalette(image, Colours(12));
    // Palette and indices are compared apart, so a mere reordering of the entries fails too, even
    // if the picture looks the same.
    EXPECT_EQ(again.palette, first.palette);
    EXPECT_EQ(again.indices, first.indices);
  }
}

TEST(QuantisePalette, MergesSpecklesIntoTheNearestColour) {
  // A flat field of two colours, with 3 pixels of near-white and 1 pixel
  // of bright red scattered on it.
  PixelImage image = fixtures::Quadrants(10, Opaque(30, 60, 200), Opaque(30, 60, 200), Opaque(240, 240, 220),
                                         Opaque(240, 240, 220));
  // These three pixels do not touch: the limit counts a colour's pixels over the whole picture,
  // not the size of a patch. The cap of 16 is far above the 4 colours, so only the speckle limit
  // can remove any.
  image.at(1, 1) = Opaque(250, 250, 250);
  image.at(7, 2) = Opaque(250, 250, 250);
  image.at(3, 8) = Opaque(250, 250, 250);
  image.at(8, 8) = Opaque(250, 20, 20);
  const PalettePicture picture = QuantisePalette(image, Colours(16));
  EXPECT_EQ(ColourSet(picture.palette), ColourSet({Opaque(30, 60, 200), Opaque(240, 240, 220)}));
  const PixelImage out = picture.ToImage();
  EXPECT_EQ(out.at(1, 1), Opaque(240, 240, 220)) << "near-white joins the cream";
  EXPECT_EQ(out.at(8, 8), Opaque(240, 240, 220)) << "the red joins the nearer of the two";
  // Four pixels are not a speckle.
  image.at(5, 1) = Opaque(250, 250, 250);
  // Near-white now has 4 pixels and stays beside the blue and the cream; the single red pixel
  // still merges, which leaves 3.
  EXPECT_EQ(QuantisePalette(image, Colours(16)).palette.size(), 3u);
  // The merge can be switched off.
  EXPECT_EQ(QuantisePalette(image, Colours(16, 0)).palette.size(), 4u);
}

TEST(QuantisePalette, MergesLookalikeColoursIntoTheirMeanWhenAsked) {
  // Grass of two almost equal greens (the second a little less used) and a lake.
  PixelImage image(12, 12, Opaque(96, 160, 64));
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 5; ++y) image.at(x, y) = Opaque(98, 163, 66);
  // Four lake pixels, one more than the speckle limit, so the lake survives. Of the 144 pixels the
  // second green takes 60, which leaves 80 for the first.
  for (int x = 0; x < 4; ++x) image.at(x, 11) = Opaque(40, 80, 200);
  EXPECT_EQ(QuantisePalette(image, Colours(8)).palette.size(), 3u);
  QuantiseOptions options = Colours(8);
  options.minDeltaE2000 = 3.0f;
  const PalettePicture merged = QuantisePalette(image, options);
  ASSERT_EQ(merged.palette.size(), 2u);
  // 80 + 60 greens make 140, and the green has to be entry 0 for the checks below.
  EXPECT_EQ(merged.Counts(), (std::vector<int>{140, 4}));
  // The merged green is re-centred between the two, nearer the more used one.
  const Rgba8 green = merged.palette[0];
  EXPECT_GE(green.r, 96);
  EXPECT_LE(green.r, 98);
  EXPECT_GE(green.g, 160);
  // Weighted by use, the plain mean of the green channel is (80 * 160 + 60 * 163) / 140 = 161.3; a
  // bound of 162 rules out simply keeping the second green's 163.
  EXPECT_LE(green.g, 162);
  EXPECT_EQ(merged.palette[1], Opaque(40, 80, 200)) << "a colour of its own stays exact";
}

TEST(QuantisePalette, KeepsTransparentPixelsTransparent) {
  PixelImage image(6, 6, {0, 0, 0, 0});
  for (int x = 0; x < 6; ++x) image.at(x, 2) = Opaque(90, 10, 10);
  const PalettePicture picture = QuantisePalette(image, Colours(4));
  // The 30 see-through pixels take no palette entry, although their stored black differs from the
  // red.
  ASSERT_EQ(picture.palette.size(), 1u);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(picture.indices[static_cast<std::size_t>(y) * 6 + x], y == 2 ? 0 : PalettePicture::kTransparent);
}

TEST(QuantisePalette, SnapsThePaletteToLevelsWhenAsked) {
  const PixelImage image = fixtures::Gradient(32, 32);
  const PalettePicture picture = QuantisePalette(image, Colours(16, 3, 8.0f));
  // Without this an empty palette would pass, as the loops would check nothing.
  ASSERT_FALSE(picture.palette.empty());
  for (const Rgba8 c : picture.palette) {
    for (const uint8_t channel : {c.r, c.g, c.b}) {
      const float steps = channel / 255.0f * 8.0f;
      // A step rarely falls on a whole byte: 1/8 is 31.875, stored as 32, which reads 1.004 steps.
      // Rounding costs at most 0.5 / 255 * 8 = 0.016, while the next byte, 33, reads 1.035 and
      // fails.
      EXPECT_NEAR(steps, std::round(steps), 0.02f) << int{channel};
    }
  }
}

TEST(CollectPalette, ListsColoursInOrderOfFirstAppearance) {
  PixelImage image(4, 1);
  // The repeated 9 must reuse index 0, and the last pixel's colour must stay out of the palette
  // because its alpha is 0.
  image.pixels = {Opaque(9, 9, 9), Opaque(1, 1, 1), Opaque(9, 9, 9), {5, 5, 5, 0}};
  const PalettePicture picture = CollectPalette(image);
  EXPECT_EQ(picture.palette, (std::vector<Rgba8>{Opaque(9, 9, 9), Opaque(1, 1, 1)}));
  EXPECT_EQ(picture.indices, (std::vector<int32_t>{0, 1, 0, PalettePicture::kTransparent}));
}

}  // namespace
}  // namespace velmora::pixelart
