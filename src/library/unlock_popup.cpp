#include "library/unlock_popup.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace velmora {

void UnlockPopup::Show(RasterPtr tex, std::function<void()> action) {
  if (previewImage) previewImage->SetTexture(std::move(tex));
  unlockAction = std::move(action);
  ShowPopup();
}

void UnlockPopup::WatchAd() {
  // No rewarded-video service is wired into this build yet: the picture
  // stays locked and the popup stays open.
  Log::Warning("Rewarded videos are not available in this build, so the picture stays locked");
}

}  // namespace velmora
