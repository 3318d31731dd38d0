#pragma once

#include "frame/singleton.h"
#include "platform/scene/game_object.h"

namespace velmora {

// What the back key sees of any popup, whatever its class.
class PopupPanel {
 public:
  virtual ~PopupPanel() = default;
  virtual void HidePopup() = 0;
};

// Base of every popup panel: a scene singleton whose whole object is shown
// and hidden. Its Instance stays valid while the panel is hidden.
template <typename T>
class Popup : public SceneSingleton<T>, public PopupPanel {
 public:
  virtual void ShowPopup() { this->gameObject().SetActive(true); }
  void HidePopup() override { this->gameObject().SetActive(false); }
};

}  // namespace velmora
