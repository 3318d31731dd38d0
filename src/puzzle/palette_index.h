#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"

namespace velmora {

// Index of the first colour in `colors` that ApproximatelyEqual()s `color`,
// or -1: the plain linear search that PaletteIndex answers faster.
int32_t FindFirstEqualColorLinear(std::span<const Color> colors, const Color& color);

// Finds the first palette entry whose colour equals a query colour (sum of
// squared channel differences below the equality bound) without scanning the
// palette. Colours are bucketed on a grid much coarser than the equality
// bound, so every equal entry lies in the few cells around the query; the
// answer is the lowest index among those that really compare equal, which is
// exactly the entry the linear search meets first.
class PaletteIndex {
 public:
  // Registers the colour of entry `index`; entries are added in index order.
  void Add(const Color& color, int32_t index);
  // The lowest registered index whose colour equals `color`, or -1.
  int32_t Find(const Color& color) const;
  void Clear();

 private:
  struct Cell {
    int32_t c[4];
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  struct CellHash {
    std::size_t operator()(const Cell& cell) const;
  };
  struct Entry {
    Color color;
    int32_t index;
  };

  std::unordered_map<Cell, std::vector<Entry>, CellHash> cells_;
};

}  // namespace velmora
