/*
 * Rates how demanding a picture is from its number codes. The codes are reduced to three measures,
 * one of them found by a flood fill over the grid, and the scores of these measures add up to the
 * difficulty. The name functions convert that result to text and back.
 */
#include "catalogue/picture_difficulty.h"

namespace velmora {
namespace {

// A value equal to a bound falls into the higher band.
int Score(int32_t value, int32_t medium, int32_t hard) { return value < medium ? 0 : value < hard ? 1 : 2; }

}  // namespace

Difficulty DifficultyOf(const PictureEffort& effort) {
  // For example, 700 cells, 12 colours and 59 islands score 1 + 2 + 0 = 3, which is Medium.
  const int sum = Score(effort.paintableCells, 600, 2000) + Score(effort.colours, 6, 12) + Score(effort.islands, 60, 250);
  return sum <= 1 ? Difficulty::Easy : sum <= 3 ? Difficulty::Medium : Difficulty::Hard;
}

IslandCount CountIslands(int width, int height, const std::function<int32_t(int x, int y)>& codeAt) {
  IslandCount count;
  // A row-by-row copy, so codeAt runs once per cell and not again for each neighbour test.
  std::vector<int32_t> codes(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) codes[static_cast<std::size_t>(y) * width + x] = codeAt(x, y);
  std::vector<bool> seen(codes.size(), false);
  std::vector<int> stack;
  for (int start = 0; start < width * height; ++start) {
    const int32_t code = codes[static_cast<std::size_t>(start)];
    if (code < 0 || seen[static_cast<std::size_t>(start)]) continue;
    ++count.islands;
    int size = 0;
    seen[static_cast<std::size_t>(start)] = true;
    stack.push_back(start);
    // An explicit stack keeps a large area from deepening the call stack.
    while (!stack.empty()) {
      const int cell = stack.back();
      stack.pop_back();
      ++size;
      const int x = cell % width, y = cell / width;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height) continue;
        const std::size_t other = static_cast<std::size_t>(n[1]) * width + n[0];
        if (seen[other] || codes[other] != code) continue;
        // Marked when pushed, not when popped; otherwise a cell reached from two neighbours would
        // be stacked and counted twice.
        seen[other] = true;
        stack.push_back(static_cast<int>(other));
      }
    }
    if (size == 1) ++count.singleCells;
  }
  return count;
}

PictureEffort EffortOfNumbers(const std::vector<std::vector<int32_t>>& numbers) {
  PictureEffort effort;
  const int width = static_cast<int>(numbers.size());
  // The first column sets the height, so every other column must be at least as long.
  const int height = width > 0 ? static_cast<int>(numbers[0].size()) : 0;
  std::vector<bool> used;
  for (const auto& column : numbers)
    for (const int32_t code : column) {
      if (code < 1) continue;
      ++effort.paintableCells;
      // Grows to fit the highest code met: a first code of 7 makes 8 entries.
      if (used.size() <= static_cast<std::size_t>(code)) used.resize(static_cast<std::size_t>(code) + 1, false);
      if (!used[static_cast<std::size_t>(code)]) used[static_cast<std::size_t>(code)] = true, ++effort.colours;
    }
  effort.islands = CountIslands(width, height, [&](int x, int y) {
                     const int32_t code = numbers[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                     // Code 0 must become negative here, as CountIslands would count it as an
                     // area.
                     return code >= 1 ? code : -1;
                   }).islands;
  return effort;
}

std::string_view DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Medium: return "Medium";
    case Difficulty::Hard: return "Hard";
  }
  return "Medium";
}

Difficulty DifficultyFromName(std::string_view name) {
  if (name == "Easy") return Difficulty::Easy;
  if (name == "Hard") return Difficulty::Hard;
  return Difficulty::Medium;
}

}  // namespace velmora
