#pragma once

#include <functional>
#include <vector>

#include "platform/scene/depth_first.h"
#include "platform/scene/engine.h"

namespace velmora {

// Scene-graph searches over the active scene and the frame delay.
// All searches visit the roots in scene order and each root's subtree depth
// first, parents before children; hidden objects are visited too, the
// persistent area is not. An object yields its first component of type T
// (a subclass counts), so it contributes at most one hit.
class PersonalUtility {
 public:
  template <typename T>
  static T* FindComponentInHierarchyTopDown(GameObject& node) {
    T* hit = nullptr;
    VisitDepthFirst(node, [&](GameObject& o) {
      hit = o.GetComponent<T>();
      return hit ? Walk::Stop : Walk::Into;
    });
    return hit;
  }

  template <typename T>
  static std::vector<T*> FindComponentsInHierarchyTopDown(GameObject& node) {
    std::vector<T*> hits;
    Collect<T>(node, hits);
    return hits;
  }

  template <typename T>
  static T* FindComponentInScene() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (const auto& root : engine->activeScene().roots())
      if (T* hit = FindComponentInHierarchyTopDown<T>(*root)) return hit;
    return nullptr;
  }

  template <typename T>
  static std::vector<T*> FindComponentsInScene() {
    std::vector<T*> hits;
    Engine* engine = Engine::Current();
    if (!engine) return hits;
    for (const auto& root : engine->activeScene().roots()) Collect<T>(*root, hits);
    return hits;
  }

  // Runs action after numberOfFrames frames, in a frame task hosted by host.
  // With 0 or fewer frames the action runs inside this call.
  static TaskHandle DelayByFrames(std::function<void()> action, int numberOfFrames, Component* host);

 private:
  template <typename T>
  static void Collect(GameObject& node, std::vector<T*>& hits) {
    VisitDepthFirst(node, [&](GameObject& o) {
      if (T* hit = o.GetComponent<T>()) hits.push_back(hit);
    });
  }
};

}  // namespace velmora
