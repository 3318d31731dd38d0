#pragma once

#include <type_traits>

#include "platform/scene/game_object.h"

namespace velmora {

// What a depth-first visit does after an object.
enum class Walk {
  Into,  // go on into its children
  Skip,  // leave out its children (and its after step)
  Stop,  // end the whole walk
};

namespace detail {
template <typename Visit>
Walk VisitOne(Visit& visit, GameObject& object) {
  if constexpr (std::is_void_v<std::invoke_result_t<Visit&, GameObject&>>) {
    visit(object);
    return Walk::Into;
  } else {
    return visit(object);
  }
}

template <typename Visit, typename After>
bool WalkDepthFirst(GameObject& object, Visit& visit, After& after) {
  const Walk walk = VisitOne(visit, object);
  if (walk == Walk::Stop) return false;
  if (walk == Walk::Skip) return true;
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (!WalkDepthFirst(*object.child(i), visit, after)) return false;
  after(object);
  return true;
}
}  // namespace detail

// Visits root and everything below it depth first: an object before its
// children, children in order. visit(GameObject&) returns a Walk (or
// nothing, for always Into); after(GameObject&) runs once an object's
// children are done, for work that flows up from the leaves. Returns false when a visit stopped it.
// The tree must not change during the walk.
template <typename Visit, typename After>
bool VisitDepthFirst(GameObject& root, Visit&& visit, After&& after) {
  return detail::WalkDepthFirst(root, visit, after);
}

template <typename Visit>
bool VisitDepthFirst(GameObject& root, Visit&& visit) {
  auto nothing = [](GameObject&) {};
  return detail::WalkDepthFirst(root, visit, nothing);
}

}  // namespace velmora
