/*
 * Keeps the current picture-cell resolver in a service registry, paired with an id so that its
 * owner can later withdraw exactly that one.
 */
#include "platform/input/cell_locator.h"

#include <memory>
#include <utility>

namespace velmora::CellLocator {
namespace {
// The registered resolver, as a service.
struct CellResolver {
  int id = 0;
  Resolver resolver;
};
int g_nextId = 1;
}  // namespace

int Register(ServiceRegistry& services, Resolver resolver) {
  auto slot = std::make_shared<CellResolver>(CellResolver{g_nextId++, std::move(resolver)});
  // Read before the move below, after which slot may be empty.
  const int id = slot->id;
  services.Provide(std::move(slot));
  return id;
}

void Unregister(ServiceRegistry& services, int id) {
  // The id check stops a late call by an earlier owner from removing the resolver that replaced
  // its own.
  if (const auto* slot = services.Find<CellResolver>(); slot && slot->id == id) services.Withdraw(slot);
}

bool HasResolver(const ServiceRegistry& services) {
  const auto* slot = services.Find<CellResolver>();
  return slot && slot->resolver;
}

std::optional<Vector2> Resolve(const ServiceRegistry& services, int x, int y) {
  const auto* slot = services.Find<CellResolver>();
  if (!slot || !slot->resolver) return std::nullopt;
  return slot->resolver(x, y);
}

}  // namespace velmora::CellLocator
