#pragma once

#include <string>

#include "platform/core/clock.h"
#include "platform/scene/component.h"

namespace velmora {

class ImageDataHolder;
class RectTransform;
class Text;
class UIImageButton;

// Makes a catalogue tile for the picture of a day under `slot`, stretched
// over it, named `name`, with the day's label in place of its difficulty
// hint. Returns nullptr when the day has no picture.
UIImageButton* MakeDayTile(ImageDataHolder& catalogue, RectTransform& slot, LocalDate day, const std::string& name,
                           const std::string& label);

// The library's "Today" section: the tile of today's picture (DailyTile:ID)
// showing today's date, and the picture's size and colours beside it.
class DailyPictureView : public Component {
 public:
  Ref<RectTransform> tileSlot;  // set in the scene
  Ref<Text> hintLabel;          // set in the scene

  // The picture the section shows; empty before its start step.
  const std::string& shownId() const { return shownId_; }

 protected:
  void Start() override;

 private:
  std::string shownId_;
};

}  // namespace velmora
