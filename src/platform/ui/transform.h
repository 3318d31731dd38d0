#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace velmora {

// Position and scale of a scene object relative to its parent's transform
// (no rotation). An object without a Transform counts as the identity, so a
// Transform's parent is the nearest ancestor that has one.
class Transform : public Component {
 public:
  // The Transform on an object, or nullptr.
  static Transform* Of(const GameObject& object);
  // The Transform on an object, added when it has none.
  static Transform& Ensure(GameObject& object);

  Transform* parent() const;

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
  Vector3 localPosition_;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace velmora
