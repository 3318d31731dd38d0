#include "frame/back_key.h"

#include "frame/popup.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace velmora::BackKey {
namespace {

struct TopPopup {
  PopupPanel* panel = nullptr;
  int sortingOrder = 0;
};

// Depth first in drawing order: a later shown popup on the same canvas
// order is drawn above an earlier one.
void Visit(GameObject& object, int sortingOrder, TopPopup& top) {
  if (!object.activeSelf()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) sortingOrder = canvas->sortingOrder;
  if (PopupPanel* panel = object.GetComponent<PopupPanel>(); panel && (!top.panel || sortingOrder >= top.sortingOrder))
    top = {panel, sortingOrder};
  for (const auto& child : object.children()) Visit(*child, sortingOrder, top);
}

}  // namespace

bool Pressed(Engine& engine) { return engine.input().GetKeyDown(Key::Escape); }

TopPopup FindTop(Engine& engine) {
  TopPopup top;
  for (const auto& root : engine.activeScene().roots()) Visit(*root, 0, top);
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
