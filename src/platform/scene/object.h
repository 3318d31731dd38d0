#pragma once

#include <memory>
#include <type_traits>

namespace velmora {

// Base of everything that lives in a scene. Other code refers to objects
// through Ref<T>, which compares equal to nullptr once the object is gone.
class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return *alive_; }
  const std::shared_ptr<bool>& aliveToken() const { return alive_; }

 protected:
  // Called by the engine when the object is destroyed, before its memory is
  // freed, so references already read absent during destruction callbacks.
  void MarkDead() { *alive_ = false; }
  friend class Engine;

 private:
  std::shared_ptr<bool> alive_;
};

// A weak reference to an Object (or subclass). It never keeps the object
// alive, and it reads as nullptr after the object has been destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object)          // NOLINT(google-explicit-constructor)
      : ptr_(object), alive_(object ? object->aliveToken() : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : ptr_(other.get()), alive_(other.get() ? other.get()->aliveToken() : nullptr) {}

  T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& r, std::nullptr_t) { return r.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace velmora
