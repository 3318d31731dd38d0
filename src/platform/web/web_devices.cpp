#include "platform/web/web_devices.h"

#include <memory>

#include "platform/web/web_gallery.h"
#include "platform/web/web_photo_chooser.h"
#include "platform/web/web_share_sheet.h"

namespace velmora {

void InstallWebDevices() {
  Gallery::Install(std::make_shared<WebGallery>());
  ShareSheet::Install(std::make_shared<WebShareSheet>());
  GalleryPicker::Install(std::make_shared<WebGalleryPicker>());
  DeviceCamera::Install(std::make_shared<WebCamera>());
}

}  // namespace velmora
