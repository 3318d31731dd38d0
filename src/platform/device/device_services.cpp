/*
 * Gives the registry a factory for each of three service interfaces. Each returns a shared_ptr to
 * a desktop or local implementation, and no reference to it is kept here.
 */
#include "platform/device/device_services.h"

#include <memory>

#include "platform/device/gallery_desktop.h"
#include "platform/device/rewarded_video_local.h"
#include "platform/device/share_sheet_desktop.h"

namespace velmora {

void ProvideDeviceDefaults(ServiceRegistry& services) {
  services.FindOrProvide<Gallery>([] { return std::make_shared<DesktopGallery>(); });
  services.FindOrProvide<ShareSheet>([] { return std::make_shared<DesktopShareSheet>(); });
  services.FindOrProvide<RewardedVideoNetwork>([] { return std::make_shared<LocalRewardedVideoNetwork>(); });
}

}  // namespace velmora
