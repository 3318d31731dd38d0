#pragma once

#include <string>

#include "platform/device/camera.h"
#include "platform/device/gallery_picker.h"
#include "platform/scene/component.h"

namespace velmora {

// The menu's two ways of bringing in a photo: the device gallery and the
// camera. Either hands the chosen photo, decoded with its short side at
// most 256 pixels (DecodeImportPhoto), to storage and opens the import editor behind the loading overlay. A cancel
// closes the overlay and changes nothing; a photo that cannot be read says
// so in the info box and changes nothing either.
class ImportSources : public Component {
 public:
  static constexpr int kMaxPhotoSize = 256;
  static constexpr const char* kImageMime = "image/*";

  // Bound to the GalleryButton control.
  void OpenGallery();
  // Bound to the CameraButton control.
  void OpenCamera();

 protected:
  void Update() override;

 private:
  // The selection callbacks, one per source, made once and reused.
  void MakeCallbacks();
  void OnPhotoSelected(const std::string& path);

  GalleryPicker::MediaPickCallback galleryCallback_;
  DeviceCamera::CameraCallback cameraCallback_;
};

}  // namespace velmora
