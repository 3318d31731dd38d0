// The catalogue builder's conversion over real emoji of the colour emoji
// font: closed outlines, colour caps, no speckle, stable IDs, and colour
// counts that agree with the game's own analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "catalogue/catalogue_index.h"
#include "puzzle/picture_analysis.h"
#include "puzzle/puzzle_settings.h"
#include "tools/catalogue_builder/catalogue_plan.h"
#include "tools/catalogue_builder/emoji_font.h"
#include "pixelart/palette_quantiser.h"
#include "tools/catalogue_builder/emoji_picture.h"

namespace velmora::tools {
namespace {

using pixelart::PalettePicture;

constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

struct EmojiCase {
  const char* name;
  std::vector<char32_t> codePoints;
  // Set to false, this skips the one-piece check; the family may be drawn as separate figures.
  bool oneShape;  // drawn as one closed figure
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EmojiCase. Without it a failing case is printed as raw bytes.
void PrintTo(const EmojiCase& c, std::ostream* os) { *os << c.name; }

// Cells reachable from the picture's edge through transparent cells.
std::vector<bool> OutsideCells(const PalettePicture& p) {
  std::vector<bool> outside(p.indices.size(), false);
  std::queue<int> open;
  // A cell is marked when it is queued, not when it is taken out, so it enters the queue at most
  // once and the fill ends.
  auto visit = [&](int x, int y) {
    // The bounds come before the index: x equal to the width would otherwise give the first cell
    // of the next row.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    const int i = y * p.width + x;
    if (outside[i] || p.indices[i] != PalettePicture::kTransparent) return;
    outside[i] = true;
    open.push(i);
  };
  // The fill starts from all four edges, because paint may divide the clear background into parts
  // that do not touch. Corners are visited twice, and the second visit returns at once.
  for (int x = 0; x < p.width; ++x) visit(x, 0), visit(x, p.height - 1);
  for (int y = 0; y < p.height; ++y) visit(0, y), visit(p.width - 1, y);
  while (!open.empty()) {
    const int i = open.front();
    open.pop();
    // This undoes y * width + x: at width 24, index 50 is x 2, y 2.
    const int x = i % p.width, y = i / p.width;
    visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
  }
  return outside;
}

// 4-connected pieces of painted cells.
int Pieces(const PalettePicture& p) {
  std::vector<bool> seen(p.indices.size(), false);
  int pieces = 0;
  // Every painted cell not yet seen starts a new piece, and the fill then marks all it can reach,
  // so each piece is counted once. Colour plays no part: touching cells of different colours are
  // one piece, while two cells that meet only at a corner are two.
  for (int start = 0; start < static_cast<int>(p.indices.size()); ++start) {
    if (seen[start] || p.indices[start] == PalettePicture::kTransparent) continue;
    ++pieces;
    std::queue<int> open;
    open.push(start);
    seen[start] = true;
    while (!open.empty()) {
      const int i = open.front();
      open.pop();
      const int x = i % p.width, y = i / p.width;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
        const int j = ny * p.width + nx;
        if (seen[j] || p.indices[j] == PalettePicture::kTransparent) continue;
        seen[j] = true;
        open.push(j);
      }
    }
  }
  return pieces;
}

class EmojiPictureTest : public ::testing::TestWithParam<EmojiCase> {
 protected:
  // The font is opened once and shared by all parameterised tests of the suite, then deleted after
  // the last of them.
  static void SetUpTestSuite() { font = new EmojiFont(kFont); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  // ASSERT macros work only in functions that return void, so a missing glyph is recorded with
  // EXPECT and a default EmojiPicture is returned in place of dereferencing null.
  static EmojiPicture Make(const std::vector<char32_t>& codePoints) {
    const RasterPtr glyph = font->Render(codePoints);
    EXPECT_NE(glyph, nullptr);
    return glyph ? MakeEmojiPicture(*glyph) : EmojiPicture{};
  }
  static inline EmojiFont* font = nullptr;
};

TEST_P(EmojiPictureTest, BecomesAPuzzleWithinTheCapsOfItsGrid) {
  const EmojiPicture made = Make(GetParam().codePoints);
  ASSERT_EQ(made.outcome, EmojiOutcome::Kept);
  // The pointer stays null when the picture's size is not in kGridSizes; the ASSERT below must
  // come before maxColours is read through it.
  const GridSize* grid = nullptr;
  for (const GridSize& g : kGridSizes)
    if (g.cells == made.cells) grid = &g;
  ASSERT_NE(grid, nullptr) << made.cells;
  EXPECT_EQ(made.picture.width, made.cells);
  EXPECT_EQ(made.picture.height, made.cells);
  EXPECT_LE(static_cast<int>(made.picture.palette.size()), grid->maxColours);
  EXPECT_GE(made.colours, 2);
  // No speckle: every colour covers more than three cells.
  for (const int count : made.picture.Counts()) EXPECT_GT(count, 3);
  // The game finds exactly the colours the catalogue promises.
  const RasterPtr raster = ToRaster(made.picture.ToImage());
  // The picture goes through an image and a raster first, so the analysis has to find the colours
  // from pixels and cannot read them off the palette.
  EXPECT_EQ(AnalyzePicture(*raster, PuzzleSettings::kColorReduceFactor, nullptr).colors.size(),
            static_cast<std::size_t>(made.colours));
}

TEST_P(EmojiPictureTest, HasTheFewestColoursThatKeepItsErrorAllFiveApart) {
  const EmojiPicture made = Make(GetParam().codePoints);
  ASSERT_EQ(made.outcome, EmojiOutcome::Kept);
  int cap = 0;
  for (const GridSize& g : kGridSizes)
    if (g.cells == made.cells) cap = g.maxColours;
  // The separation is measured afresh on the finished picture and also read from the report, so a
  // report made before a later colour change would show up.
  EXPECT_GE(pixelart::ClosestPairDeltaE2000(made.picture), kCatalogueSeparation);
  EXPECT_GE(made.report.closestPairDeltaE, kCatalogueSeparation);
  // Within the error (give or take the grey spread's small moves), unless
  // even the cap cannot keep it.
  if (static_cast<int>(made.picture.palette.size()) < cap) {
    // Below the cap there was still room for another colour, so the error must have been met. At
    // the cap the colours may simply have run out, and nothing is asked of the error.
    EXPECT_LE(made.report.meanDeltaE, kCatalogueDeltaE + 0.5);
  }
  EXPECT_LE(made.report.islands.share(), 0.08) << made.report.islands.islands << " of "
                                               << made.report.islands.paintableCells;
}

TEST_P(EmojiPictureTest, KeepsItsOutlineClosed) {
  const EmojiPicture made = Make(GetParam().codePoints);
  const std::vector<bool> outside = OutsideCells(made.picture);
  int holes = 0;
  // A hole is a clear cell that the fill from the edge did not reach: a ring of paint around one
  // clear cell gives 1.
  for (std::size_t i = 0; i < outside.size(); ++i)
    holes += made.picture.indices[i] == PalettePicture::kTransparent && !outside[i];
  EXPECT_EQ(holes, 0) << "transparent cells inside the outline";
  if (GetParam().oneShape) {
    EXPECT_EQ(Pieces(made.picture), 1) << "the figure falls apart";
  }
}

TEST_P(EmojiPictureTest, ConvertsTheSameWayEveryTime) {
  // The glyph is rendered anew for each picture, so both rendering and conversion must repeat. The
  // order of the palette counts too, since the indices refer to it.
  const EmojiPicture a = Make(GetParam().codePoints);
  const EmojiPicture b = Make(GetParam().codePoints);
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(a.picture.palette, b.picture.palette);
  EXPECT_EQ(a.picture.indices, b.picture.indices);
  const std::string id = PictureId(GetParam().codePoints);
  EXPECT_TRUE(IsCatalogueId(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(RealEmoji, EmojiPictureTest,
                         ::testing::Values(EmojiCase{"red heart", {0x2764, 0xFE0F}, true},
                                           EmojiCase{"red apple", {0x1F34E}, true},
                                           EmojiCase{"fox", {0x1F98A}, true},
                                           EmojiCase{"flag of France", {0x1F1EB, 0x1F1F7}, true},
                                           EmojiCase{"family: man, woman, girl", {0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467}, false},
                                           EmojiCase{"grinning face", {0x1F600}, true}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and they must differ within the suite: "flag of France"
                           // becomes "flagofFrance". The cast is needed because isalnum is
                           // undefined for negative char values.
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(EmojiPictureTest, AGlyphWiderThanOneIsLeftOut) {
  // The raster is opaque and evenly filled, so its width is what sets it apart. This test and the
  // next two build their own rasters and do not need the font.
  const RasterPtr wide = Raster::Create(kGlyphWidth * 2, 128);
  wide->Fill({1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(MakeEmojiPicture(*wide).outcome, EmojiOutcome::SeveralGlyphs);
}

TEST(EmojiPictureTest, AnEmptyGlyphIsLeftOut) {
  const RasterPtr empty = Raster::Create(kGlyphWidth, 128);
  empty->Fill(Color::Clear());
  EXPECT_EQ(MakeEmojiPicture(*empty).outcome, EmojiOutcome::Empty);
}

TEST(EmojiPictureTest, AGlyphOfOneColourIsLeftOut) {
  const RasterPtr flat = Raster::Create(100, 100);
  flat->Fill({0.25f, 0.5f, 0.75f, 1.0f});
  const EmojiPicture made = MakeEmojiPicture(*flat);
  EXPECT_EQ(made.outcome, EmojiOutcome::FewColours);
  // The count is filled in although the picture is left out, so a caller can see how many colours
  // there were.
  EXPECT_EQ(made.colours, 1);
}

struct IdCase {
  std::vector<char32_t> codePoints;
  const char* id;
};

TEST(PictureIdTest, NamesTheCodePointsWithoutThePresentationSelectorNorTheGrid) {
  // U+FE0F is dropped in the middle of a sequence as well, as the keycap 32 FE0F 20E3 shows, while
  // the joiner 200D stays in the ID. The digits are lower-case hex without padding.
  const IdCase cases[] = {
      {{0x1F98A}, "emoji-1f98a"},
      {{0x2764, 0xFE0F}, "emoji-2764"},
      {{0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467}, "emoji-1f468-200d-1f469-200d-1f467"},
      {{0x1F1EB, 0x1F1F7}, "emoji-1f1eb-1f1f7"},
      {{0x32, 0xFE0F, 0x20E3}, "emoji-32-20e3"},
  };
  for (const IdCase& c : cases) {
    EXPECT_EQ(PictureId(c.codePoints), c.id);
    EXPECT_TRUE(IsCatalogueId(c.id));
  }
}

}  // namespace
}  // namespace velmora::tools

namespace velmora::tools {
namespace {

TEST(SpreadGreysTest, ColoursOfOneGreyMoveApartByTheSmallestStepsUntilFiveGreysShow) {
  // Eighths of the channel range, rounded: step(2) is 64, step(4) is 128 and step(6) is 191.
  auto step = [](int s) { return static_cast<uint8_t>(std::lround(s * 255.0 / 8)); };
  // Five colours whose channels all add up to 12 eighths, and white.
  PalettePicture picture;
  picture.width = 6;
  picture.height = 4;
  picture.palette = {{step(4), step(4), step(4), 255}, {step(6), step(4), step(2), 255},
                     {step(2), step(4), step(6), 255}, {step(6), step(6), step(0), 255},
                     {step(0), step(6), step(6), 255}, {255, 255, 255, 255}};
  // Each of the six colours fills one column of four cells, so no colour is larger than another.
  for (int i = 0; i < 24; ++i) picture.indices.push_back(i % 6);
  const std::vector<pixelart::Rgba8> before = picture.palette;
  // The five colours share one grey level and white is the second.
  ASSERT_EQ(GreyLevels(picture), 2);
  SpreadGreys(picture, 5);
  // Six colours need show only five levels, so two of them may still share one.
  EXPECT_EQ(GreyLevels(picture), 5);
  EXPECT_EQ(picture.palette.back(), before.back()) << "white stays white";
  std::set<std::tuple<int, int, int>> distinct;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto& a = before[i];
    const auto& b = picture.palette[i];
    distinct.insert({b.r, b.g, b.b});
    const int changed = (a.r != b.r) + (a.g != b.g) + (a.b != b.b);
    EXPECT_LE(changed, 1) << "one channel at most, entry " << i;
    // One step is an eighth of 255, just under 32, so no channel may move by more than two steps.
    for (const auto& [x, y] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}}) EXPECT_LE(std::abs(x - y), 2 * 32);
  }
  EXPECT_EQ(distinct.size(), before.size()) << "colours stay apart";
}

}  // namespace
}  // namespace velmora::tools
