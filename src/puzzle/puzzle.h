#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "puzzle/grid.h"
#include "puzzle/painting_record.h"
#include "puzzle/pixel_position.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

// What one fill did to the puzzle.
enum class FillOutcome {
  Nothing,          // refused: outside, unpaintable, of another entry or already filled
  Filled,           // the cell is filled; its entry has cells left
  ColourFinished,   // the cell was its entry's last; other entries have cells left
  PictureFinished,  // the cell was the last unfilled cell of the picture
};

// A picture being coloured, as a value: the palette, the number code and the
// filled flag of every cell, and the record of how it was painted. It knows
// no scene and no view; its functions return what happened and leave the
// showing to the caller.
class Puzzle {
 public:
  std::vector<ColorDataPtr> colors;  // the palette; colors[i]->index == i
  NumberGrid numbers;                // [x][y] number codes
  FillGrid filled;                   // [x][y] true once painted right
  PaintingRecord record;             // every committed cell, in painting order

  // Takes the palette and codes of an analysis; every cell unfilled, the
  // record empty.
  void Start(std::vector<ColorDataPtr> palette, NumberGrid codes);

  // True when the cell lies in both grids.
  bool Contains(PixelPosition cell) const {
    return numbers.contains(cell.x, cell.y) && filled.contains(cell.x, cell.y);
  }
  // The palette entry the cell is painted with; -1 outside the picture and
  // for cells without a number.
  int32_t EntryAt(PixelPosition cell) const;

  // Fills the cell with palette entry `entry` when the cell is unfilled and
  // carries that entry's number. A fill is written to the record (stamped
  // `frame`) unless `record` is false.
  FillOutcome Fill(PixelPosition cell, int32_t entry, int64_t frame = 0, bool recordIt = true);

  // The colour of the cell once filled: the entry's colour, black, white or
  // clear by its code; clear outside the picture.
  Color TrueColor(PixelPosition cell) const;
  // How the unfilled cells of entry `index` look while no colour is
  // highlighted: the entry's grey at half opacity (clear for no entry).
  Color UnpaintedShade(int32_t index) const;

  // Greys the unfilled paintable cells of `grey`: the entry `index` opaque
  // middle grey, all others their UnpaintedShade (-1: none highlighted).
  // Cells outside `grey` are left out; it is not applied.
  void WriteHighlight(Raster& grey, int32_t index) const;
  // A new width x height RGBA32 raster of the current state: `grey` (when
  // it has that size) for unfilled cells, the true colours for the filled
  // and the unpaintable ones. Applied.
  RasterPtr Preview(int width, int height, const Raster* grey) const;
};

}  // namespace velmora
