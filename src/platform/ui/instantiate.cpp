/*
 * Creates a prefab's object inside a container and, if it lacks a Transform, adds the kind that
 * matches the container's own.
 */
#include "platform/ui/instantiate.h"

#include "platform/ui/rect_transform.h"

namespace velmora {

GameObject* InstantiateUnder(const Prefab& prefab, GameObject& container) {
  GameObject* object = prefab.Instantiate(container);
  if (object && !Transform::Of(*object)) {
    if (RectTransform::Of(container))
      RectTransform::Ensure(*object);
    else
      Transform::Ensure(*object);
  }
  return object;
}

}  // namespace velmora
