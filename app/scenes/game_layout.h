#pragma once

#include "platform/ui/theme.h"

// Where the game scene's screen UI goes, in units of its 1080 x 1920
// reference canvas: the top bar across the top; on a portrait screen the
// palette as a strip along the bottom with the tools just above it at the
// right, on a landscape screen the palette as a column at the right, the
// tools in a row at its top and the colours below them.
namespace velmora::GameLayout {

inline constexpr float kTopBarHeight = 200.0f;
inline constexpr float kPaletteHeight = 300.0f;
inline constexpr float kPaletteColumnWidth = 600.0f;
// The column starts a little below the top bar, clear of the finish-now
// button's caption.
inline constexpr float kPaletteColumnTop = kTopBarHeight + Theme::kSpacing;
inline constexpr float kToolButton = 150.0f;
// The tools' row at the top of the column, with a margin above and below.
inline constexpr float kToolRowHeight = kToolButton + 2.0f * Theme::kSpacing;
// Colour buttons side by side in the column.
inline constexpr int kPaletteColumns = 3;

}  // namespace velmora::GameLayout
