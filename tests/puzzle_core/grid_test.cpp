/*
 * Fixes the layout that users of Grid rely on: cells are indexed x then y, columns share one
 * height and lie one after another in memory. It also covers the edges, where contains and at have
 * to agree, and the padding, comparing and copying of whole grids.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "puzzle/grid.h"

namespace velmora {
namespace {

TEST(GridTest, ContainsExactlyTheCellsOfItsWidthAndHeight) {
  const Grid<int32_t> grid(3, 2, 7);
  struct Case {
    int x, y;
    bool inside;
  };
  // Width and height differ so that swapped coordinates show. Cell (0, 2) is the telling one: with
  // columns of 2 its flat index is 2, which is inside the buffer but belongs to (1, 0), so
  // checking the index alone would let it through.
  const Case cases[] = {{0, 0, true},  {2, 1, true},   {2, 0, true},   {0, 1, true},  {3, 0, false},
                        {0, 2, false}, {-1, 0, false}, {0, -1, false}, {3, 2, false}, {-1, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(grid.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    if (c.inside)
      EXPECT_EQ(grid.at(c.x, c.y), 7) << c.x << "," << c.y;
    else
      EXPECT_THROW(static_cast<void>(grid.at(c.x, c.y)), std::out_of_range) << c.x << "," << c.y;
  }
  EXPECT_FALSE(Grid<int32_t>().contains(0, 0)) << "an empty grid holds no cell";
}

TEST(GridTest, ColumnsReadAndWriteTheCellsIndexedXThenY) {
  Grid<int32_t> grid{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(grid.width(), 2u);
  EXPECT_EQ(grid.height(), 3u);
  EXPECT_EQ(grid.size(), 2u) << "the number of columns";
  EXPECT_EQ(grid[1][0], 4);
  grid[0][2] = 9;
  EXPECT_EQ(grid.at(0, 2), 9);
  EXPECT_EQ(grid[1].size(), 3u);
  EXPECT_EQ(grid[1], (std::vector<int32_t>{4, 5, 6}));
  std::vector<int32_t> walked;
  for (const auto column : grid)
    for (const int32_t cell : column) walked.push_back(cell);
  EXPECT_EQ(walked, (std::vector<int32_t>{1, 2, 9, 4, 5, 6})) << "column after column, each from y = 0";
  // With columns of 3 cells, index 3 is x = 1, y = 0.
  EXPECT_EQ(grid.data()[3], 4) << "one contiguous run";
}

TEST(GridTest, ShortColumnsArePaddedSoEveryColumnHasOneHeight) {
  // The tallest column sets the height, and the missing cells become false, even for a column
  // given as empty.
  const Grid<bool> grid(std::vector<std::vector<bool>>{{true}, {false, true, true}, {}});
  EXPECT_EQ(grid.width(), 3u);
  EXPECT_EQ(grid.height(), 3u);
  EXPECT_EQ(grid.ToColumns(),
            (std::vector<std::vector<bool>>{{true, false, false}, {false, true, true}, {false, false, false}}));
}

TEST(GridTest, ComparesWithGridsAndWithColumns) {
  const Grid<bool> grid(2, std::vector<bool>{true, false});
  EXPECT_EQ(grid, (Grid<bool>{{true, false}, {true, false}}));
  EXPECT_EQ(grid, (std::vector<std::vector<bool>>{{true, false}, {true, false}}));
  EXPECT_FALSE(grid == (std::vector<std::vector<bool>>{{true, false}}));
  EXPECT_FALSE(grid == Grid<bool>(2, 3, false));
  Grid<bool> copy = grid;
  copy[0][0] = false;
  EXPECT_TRUE(grid[0][0]) << "a copy owns its own cells";
}

}  // namespace
}  // namespace velmora
