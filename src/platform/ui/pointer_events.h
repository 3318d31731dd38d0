#pragma once

#include "platform/core/vector.h"
#include "platform/scene/object.h"

namespace velmora {

class Camera;
class GameObject;

// What a pointer notification carries. Positions are screen pixels with the
// origin at the bottom-left corner.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // now
  Vector2 delta;          // movement since the previous frame
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;    // wheel steps (y positive = away from the user)
  Ref<GameObject> pointerPress;  // the object that received the press
  Ref<GameObject> pointerDrag;   // the object that receives the drag
  bool dragging = false;
  bool eligibleForClick = false;
  // Camera of the canvas the press hit (nullptr for screen-space canvases).
  const Camera* pressEventCamera = nullptr;
};

// Handler interfaces; a component implements the ones it wants. An event
// goes to the first object, from the hit element up through its parents,
// with a component that handles it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
// Release of a press: always sent to the object that took the press,
// wherever the pointer is then.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
// Press and release on the same object with no drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};
// Wheel steps over the element.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace velmora
