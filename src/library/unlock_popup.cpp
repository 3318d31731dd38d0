#include "library/unlock_popup.h"

#include "ads/ad_manager.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace velmora {

void UnlockPopup::Show(RasterPtr tex, std::function<void()> action) {
  if (previewImage) previewImage->SetTexture(std::move(tex));
  unlockAction = std::move(action);
  ShowPopup();
}

void UnlockPopup::WatchAd() {
  // Without a video the picture stays locked and the popup stays open; the
  // ad manager tells the player why.
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    Log::Warning("Rewarded videos are not available, so the picture stays locked");
    return;
  }
  ads->ShowRewardedVideo(unlockAction);
}

}  // namespace velmora
