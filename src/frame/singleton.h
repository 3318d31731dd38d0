#pragma once

#include "frame/personal_utility.h"
#include "platform/scene/component.h"

namespace velmora {

// Base of every manager, controller and popup reached through T::Instance().
class SingletonComponent : public Component {
 public:
  // Called by the initialisation pass only.
  virtual void Initialize() = 0;
};

namespace detail {

// The access point shared by both singleton kinds: one Instance per T.
template <typename T>
class SingletonOf : public SingletonComponent {
 public:
  // The adopted instance, or nullptr before adoption and after it is destroyed.
  static T* Instance() { return instance_.get(); }

 protected:
  // Refuses a duplicate (destroying its whole object) or adopts the first T
  // of the active scene. Returns false for a duplicate.
  bool Adopt() {
    T* self = static_cast<T*>(this);
    if (instance_ != nullptr && instance_.get() != self) {
      engine().Destroy(&gameObject());
      return false;
    }
    instance_ = PersonalUtility::FindComponentInScene<T>();
    return true;
  }

  // Release: the access point empties when it held this component or
  // nothing live; a destroyed duplicate leaves it unchanged.
  void OnDestroy() override {
    if (instance_ == nullptr || instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace detail

// A singleton that lives and dies with its scene.
template <typename T>
class SceneSingleton : public detail::SingletonOf<T> {
 public:
  void Initialize() override { this->Adopt(); }
};

// A singleton adopted in the first scene that holds it and kept for the
// whole run: one frame after adoption its object moves to the persistent area.
template <typename T>
class PersistentSingleton : public detail::SingletonOf<T> {
 public:
  void Initialize() override {
    if (!this->Adopt()) return;
    PersonalUtility::DelayByFrames([this] { DontDestroy_Handler(); }, 1, this);
  }

 private:
  void DontDestroy_Handler() { this->engine().DontDestroyOnLoad(&this->gameObject()); }
};

}  // namespace velmora
