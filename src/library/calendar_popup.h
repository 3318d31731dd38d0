#pragma once

#include "frame/popup.h"

namespace velmora {

class RectTransform;

// The calendar card: the pictures of the last 30 days, today first, each
// a tile that plays it, with the finished ones marked. The tiles are made
// anew each time the card opens, so they show the progress of that moment.
class CalendarPopup : public Popup<CalendarPopup> {
 public:
  Ref<RectTransform> content;  // set in the scene: the grid of days

  void ShowPopup() override;
};

}  // namespace velmora
