#pragma once

#include <cstdint>

namespace velmora {

// A process-wide count of the changes that can move a UI layout: objects
// created, destroyed, shown, hidden, reparented or reordered; components
// added, enabled, disabled or destroyed; UI rectangles and texts changed.
// Canvases lay their elements out again only once it moved. A layout pass
// runs in a Quiet scope, so that its own writes do not count.
namespace LayoutChanges {
uint64_t Count();
void Note();

class Quiet {
 public:
  Quiet();
  ~Quiet();
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};
}  // namespace LayoutChanges

}  // namespace velmora
