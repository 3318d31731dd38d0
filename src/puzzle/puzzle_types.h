#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "puzzle/grid.h"

namespace velmora {

// One palette entry. The palette list and the palette buttons share the
// same record.
struct ColorData {
  Color color;        // the reduced colour; alpha is always 1
  int32_t count = 0;  // pixels of this entry not yet filled
  int32_t index = 0;  // position in the palette, fixed at creation
};

using ColorDataPtr = std::shared_ptr<ColorData>;

// Number codes of the per-pixel matrix: k >= 1 is palette entry k - 1, the
// negative codes mark pixels that are never painted.
namespace NumberCode {
inline constexpr int32_t Black = -1;
inline constexpr int32_t White = -2;
inline constexpr int32_t Transparent = -3;
}  // namespace NumberCode

// Per-pixel matrices are W columns of H entries, indexed [x][y]: the
// puzzle keeps them as contiguous grids, files and tables as columns.
using NumberGrid = Grid<int32_t>;
using FillGrid = Grid<bool>;
using NumberMatrix = std::vector<std::vector<int32_t>>;
using FillMatrix = std::vector<std::vector<bool>>;

// The input mode of the picture view.
enum class Mode : int32_t {
  None = 0,     // no drag painting; the view may pan
  Drawing = 1,  // a held press turned into drag painting; panning is blocked
  Camera = 2,   // declared; nothing sets it
};

}  // namespace velmora
