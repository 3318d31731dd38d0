/*
 * Registers the browser's device services under their interface types, so code that asks for a
 * Gallery or a Vibrator gets the web one without naming it.
 */
#include "platform/web/web_devices.h"

#include <memory>

#include "platform/web/web_gallery.h"
#include "platform/web/web_photo_chooser.h"
#include "platform/web/web_share_sheet.h"
#include "platform/web/web_vibrator.h"

namespace velmora {

// C linkage keeps the symbol's name plain, without the namespace.
extern "C" void velmora_web_audio_deps();

void ProvideWebDevices(ServiceRegistry& services) {
  velmora_web_audio_deps();
  services.Provide<Gallery>(std::make_shared<WebGallery>());
  services.Provide<ShareSheet>(std::make_shared<WebShareSheet>());
  services.Provide<GalleryPicker>(std::make_shared<WebGalleryPicker>());
  services.Provide<DeviceCamera>(std::make_shared<WebCamera>());
  services.Provide<Vibrator>(std::make_shared<WebVibrator>());
}

}  // namespace velmora
