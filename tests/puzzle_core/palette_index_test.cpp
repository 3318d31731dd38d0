/*
 * Checks that the palette index gives the same answer as a plain search from the first entry,
 * including which entry wins when several are near enough. The main test grows a palette and an
 * index side by side from random near-equal colours and compares the two answers before each
 * insertion. The other tests cover NaN and infinity, very large values and clearing.
 */
#include "puzzle/palette_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace velmora {
namespace {

// Colours that crowd around a few centres at distances on both sides of the
// equality bound (about 1e-5 per channel), so that many queries have equal
// entries that are not bit-identical, in every neighbouring cell.
Color NearCentre(std::mt19937& rng, const std::vector<Color>& centres) {
  std::uniform_int_distribution<std::size_t> pick(0, centres.size() - 1);
  std::uniform_real_distribution<float> jitter(-1.6e-5f, 1.6e-5f);
  std::bernoulli_distribution moveChannel(0.5);
  Color c = centres[pick(rng)];
  // A channel stays put half of the time, so exact repeats of a centre turn up among the near
  // misses.
  for (float* ch : {&c.r, &c.g, &c.b, &c.a})
    if (moveChannel(rng)) *ch += jitter(rng);
  return c;
}

TEST(PaletteIndexTest, FindsExactlyTheEntryTheLinearSearchFinds) {
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> step(0, 8);
  for (int round = 0; round < 40; ++round) {
    std::vector<Color> centres;
    // Centres on the 1/8 grid, on cell edges (odd multiples of 1/512) and
    // anywhere.
    for (int i = 0; i < 12; ++i)
      centres.emplace_back(step(rng) / 8.0f, step(rng) / 8.0f, step(rng) / 8.0f, 1.0f);
    for (int i = 0; i < 6; ++i)
      centres.emplace_back((2 * step(rng) + 1) / 512.0f, step(rng) / 8.0f, 0.5f, 1.0f);
    std::uniform_real_distribution<float> any(-0.5f, 1.5f);
    for (int i = 0; i < 6; ++i) centres.emplace_back(any(rng), any(rng), any(rng), any(rng));

    std::vector<Color> palette;
    PaletteIndex index;
    int nonExactMatches = 0;
    for (int q = 0; q < 3000; ++q) {
      const Color query = NearCentre(rng, centres);
      // Near-equality is not transitive, so a query can match several entries: with entries at
      // offsets 0 and 1.5e-5 in one channel, a query at 0.8e-5 is near both. The lowest position
      // must win.
      const int32_t expected = FindFirstEqualColorLinear(palette, query);
      ASSERT_EQ(index.Find(query), expected) << "round " << round << " query " << q;
      if (expected >= 0 && !(palette[expected] == query)) ++nonExactMatches;
      if (expected < 0) {
        // The size before push_back is the position the colour is about to take, so index and
        // palette stay in step.
        index.Add(query, static_cast<int32_t>(palette.size()));
        palette.push_back(query);
      }
    }
    EXPECT_GT(nonExactMatches, 0) << "the data must exercise near-equal colours";
  }
}

TEST(PaletteIndexTest, NonFiniteColoursNeverMatch) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Infinity minus infinity is NaN, so a comparison by difference fails even between an infinite
  // colour and itself.
  const float inf = std::numeric_limits<float>::infinity();
  PaletteIndex index;
  const Color nanColor(nan, 0.0f, 0.0f, 1.0f);
  const Color infColor(inf, 0.0f, 0.0f, 1.0f);
  index.Add(nanColor, 0);
  index.Add(infColor, 1);
  EXPECT_EQ(index.Find(nanColor), -1);
  EXPECT_EQ(index.Find(infColor), -1);
  EXPECT_EQ(FindFirstEqualColorLinear(std::vector<Color>{nanColor, infColor}, infColor), -1);
}

TEST(PaletteIndexTest, FarOutValuesStillCompareExactly) {
  PaletteIndex index;
  // These values lie beyond the range of a 32-bit integer, even before any scaling to cells.
  const std::vector<Color> palette = {Color(3e9f, 0, 0, 1), Color(3.1e9f, 0, 0, 1),
                                      Color(-4e9f, 1, 1, 1)};
  for (std::size_t i = 0; i < palette.size(); ++i) index.Add(palette[i], static_cast<int32_t>(i));
  for (const Color& c : palette) EXPECT_EQ(index.Find(c), FindFirstEqualColorLinear(palette, c));
  // Lies midway between two entries, so sharing a cell with one would not be enough for a match.
  EXPECT_EQ(index.Find(Color(3.05e9f, 0, 0, 1)), -1);
}

TEST(PaletteIndexTest, ClearForgetsEverything) {
  PaletteIndex index;
  index.Add(Color::White(), 0);
  // Without this check the test would pass even if Add stored nothing.
  ASSERT_EQ(index.Find(Color::White()), 0);
  index.Clear();
  EXPECT_EQ(index.Find(Color::White()), -1);
}

}  // namespace
}  // namespace velmora
