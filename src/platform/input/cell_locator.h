#pragma once

#include <functional>
#include <optional>

#include "platform/core/vector.h"

namespace velmora {

// Where a picture cell is on screen now: the game scene registers a
// resolver while it shows a picture, so scripted runs can name cells
// (cell:X,Y) instead of screen positions.
namespace CellLocator {
// Screen position in pixels (bottom-left origin) of the centre of picture
// pixel (x, y), or nullopt when that cell is not on a picture now.
using Resolver = std::function<std::optional<Vector2>(int x, int y)>;

// Returns an id for Unregister; a later registration replaces an earlier one.
int Register(Resolver resolver);
// Removes the resolver if it is still the registered one.
void Unregister(int id);
bool HasResolver();
std::optional<Vector2> Resolve(int x, int y);
}  // namespace CellLocator

}  // namespace velmora
