/*
 * Converts between an object's local space and world space by walking up the chain of ancestors
 * that have a Transform. World values are computed on each call, so moving an ancestor needs no
 * update of its children; only the parent lookup is cached.
 */
#include "platform/ui/transform.h"

#include "platform/scene/game_object.h"

namespace velmora {

Transform* Transform::Of(const GameObject& object) { return object.GetComponent<Transform>(); }

Transform& Transform::Ensure(GameObject& object) {
  if (Transform* existing = Of(object)) return *existing;
  return *object.AddComponent<Transform>();
}

Transform* Transform::parent() const {
  // Only a Transform on the direct parent is remembered: which ancestor
  // answers otherwise depends on objects further up, so that case looks again.
  const GameObject* direct = gameObject().parent();
  // The cache counts only while the direct parent is the same object and the remembered reference
  // still yields a Transform; otherwise the search runs again.
  if (direct && direct == cachedParentObject_)
    if (Transform* cached = cachedParent_.get()) return cached;
  Transform* found = FindParent();
  const bool onDirectParent = found && &found->gameObject() == direct;
  cachedParentObject_ = onDirectParent ? direct : nullptr;
  cachedParent_ = onDirectParent ? found : nullptr;
  return found;
}

Transform* Transform::FindParent() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (Transform* t = Of(*p)) return t;
  return nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 r = local;
  // Goes from the inside out, scaling before shifting. Local x 3 with scale 2 and position 10
  // gives 16; a parent with scale 0.5 and position 1 makes it 9.
  for (const Transform* t = this; t; t = t->parent()) {
    const Vector3 s = t->localScale();
    const Vector3 p = t->localPosition();
    r = {p.x + s.x * r.x, p.y + s.y * r.y, p.z + s.z * r.z};
  }
  return r;
}

Vector3 Transform::position() const { return TransformPoint({0, 0, 0}); }

Vector3 Transform::lossyScale() const {
  Vector3 s{1, 1, 1};
  for (const Transform* t = this; t; t = t->parent()) {
    const Vector3 ls = t->localScale();
    s = {s.x * ls.x, s.y * ls.y, s.z * ls.z};
  }
  return s;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 origin = position();
  const Vector3 s = lossyScale();
  // An axis scaled to zero has no inverse, so it yields 0 instead of infinity or NaN.
  auto div = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
  return {div(world.x - origin.x, s.x), div(world.y - origin.y, s.y), div(world.z - origin.z, s.z)};
}

void Transform::SetPosition(Vector3 world) {
  // A local position is expressed in the parent's space; without a parent it equals the world
  // position.
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

}  // namespace velmora
