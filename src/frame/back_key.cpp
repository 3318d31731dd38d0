#include "frame/back_key.h"

#include <vector>

#include "frame/popup.h"
#include "platform/scene/depth_first.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace velmora::BackKey {
namespace {

struct TopPopup {
  PopupPanel* panel = nullptr;
  int sortingOrder = 0;
};

}  // namespace

bool Pressed(Engine& engine) { return engine.input().GetKeyDown(Key::Escape); }

// Depth first in drawing order: a later shown popup on the same canvas
// order is drawn above an earlier one.
TopPopup FindTop(Engine& engine) {
  TopPopup top;
  std::vector<int> orders{0};  // the canvas order of each open object, from the roots down
  for (const auto& root : engine.activeScene().roots())
    VisitDepthFirst(
        *root,
        [&](GameObject& object) {
          if (!object.activeSelf()) return Walk::Skip;
          const Canvas* canvas = object.GetComponent<Canvas>();
          const int order = canvas ? canvas->sortingOrder : orders.back();
          orders.push_back(order);
          if (PopupPanel* panel = object.GetComponent<PopupPanel>(); panel && (!top.panel || order >= top.sortingOrder))
            top = {panel, order};
          return Walk::Into;
        },
        [&](GameObject&) { orders.pop_back(); });
  return top;
}

bool TopPopupShown(Engine& engine) { return FindTop(engine).panel != nullptr; }

bool HideTopPopup(Engine& engine) {
  const TopPopup top = FindTop(engine);
  if (!top.panel) return false;
  top.panel->HidePopup();
  return true;
}

}  // namespace velmora::BackKey
