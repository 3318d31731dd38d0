#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace velmora {

enum class Difficulty { Easy, Medium, Hard };

// What makes a picture long or fiddly to paint.
struct PictureEffort {
  int32_t paintableCells = 0;  // cells the player paints (not pre-filled black or white)
  int32_t colours = 0;         // paintable palette colours
  int32_t islands = 0;         // areas of one colour, four cells touching counting as one area
};

// Each of the three measures scores 0, 1 or 2 against its bounds:
//   cells   below 600: 0, below 2,000: 1, else 2
//   colours below 6:   0, below 12:    1, else 2
//   islands below 60:  0, below 250:   1, else 2
// A sum of 0 or 1 is Easy, 2 or 3 Medium, 4 to 6 Hard.
Difficulty DifficultyOf(const PictureEffort& effort);

struct IslandCount {
  int32_t islands = 0;
  int32_t singleCells = 0;  // islands of one cell
};
// Areas of one code on a width x height grid, cells touching by a side
// counting as one area; cells whose code is below 0 belong to none.
IslandCount CountIslands(int width, int height, const std::function<int32_t(int x, int y)>& codeAt);

// The effort of a puzzle's number codes ([x][y]; 1 and up are painted).
PictureEffort EffortOfNumbers(const std::vector<std::vector<int32_t>>& numbers);

std::string_view DifficultyName(Difficulty difficulty);  // "Easy", "Medium", "Hard"
// The difficulty a name stands for; Medium for a name that is none of the three.
Difficulty DifficultyFromName(std::string_view name);

}  // namespace velmora
