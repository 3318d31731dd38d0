/*
 * Turns each frame's pointer state into handler calls on scene objects. A hit test over the
 * graphics that CanvasWalker visits finds what lies under the pointer, and the nearest object at
 * or above it with a fitting handler takes the call. DispatchPointerEvents drives this: Press
 * picks the targets of a gesture and stores them, and Move and Release then work on those stored
 * targets wherever the pointer goes, sharing one event record, pointer_.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace velmora {
namespace {

// The first object from `start` up through its parents with a shown,
// enabled component implementing Handler.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Calls the handler on every enabled component of the object that has it.
template <typename Handler, typename Call>
void Execute(const Ref<GameObject>& target, Call call) {
  GameObject* o = target.get();
  if (!o) return;
  // Handlers are collected before the first call, since a callback may change the object's
  // component list while it would still be iterated. Each one is tested again just before its
  // turn, so a handler disabled by an earlier one is skipped.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : o->components())
    if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  for (auto& ref : handlers)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
}

}  // namespace

std::shared_ptr<EventSystem> EventSystem::Install(Engine& engine) {
  std::shared_ptr<EventSystem> system(new EventSystem(engine));
  engine.AddSystem(system);
  engine.services().Provide(system);
  return system;
}

EventSystem::~EventSystem() = default;

std::vector<RaycastResult> EventSystem::RaycastAll(Engine& engine, Vector2 screen) const {
  std::vector<RaycastResult> hits;
  CanvasWalker::Walk(engine, engine.input().screenWidth(), engine.input().screenHeight(),
                     [&](const GraphicVisit& v) {
                       if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
                       if (v.clip && !v.clip->Contains(screen)) return;
                       Vector2 local;
                       if (!v.ToLocal(screen, local)) return;
                       if (!v.graphic->rectTransform().rect().Contains(local)) return;
                       hits.push_back({v.graphic, v.camera});
                     });
  // The walk runs in drawing order, back to front; reversed, the front hit is the topmost graphic,
  // which Press, Release and RaycastTopmost rely on.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* EventSystem::RaycastTopmost(Engine& engine, Vector2 screen) const {
  const auto hits = RaycastAll(engine, screen);
  return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

void EventSystem::DispatchPointerEvents(Engine& engine) {
  const InputState& input = engine.input();
  const Vector2 position = input.pointerPosition();
  const bool pressedNow = input.pointerPressedThisFrame();
  // A pointer that is simply not held counts as released too, so a gesture ends even when no
  // release was reported for this frame.
  const bool released = input.pointerReleasedThisFrame() || !input.pointerHeld();

  // The old gesture ends before a new press, because Press overwrites the stored targets and the
  // old control would never get its pointer up.
  if (pressed_ && (pressedNow || released)) Release(position, engine);
  if (pressedNow) {
    // Elements made or moved this frame are placed before they are hit.
    Canvas::UpdateCanvases(engine);
    Press(engine, position);
    // A tap that starts and ends within one frame gets its down, up and click here.
    if (!input.pointerHeld()) Release(position, engine);
  } else if (pressed_) {
    Move(position);
  }

  if (input.wheelDelta() != 0.0f) {
    if (GameObject* hit = RaycastTopmost(engine, position)) {
      PointerEventData wheel;
      wheel.position = position;
      wheel.scrollDelta = {0.0f, input.wheelDelta()};
      Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(wheel); });
    }
  }
}

void EventSystem::Press(Engine& engine, Vector2 position) {
  const auto hits = RaycastAll(engine, position);
  pointer_ = PointerEventData{};
  pointer_.position = pointer_.pressPosition = position;
  pointer_.eligibleForClick = true;
  pressed_ = true;
  GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
  pointer_.pressEventCamera = hits.empty() ? nullptr : hits.front().camera;
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  pointer_.pointerPress = down ? down : click;
  pointer_.pointerDrag = FindHandler<IDragHandler>(hit);
  upTarget_ = FindHandler<IPointerUpHandler>(hit);
  clickTarget_ = click;
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Move(Vector2 position) {
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  if (!pointer_.pointerDrag) return;
  if (!pointer_.dragging) {
    // The distance is measured from the press, but delta only from the last position. With a
    // threshold of 10, a press at x = 100 moved to 106 and then 112 starts the drag at 112, and
    // the first OnDrag reports 6, not 12.
    if (Vector2::Distance(position, pointer_.pressPosition) < dragThreshold) return;
    pointer_.dragging = true;
    Execute<IBeginDragHandler>(pointer_.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    if (pointer_.pointerDrag.get() != pointer_.pointerPress.get()) {
      // The drag belongs to another object (a scroll view): the pressed
      // control is released now and gets no click.
      const Ref<GameObject> up = upTarget_;
      // Cleared so that Release does not send a second pointer up.
      upTarget_ = nullptr;
      clickTarget_ = nullptr;
      pointer_.eligibleForClick = false;
      Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
      pointer_.pointerPress = nullptr;
    }
  }
  if (pointer_.delta.x != 0.0f || pointer_.delta.y != 0.0f)
    Execute<IDragHandler>(pointer_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(Vector2 position, Engine& engine) {
  // The last movement is applied first, so a swipe that passes the threshold only in its release
  // frame still becomes a drag.
  Move(position);
  pressed_ = false;
  const Ref<GameObject> up = upTarget_;
  const Ref<GameObject> click = clickTarget_;
  upTarget_ = nullptr;
  clickTarget_ = nullptr;
  Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  if (pointer_.eligibleForClick && click) {
    // A click needs the release over the element that took the press.
    const auto hits = RaycastAll(engine, position);
    GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
    // Click handlers are compared, not graphics: pressing a button's label and releasing on its
    // icon still clicks.
    if (FindHandler<IPointerClickHandler>(hit) == click.get())
      Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  if (pointer_.dragging)
    Execute<IEndDragHandler>(pointer_.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  // Reset only after OnEndDrag, whose handlers still see the drag's state.
  pointer_.dragging = false;
  pointer_.pointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
}

}  // namespace velmora
