#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class RectTransform;

// Position and scale of a scene object relative to its parent's transform
// (no rotation). An object without a Transform counts as the identity, so a
// Transform's parent is the nearest ancestor that has one.
class Transform : public Component {
 public:
  // The Transform on an object, or nullptr.
  static Transform* Of(const GameObject& object);
  // The Transform on an object, added when it has none.
  static Transform& Ensure(GameObject& object);

  // The nearest ancestor's Transform. Asked for on every layout and draw,
  // so the answer is remembered while the parent object stays the same.
  Transform* parent() const;
  // This transform as a RectTransform, or nullptr (cheaper than a cast).
  virtual RectTransform* AsRect() { return nullptr; }

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  // World position, world scale and conversions between the two spaces.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  Transform* FindParent() const;

  mutable const GameObject* cachedParentObject_ = nullptr;
  mutable Ref<Transform> cachedParent_;
  Vector3 localPosition_;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace velmora
