#include "platform/input/cell_locator.h"

#include <utility>

namespace velmora::CellLocator {
namespace {
struct Slot {
  int id = 0;
  Resolver resolver;
};
Slot& Current() {
  static Slot slot;
  return slot;
}
int g_nextId = 1;
}  // namespace

int Register(Resolver resolver) {
  Slot& slot = Current();
  slot.id = g_nextId++;
  slot.resolver = std::move(resolver);
  return slot.id;
}

void Unregister(int id) {
  Slot& slot = Current();
  if (slot.id == id) slot = Slot{};
}

bool HasResolver() { return static_cast<bool>(Current().resolver); }

std::optional<Vector2> Resolve(int x, int y) {
  const Slot& slot = Current();
  if (!slot.resolver) return std::nullopt;
  return slot.resolver(x, y);
}

}  // namespace velmora::CellLocator
