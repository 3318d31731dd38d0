#pragma once

#include <functional>

#include "frame/popup.h"
#include "platform/core/raster.h"

namespace velmora {

class Image;

// The question shown for a locked picture: its preview and a control that
// plays a rewarded video; the reward unlocks and opens the picture.
class UnlockPopup : public Popup<UnlockPopup> {
 public:
  Ref<Image> previewImage;  // set in the scene

  // Shows tex and keeps the action to run once the reward is earned.
  void Show(RasterPtr tex, std::function<void()> unlockAction);
  // Bound to the watch control: plays a rewarded video with the kept action
  // as its reward.
  void WatchAd();

 private:
  std::function<void()> unlockAction;
};

}  // namespace velmora
