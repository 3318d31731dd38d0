#pragma once

namespace velmora {

class GameObject;

// False when a canvas group above the object (or on it) turns interaction off.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace velmora
