// The gallery, share sheet, photo picker, camera and rewarded-video network
// live in one registry of the process: they are installed before the engine
// runs and outlive it (the command line, tests). The gallery, the share
// sheet and the network have desktop defaults, made when first asked for.
#include "platform/device/camera.h"
#include "platform/device/gallery_desktop.h"
#include "platform/device/gallery_picker.h"
#include "platform/device/rewarded_video.h"
#include "platform/device/rewarded_video_local.h"
#include "platform/device/share_sheet_desktop.h"
#include "platform/device/device_services.h"

namespace velmora {
namespace {

template <typename Service>
Service* Installed() {
  return DeviceServices().Find<Service>();
}

template <typename Service, typename Default>
Service& CurrentOrDefault() {
  return DeviceServices().FindOrProvide<Service>([] { return std::make_shared<Default>(); });
}

}  // namespace

ServiceRegistry& DeviceServices() {
  static ServiceRegistry registry;
  return registry;
}

Gallery& Gallery::Current() { return CurrentOrDefault<Gallery, DesktopGallery>(); }
void Gallery::Install(std::shared_ptr<Gallery> gallery) { DeviceServices().Provide(std::move(gallery)); }

ShareSheet& ShareSheet::Current() { return CurrentOrDefault<ShareSheet, DesktopShareSheet>(); }
void ShareSheet::Install(std::shared_ptr<ShareSheet> sheet) { DeviceServices().Provide(std::move(sheet)); }

GalleryPicker* GalleryPicker::Installed() { return velmora::Installed<GalleryPicker>(); }
void GalleryPicker::Install(std::shared_ptr<GalleryPicker> picker) {
  DeviceServices().Provide(std::move(picker));
}

DeviceCamera* DeviceCamera::Installed() { return velmora::Installed<DeviceCamera>(); }
void DeviceCamera::Install(std::shared_ptr<DeviceCamera> camera) {
  DeviceServices().Provide(std::move(camera));
}

namespace RewardedVideos {
std::shared_ptr<RewardedVideoNetwork> Shared() {
  ServiceRegistry& services = DeviceServices();
  services.FindOrProvide<RewardedVideoNetwork>([] { return std::make_shared<LocalRewardedVideoNetwork>(); });
  return services.FindShared<RewardedVideoNetwork>();
}
RewardedVideoNetwork& Current() { return *Shared(); }
void Install(std::shared_ptr<RewardedVideoNetwork> network) { DeviceServices().Provide(std::move(network)); }
}  // namespace RewardedVideos

}  // namespace velmora
