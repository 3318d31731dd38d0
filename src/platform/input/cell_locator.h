#pragma once

#include <functional>
#include <optional>

#include "platform/core/service_registry.h"
#include "platform/core/vector.h"

namespace velmora {

// Where a picture cell is on screen now: the game scene registers a
// resolver in its engine's services while it shows a picture, so scripted
// runs can name cells (cell:X,Y) instead of screen positions.
namespace CellLocator {
// Screen position in pixels (bottom-left origin) of the centre of picture
// pixel (x, y), or nullopt when that cell is not on a picture now.
using Resolver = std::function<std::optional<Vector2>(int x, int y)>;

// Returns an id for Unregister; a later registration replaces an earlier one.
int Register(ServiceRegistry& services, Resolver resolver);
// Removes the resolver if it is still the registered one.
void Unregister(ServiceRegistry& services, int id);
bool HasResolver(const ServiceRegistry& services);
std::optional<Vector2> Resolve(const ServiceRegistry& services, int x, int y);
}  // namespace CellLocator

}  // namespace velmora
