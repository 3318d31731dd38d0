#pragma once

#include "frame/popup.h"

namespace velmora {

// Offers a rewarded video that adds one flood fill. The popup stays open
// while the video runs and hides once the unit is added.
class GetFloodFillPopup : public Popup<GetFloodFillPopup> {
 public:
  void WatchAd();
  // "Not now": hides the popup and, when flood fill is armed with nothing
  // left, puts it down so the next tap paints instead of asking again.
  void Decline();
};

// The same for one magic fill.
class GetMagicFillPopup : public Popup<GetMagicFillPopup> {
 public:
  void WatchAd();
  void Decline();
};

}  // namespace velmora
