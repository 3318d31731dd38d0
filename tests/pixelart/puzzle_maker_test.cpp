// The puzzle maker over small fixtures: flat colours survive exactly, the
// colour count is kept where the picture holds that many colours, no two
// palette colours look alike, lone cells join a neighbour only where that
// is cheap, photos keep every colour paintable, and the same picture always
// makes the same puzzle. Beside it, the plain k-means it is measured by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "kmeans_baseline.h"
#include "pixelart/colour_error.h"
#include "pixelart/colour_space.h"
#include "pixelart/convert.h"
#include "pixelart/levels.h"
#include "pixelart/paintable.h"
#include "pixelart/single_cell_islands.h"

namespace velmora::pixelart {
namespace {

using fixtures::Opaque;

constexpr float kLattice = 32.0f;  // the game's colour steps

// A byte on the 1/32 lattice.
uint8_t Step(int k) { return static_cast<uint8_t>(std::lround(k * 255.0 / 32.0)); }
Rgba8 OnLattice(int r, int g, int b) { return Opaque(Step(r), Step(g), Step(b)); }

// A photo-like picture: smooth hues and shades with grain in blocks of
// `block` pixels (texture about the size of a cell when a cell is that
// wide), every cell a different colour. Made by a fixed generator, the same
// on every run.
PixelImage PhotoLike(int size, int block = 4) {
  PixelImage image(size, size);
  const auto grain = [block](int x, int y) {
    uint32_t h = static_cast<uint32_t>(x / block) * 73856093u ^ static_cast<uint32_t>(y / block) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>((h >> 24) % 41) - 20.0;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      const double g = grain(x, y);
      const auto channel = [](double value) { return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0)); };
      image.at(x, y) = Opaque(channel(128 + 110 * std::sin(6.0 * u + 1.0) * (1.0 - v) + g),
                              channel(120 + 100 * std::cos(4.0 * v + 2.0 * u) + g),
                              channel(60 + 180 * v * u + 40 * std::sin(9.0 * u) + 0.5 * g));
    }
  return image;
}

ConvertOptions Photo(int grid, int colours) { return PhotoOptions(grid, colours, kLattice); }

// Drawings: separation 5, no colour moved off the game's black and white.
ConvertOptions Drawing(int grid, int colours) {
  ConvertOptions options = PhotoOptions(grid, colours, kLattice);
  options.minDeltaE2000 = 5.0f;
  options.keepPaintable = false;
  options.alpha = {.useAlpha = true, .threshold = 0.4f};
  return options;
}

std::vector<uint32_t> Sorted(std::vector<Rgba8> colours) {
  std::vector<uint32_t> keys;
  for (const Rgba8 c : colours) keys.push_back((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
  std::sort(keys.begin(), keys.end());
  return keys;
}

struct FlatCase {
  std::string name;
  PixelImage image;
  std::vector<Rgba8> colours;
};

void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

class MakerFlatColoursTest : public ::testing::TestWithParam<FlatCase> {};

TEST_P(MakerFlatColoursTest, SurviveExactlyAtEveryGridThatDividesThem) {
  const FlatCase& c = GetParam();
  for (const int grid : {8, 16, 32}) {
    SCOPED_TRACE(grid);
    const Conversion made = Convert(c.image, Photo(grid, 16));
    EXPECT_EQ(Sorted(made.picture.palette), Sorted(c.colours));
    EXPECT_EQ(made.report.colours, static_cast<int>(c.colours.size()));
    EXPECT_NEAR(made.report.meanDeltaE, 0.0, 1e-9);
    EXPECT_EQ(made.report.islands.islands, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MakerFlatColoursTest,
    ::testing::Values(
        FlatCase{"two", fixtures::Quadrants(32, OnLattice(4, 20, 28), OnLattice(4, 20, 28), OnLattice(30, 26, 8),
                                            OnLattice(30, 26, 8)),
                 {OnLattice(4, 20, 28), OnLattice(30, 26, 8)}},
        FlatCase{"four", fixtures::Quadrants(32, OnLattice(28, 4, 4), OnLattice(4, 24, 8), OnLattice(6, 8, 26),
                                             OnLattice(30, 30, 12)),
                 {OnLattice(28, 4, 4), OnLattice(4, 24, 8), OnLattice(6, 8, 26), OnLattice(30, 30, 12)}},
        FlatCase{"dark and light", fixtures::Quadrants(32, OnLattice(2, 2, 3), OnLattice(2, 2, 3), OnLattice(29, 29, 28),
                                                        OnLattice(16, 16, 16)),
                 {OnLattice(2, 2, 3), OnLattice(29, 29, 28), OnLattice(16, 16, 16)}}),
    [](const auto& info) {
      std::string name;
      for (const char ch : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

// The photo-like picture at a fraction of its brightness (a dim room, a
// night shot).
PixelImage Dimmed(PixelImage image, double brightness) {
  for (Rgba8& p : image.pixels)
    for (uint8_t* c : {&p.r, &p.g, &p.b}) *c = static_cast<uint8_t>(std::lround(*c * brightness));
  return image;
}

struct CountCase {
  int grid;
  int colours;
  double brightness = 1.0;
  int fewest = 0;  // the colours the puzzle keeps at least (0: all asked for, bar two)
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.grid << "/" << c.colours << " at " << c.brightness;
}

class MakerColourCountTest : public ::testing::TestWithParam<CountCase> {};
class MakerDimPhotoCountTest : public ::testing::TestWithParam<CountCase> {};

void ExpectCountApartAndTheSameEveryTime(const CountCase& c) {
  const auto [grid, colours, brightness, fewest] = c;
  const PixelImage photo = Dimmed(PhotoLike(192), brightness);
  const Conversion made = Convert(photo, Photo(grid, colours));
  // A picture of this many shades holds every asked-for colour, bar two
  // (a dark one, its goal).
  EXPECT_GE(made.report.colours, fewest > 0 ? fewest : colours - 2);
  EXPECT_LE(static_cast<int>(made.picture.palette.size()), colours);
  EXPECT_GE(made.report.closestPairDeltaE, 3.0);
  EXPECT_GE(ClosestPairDeltaE2000(made.picture), 3.0);
  for (const Rgba8 c : made.picture.palette) {
    EXPECT_TRUE(IsPaintable(c)) << int{c.r} << "," << int{c.g} << "," << int{c.b};
    for (const uint8_t channel : {c.r, c.g, c.b}) {
      // The game's own reduction keeps the channel as it is.
      const float reduced = ReduceLevelValue(channel / 255.0f, kLattice);
      EXPECT_EQ(std::lround(reduced * 255.0f), channel) << "on the game's colour steps";
    }
  }
  const Conversion again = Convert(photo, Photo(grid, colours));
  EXPECT_EQ(again.picture.palette, made.picture.palette);
  EXPECT_EQ(again.picture.indices, made.picture.indices);
}

TEST_P(MakerColourCountTest, KeepsTheCountApartAndIsTheSameEveryTime) { ExpectCountApartAndTheSameEveryTime(GetParam()); }

// Dark tones crowd together on the game's colour steps, so a dim photo
// holds fewer colours CIEDE2000 3 apart; it still gets about as many as
// asked for, and asking for more gives more.
TEST_P(MakerDimPhotoCountTest, KeepsTheCountApartAndIsTheSameEveryTime) { ExpectCountApartAndTheSameEveryTime(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Dim, MakerDimPhotoCountTest,
                         ::testing::Values(CountCase{32, 8, 0.12, 7}, CountCase{32, 16, 0.12, 14},
                                           CountCase{48, 24, 0.12, 16}, CountCase{64, 32, 0.12, 18},
                                           CountCase{64, 32, 0.35, 30}));

TEST_P(MakerColourCountTest, StaysCloseToAPlainKMeansWithFewerIslands) {
  const auto [grid, colours, brightness, fewest] = GetParam();
  const Conversion made = Convert(Dimmed(PhotoLike(grid * 4), brightness), Photo(grid, colours));
  const PalettePicture plain = baseline::KMeansLab(made.averaged, colours);
  const double plainError = MeanDeltaE2000(made.averaged, plain.ToImage());
  EXPECT_LE(made.report.meanDeltaE, 1.15 * plainError) << "k-means: " << plainError;
  EXPECT_LE(made.report.islands.islands, 0.8 * CountSingleCellIslands(plain).islands)
      << "k-means: " << CountSingleCellIslands(plain).islands;
  EXPECT_GE(CountSingleCellIslands(plain).islands, 8) << "a fixture with islands to merge";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MakerColourCountTest,
                         ::testing::Values(CountCase{32, 8}, CountCase{32, 16}, CountCase{48, 16}, CountCase{48, 24},
                                           CountCase{64, 24}, CountCase{64, 32}));

TEST(PuzzleMaker, DrawingsKeepTheirColoursFiveApart) {
  for (const int colours : {8, 16, 32}) {
    const Conversion made = Convert(PhotoLike(128), Drawing(32, colours));
    EXPECT_GE(made.report.closestPairDeltaE, 5.0) << colours;
  }
}

TEST(PuzzleMaker, LookalikeColoursMergeAndTheFreedColourGoesWhereTheErrorIsLargest) {
  // Left: two blues a player cannot tell apart (CIEDE2000 about 1); right:
  // a ramp from dark to light red that more colours would render better.
  PixelImage image(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      image.at(x, y) = x < 16 ? (y < 16 ? Opaque(40, 80, 200) : Opaque(42, 82, 203))
                              : Opaque(static_cast<uint8_t>(60 + y * 6), 20, 30);
  ConvertOptions options = Photo(32, 4);
  options.paletteLevels = 0.0f;
  const Conversion made = Convert(image, options);
  EXPECT_EQ(made.report.colours, 4);
  EXPECT_GE(made.report.closestPairDeltaE, 3.0);
  int blues = 0;
  for (const Rgba8 c : made.picture.palette) blues += c.b > 150;
  EXPECT_EQ(blues, 1) << "the two blues are one colour";
  // The blue is re-centred between the two it stands for.
  for (const Rgba8 c : made.picture.palette)
    if (c.b > 150) {
      EXPECT_GE(c.b, 200);
      EXPECT_LE(c.b, 203);
    }
}

TEST(PuzzleMaker, LoneCellsJoinANeighbourOnlyWhereThatIsCheap) {
  // A field of green with blocks of a slightly lighter green and of red;
  // single cells of both scattered on the field.
  const Rgba8 field = Opaque(60, 140, 60), light = Opaque(72, 150, 66), red = Opaque(220, 30, 40);
  PixelImage image(16, 16, field);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image.at(x, y) = light, image.at(12 + x, 12 + y) = red;
  for (const auto& [x, y] : {std::pair{8, 3}, {3, 9}, {10, 7}}) image.at(x, y) = light;
  for (const auto& [x, y] : {std::pair{6, 12}, {12, 5}}) image.at(x, y) = red;
  ASSERT_GT(DeltaE2000(SrgbBytesToLab(60, 140, 60), SrgbBytesToLab(72, 150, 66)), 3.0) << "two colours";
  ConvertOptions options = Photo(16, 8);
  options.paletteLevels = 0.0f;
  const Conversion made = Convert(image, options);
  const PixelImage out = made.picture.ToImage();
  for (const auto& [x, y] : {std::pair{8, 3}, {3, 9}, {10, 7}}) EXPECT_EQ(out.at(x, y), field) << "cheap: " << x << "," << y;
  for (const auto& [x, y] : {std::pair{6, 12}, {12, 5}}) EXPECT_EQ(out.at(x, y), red) << "dear: " << x << "," << y;
  EXPECT_EQ(made.report.islands.islands, 2);
  EXPECT_EQ(made.report.colours, 3);
  // The merge can be switched off.
  options.islands = {};
  EXPECT_EQ(Convert(image, options).report.islands.islands, 5);
}

TEST(PuzzleMaker, LoneCellsOfADarkPhotoMergeCheapestFirstWithinTheBudget) {
  // A dark field with lone stars of two kinds: faint ones (cheap to merge)
  // and brighter ones; merging every star would raise the mean error by far
  // more than the photo budget allows.
  const Rgba8 field = Opaque(24, 24, 32), faint = Opaque(34, 33, 44), bright = Opaque(38, 32, 40);
  PixelImage image(16, 16, field);
  std::vector<std::pair<int, int>> faints, brights;
  for (int y = 1; y < 16; y += 3)
    for (int x = 1 + (y % 2); x < 16; x += 3) (((x + y) / 3) % 2 == 0 ? faints : brights).emplace_back(x, y);
  for (const auto& [x, y] : faints) image.at(x, y) = faint;
  for (const auto& [x, y] : brights) image.at(x, y) = bright;
  const Vec3 fieldLab = SrgbBytesToLab(24, 24, 32);
  const double faintCost = DeltaE2000(fieldLab, SrgbBytesToLab(34, 33, 44));
  ASSERT_GT(faintCost, 3.0) << "three colours";
  ASSERT_LT(faintCost, DeltaE2000(fieldLab, SrgbBytesToLab(38, 32, 40)));
  ASSERT_GT(DeltaE2000(SrgbBytesToLab(34, 33, 44), SrgbBytesToLab(38, 32, 40)), 3.0);
  ConvertOptions options = Photo(16, 3);
  options.paletteLevels = 0.0f;
  const Conversion kept = Convert(image, options);
  ConvertOptions noBudget = options;
  noBudget.islands.errorShare = 0.0f;  // every star that may merge does
  const Conversion unlimited = Convert(image, noBudget);
  ConvertOptions noMerge = options;
  noMerge.islands = {};
  const int stars = static_cast<int>(faints.size() + brights.size());
  ASSERT_EQ(Convert(image, noMerge).report.islands.islands, stars);
  EXPECT_EQ(Convert(image, noMerge).report.meanDeltaE, 0.0);
  EXPECT_LT(unlimited.report.islands.islands, stars / 2) << "the stars may merge";
  EXPECT_GT(kept.report.islands.islands, unlimited.report.islands.islands) << "the budget keeps some";
  EXPECT_LT(kept.report.islands.islands, stars) << "the budget merges some";
  // Within the budget: from an exact picture the mean error rises by at
  // most the floor of 0.1.
  EXPECT_LE(kept.report.meanDeltaE, 0.1 + 1e-6);
  // The cheapest go first: no bright star merged while a faint one stayed.
  const PixelImage out = kept.picture.ToImage();
  int faintKept = 0, brightMerged = 0;
  for (const auto& [x, y] : faints) faintKept += out.at(x, y) != field;
  for (const auto& [x, y] : brights) brightMerged += out.at(x, y) == field;
  EXPECT_TRUE(faintKept == 0 || brightMerged == 0) << faintKept << " faint kept, " << brightMerged << " bright merged";
}

TEST(PuzzleMaker, NoColourIsLeftWithAFewCellsAfterTheLoneCellsMerge) {
  // A light green on six cells: four lone ones that join the field and a
  // pair that would be left as a colour of two cells.
  const Rgba8 field = Opaque(60, 140, 60), light = Opaque(72, 150, 66), red = Opaque(220, 30, 40);
  PixelImage image(16, 16, field);
  for (const auto& [x, y] : {std::pair{2, 2}, {12, 3}, {4, 11}, {9, 8}}) image.at(x, y) = light;
  image.at(6, 14) = light, image.at(7, 14) = light;
  for (int y = 12; y < 16; ++y)
    for (int x = 12; x < 16; ++x) image.at(x, y) = red;
  ConvertOptions options;
  options.grid = 16;
  options.colours = 8;
  options.minDeltaE2000 = 3.0f;
  options.speckleMaxPixels = 3;
  options.islands = {.within = 16.0f};
  const Conversion made = Convert(image, options);
  const std::vector<int> counts = made.picture.Counts();
  for (std::size_t i = 0; i < counts.size(); ++i)
    EXPECT_TRUE(counts[i] == 0 || counts[i] > 3) << "colour " << i << " on " << counts[i] << " cells";
  EXPECT_EQ(made.report.colours, 2) << "the field and the red";
  EXPECT_EQ(made.picture.ToImage().at(6, 14), field);
  // Without the speckle limit the pair keeps its colour.
  options.speckleMaxPixels = 0;
  EXPECT_EQ(Convert(image, options).report.colours, 3);
}

struct ExtremeCase {
  const char* name;
  uint8_t low;
  uint8_t high;
};

class ExtremePhotoTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremePhotoTest, KeepsItsNumbers) {
  // A photo all within a few bytes of black (or of white): a helmet in the
  // dark, a white shirt. Every cell must still carry a number.
  const ExtremeCase& c = GetParam();
  PixelImage photo(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const auto v = static_cast<uint8_t>(c.low + (x * 7 + y * 3) % (c.high - c.low + 1));
      photo.at(x, y) = Opaque(v, v, static_cast<uint8_t>(std::min(255, v + (x > 32))));
    }
  const Conversion made = Convert(photo, Photo(32, 8));
  ASSERT_GE(made.report.colours, 1);
  EXPECT_EQ(made.report.colours, static_cast<int>(made.picture.palette.size()));
  for (const Rgba8 p : made.picture.palette) EXPECT_TRUE(IsPaintable(p)) << int{p.r} << "," << int{p.g} << "," << int{p.b};
  EXPECT_EQ(made.report.islands.paintableCells, 32 * 32);
}

INSTANTIATE_TEST_SUITE_P(Photos, ExtremePhotoTest,
                         ::testing::Values(ExtremeCase{"black", 0, 3}, ExtremeCase{"white", 250, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleMaker, TransparentPartsOfAPhotoBecomeWhite) {
  // Left half see-through (its stored colour black), right half blue.
  PixelImage photo(32, 32, {0, 0, 0, 0});
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) photo.at(x, y) = Opaque(Step(4), Step(8), Step(28));
  const Conversion made = Convert(photo, Photo(8, 8));
  const PixelImage out = made.picture.ToImage();
  EXPECT_GT(out.at(1, 4).r, 240) << "white, not the black under the transparency";
  EXPECT_TRUE(IsPaintable(out.at(1, 4))) << "and still a colour to paint";
  EXPECT_EQ(out.at(6, 4), OnLattice(4, 8, 28));
  EXPECT_EQ(made.report.colours, 2);
}

TEST(PuzzleMaker, ReportsWhatThePuzzleHolds) {
  const PixelImage photo = PhotoLike(96);
  const Conversion made = Convert(photo, Photo(24, 12));
  EXPECT_EQ(made.report.colours, PaintableColours(made.picture));
  EXPECT_NEAR(made.report.meanDeltaE, MeanDeltaE2000(made.averaged, made.picture.ToImage()), 1e-9);
  const IslandCount islands = CountSingleCellIslands(made.picture);
  EXPECT_EQ(made.report.islands.islands, islands.islands);
  EXPECT_EQ(made.report.islands.paintableCells, 24 * 24);
  EXPECT_NEAR(made.report.closestPairDeltaE, ClosestPairDeltaE2000(made.picture), 1e-9);
}

}  // namespace
}  // namespace velmora::pixelart
