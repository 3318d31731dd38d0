#include "platform/scene/layout_changes.h"

namespace velmora::LayoutChanges {
namespace {
// Starts above zero, so that a canvas that never laid out counts as behind.
uint64_t g_count = 1;
int g_quietDepth = 0;
}  // namespace

uint64_t Count() { return g_count; }

void Note() {
  if (g_quietDepth == 0) ++g_count;
}

Quiet::Quiet() { ++g_quietDepth; }
Quiet::~Quiet() { --g_quietDepth; }

}  // namespace velmora::LayoutChanges
