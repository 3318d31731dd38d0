#pragma once

#include "platform/scene/object.h"
#include "platform/scene/task.h"

namespace velmora {

class Engine;
class GameObject;

// A behaviour attached to a GameObject. The engine calls its steps:
// Awake once at creation, OnEnable/OnDisable as it becomes active or not,
// Start before its first frame as an active object, Update every frame while
// active, OnDestroy when it is destroyed (at the end of a frame).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is shown together with all its parents.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  template <typename T>
  T* GetComponent() const;

  // Frame tasks hosted by this component; they end when it is destroyed.
  TaskHandle StartTask(Task task);
  void StopAllTasks();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app may be stopped soon without another frame (Engine::Suspend):
  // whatever must not be lost is written here, at once.
  virtual void OnAppSuspend() {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyRequested_ = false;
};

}  // namespace velmora

#include "platform/scene/game_object.h"

namespace velmora {
template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace velmora
