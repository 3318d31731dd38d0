#include "puzzle/palette_index.h"

#include <cmath>

namespace velmora {
namespace {

// Two colours compare equal only if every channel differs by less than about
// 1.0e-5 (each squared difference is at most the sum, which must stay below
// 9.9999994e-11). Searching a 2e-5 neighbourhood per channel is therefore
// enough, with margin for rounding.
constexpr double kReach = 2e-5;
// Cells are 1/256 wide and centred on multiples of 1/256, where the reduced
// channel values of common reduction factors lie, so a query usually touches
// one cell per channel.
constexpr double kCellsPerUnit = 256.0;

// Far-out values share the outermost cells, which keeps the cell walk in
// Find() free of overflow; such cells are merely fuller.
constexpr double kOutermostCell = 1 << 30;

int32_t CellOf(double value) {
  const double cell = std::floor(value * kCellsPerUnit + 0.5);
  if (cell < -kOutermostCell) return static_cast<int32_t>(-kOutermostCell);
  if (cell > kOutermostCell) return static_cast<int32_t>(kOutermostCell);
  return static_cast<int32_t>(cell);
}

bool IsFinite(const Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

int32_t FindFirstEqualColorLinear(std::span<const Color> colors, const Color& color) {
  for (std::size_t i = 0; i < colors.size(); ++i)
    if (ApproximatelyEqual(colors[i], color)) return static_cast<int32_t>(i);
  return -1;
}

std::size_t PaletteIndex::CellHash::operator()(const Cell& cell) const {
  uint64_t h = 1469598103934665603ull;
  for (int32_t v : cell.c) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

void PaletteIndex::Add(const Color& color, int32_t index) {
  // A colour with an infinite or NaN channel never compares equal to
  // anything, so it is never an answer and needs no cell.
  if (!IsFinite(color)) return;
  const Cell cell{{CellOf(color.r), CellOf(color.g), CellOf(color.b), CellOf(color.a)}};
  cells_[cell].push_back({color, index});
}

int32_t PaletteIndex::Find(const Color& color) const {
  if (!IsFinite(color) || cells_.empty()) return -1;
  const float channels[4] = {color.r, color.g, color.b, color.a};
  int32_t lo[4], hi[4];
  for (int i = 0; i < 4; ++i) {
    lo[i] = CellOf(channels[i] - kReach);
    hi[i] = CellOf(channels[i] + kReach);
  }
  int32_t best = -1;
  Cell cell{};
  for (cell.c[0] = lo[0]; cell.c[0] <= hi[0]; ++cell.c[0])
    for (cell.c[1] = lo[1]; cell.c[1] <= hi[1]; ++cell.c[1])
      for (cell.c[2] = lo[2]; cell.c[2] <= hi[2]; ++cell.c[2])
        for (cell.c[3] = lo[3]; cell.c[3] <= hi[3]; ++cell.c[3]) {
          const auto it = cells_.find(cell);
          if (it == cells_.end()) continue;
          // Entries of a cell are in index order: the first equal one is the
          // cell's best.
          for (const Entry& entry : it->second) {
            if (best >= 0 && entry.index >= best) break;
            if (ApproximatelyEqual(entry.color, color)) {
              best = entry.index;
              break;
            }
          }
        }
  return best;
}

void PaletteIndex::Clear() { cells_.clear(); }

}  // namespace velmora
