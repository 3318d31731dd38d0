#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/transform.h"

namespace velmora {

// Creates an object from a template as the last child of a container and
// returns the template's component T on it (nullptr when it has none; the
// object is created anyway). The object gets a RectTransform when the
// template did not add a Transform of its own.
GameObject* InstantiateUnder(const Prefab& prefab, GameObject& container);

template <typename T>
T* Instantiate(const Prefab& prefab, GameObject& container) {
  GameObject* object = InstantiateUnder(prefab, container);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace velmora
