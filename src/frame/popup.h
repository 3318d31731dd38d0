#pragma once

#include "frame/singleton.h"
#include "platform/scene/game_object.h"

namespace velmora {

// Base of every popup panel: a scene singleton whose whole object is shown
// and hidden. Its Instance stays valid while the panel is hidden.
template <typename T>
class Popup : public SceneSingleton<T> {
 public:
  virtual void ShowPopup() { this->gameObject().SetActive(true); }
  virtual void HidePopup() { this->gameObject().SetActive(false); }
};

}  // namespace velmora
