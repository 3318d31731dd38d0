#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/ui/pointer_events.h"

namespace velmora {

class Graphic;

struct RaycastResult {
  Graphic* graphic = nullptr;
  const Camera* camera = nullptr;  // of the hit element's canvas
};

// Routes the primary pointer to the UI, in the frame loop's pointer phase:
// a press goes to the topmost element under the pointer (the last drawn
// raycast target of the highest canvas); its release and its click go to
// the element the press began on; once the pointer has moved dragThreshold
// pixels from the press, the first drag handler above the pressed element
// (a scroll view, a slider) takes the drag. When the drag goes to another
// object than the press, that object gets its release at once and no click.
class EventSystem : public FrameSystem {
 public:
  // Adds an event system to the engine's frame loop and its services
  // (engine.services().Find<EventSystem>() reaches it).
  static std::shared_ptr<EventSystem> Install(Engine& engine);

  ~EventSystem() override;

  float dragThreshold = 10.0f;  // screen pixels

  void DispatchPointerEvents(Engine& engine) override;

  // Raycast targets under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Engine& engine, Vector2 screen) const;
  // The object of the topmost raycast target under a screen point, or nullptr.
  GameObject* RaycastTopmost(Engine& engine, Vector2 screen) const;

  // The press being tracked, if the pointer is held.
  const PointerEventData* currentPress() const { return pressed_ ? &pointer_ : nullptr; }

 private:
  explicit EventSystem(Engine& engine) : engine_(&engine) {}
  void Press(Engine& engine, Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position, Engine& engine);

  Engine* engine_;
  PointerEventData pointer_;
  bool pressed_ = false;
  Ref<GameObject> upTarget_;     // gets the release of the current press
  Ref<GameObject> clickTarget_;  // gets its click, unless a drag took it
};

}  // namespace velmora
