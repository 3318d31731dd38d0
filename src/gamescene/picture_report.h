#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class CanvasGroup;

// Adds the picture being coloured to the scripted runner's screen dump
// while the game scene is shown: its size and place on screen, the on-screen
// width of one cell, how visible the numbers are, the progress, each palette
// entry's remaining and total pixels, and the fill tools' stock.
class PictureReport : public Component {
 public:
  // The group whose alpha fades the numbers. Set in the scene.
  Ref<CanvasGroup> numbers;

  nlohmann::json Report() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sectionId_ = 0;
};

}  // namespace velmora
