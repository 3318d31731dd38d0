#pragma once

#include <optional>

#include "platform/core/vector.h"
#include "puzzle/pixel_position.h"

namespace velmora {

class TextureManager;

// Find: the unpainted cell of the selected colour nearest to the view.
namespace CellFinder {

// The unfilled cell numbered `entry` + 1 nearest to `around` (a cell
// position, fractions allowed); nothing when none is left. One pass over
// the number codes, no allocation.
std::optional<PixelPosition> Nearest(const TextureManager& model, int entry, Vector2 around);

// Moves the view with an animated zoom onto the nearest unpainted cell of
// the selected colour, at a zoom where its number reads, and marks it.
// False when there is nothing to find.
bool FindNext();

}  // namespace CellFinder

}  // namespace velmora
