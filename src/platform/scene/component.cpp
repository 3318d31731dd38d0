/*
 * Passes a component's enabled changes and frame tasks on to the engine it reaches through its
 * owning object.
 */
#include "platform/scene/component.h"

#include "platform/scene/engine.h"
#include "platform/scene/layout_changes.h"

namespace velmora {

Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  LayoutChanges::Note();
  enabled_ = enabled;
  // Before Awake, or while the object is hidden, only the flag changes; the engine reads it when
  // the component wakes or is shown.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    engine().NotifyEnabled(*this);
  else
    engine().NotifyDisabled(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

TaskHandle Component::StartTask(Task task) { return engine().tasks().Start(std::move(task), this); }

void Component::StopAllTasks() { engine().tasks().StopAll(this); }

}  // namespace velmora
