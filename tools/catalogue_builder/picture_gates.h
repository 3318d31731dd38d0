#pragma once

#include <string_view>

#include "catalogue/picture_difficulty.h"
#include "pixelart/pixel_image.h"

namespace velmora::tools {

// Why a converted picture is not shipped; Passed when it makes a puzzle.
enum class GateFault {
  Passed,
  FewColours,      // fewer than kMinColours paintable colours
  OneColour,       // one colour covers more than kMaxColourShare of the paintable cells
  MostlyPrefilled, // more than kMaxPrefilledShare of the visible cells are pre-filled
  FewCells,        // fewer than kMinPaintableCells to paint
  Speckled,        // more than kMaxSingleCellShare of the paintable cells are one-cell islands
};
inline constexpr int kGateFaults = 6;

inline constexpr int kMinColours = 3;
inline constexpr double kMaxColourShare = 0.60;
inline constexpr double kMaxPrefilledShare = 0.40;
inline constexpr int kMinPaintableCells = 150;
inline constexpr double kMaxSingleCellShare = 0.10;

// A picture counted as the game will show it: black and white cells are
// pre-filled, transparent cells are not part of it, the rest is painted.
struct PictureStats {
  PictureEffort effort;
  int visibleCells = 0;
  int prefilledCells = 0;
  int largestColourCells = 0;  // paintable cells of the most used colour
  int singleCellIslands = 0;   // paintable cells no neighbour of their colour touches
};

// Whether the game leaves this palette colour unpainted (pure black or
// white within its 0.99 bounds).
bool IsPrefilled(const pixelart::Rgba8& colour);

PictureStats MeasurePicture(const pixelart::PalettePicture& picture);
GateFault CheckGates(const PictureStats& stats);
std::string_view GateFaultName(GateFault fault);

}  // namespace velmora::tools
