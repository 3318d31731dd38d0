#pragma once

#include <functional>
#include <string>

#include "platform/device/camera.h"
#include "platform/device/gallery_picker.h"

namespace velmora {

// The browser's file chooser for one image (accept="image/*"). The picked
// file is copied into the in-memory file system and its path handed to the
// callback in a later Poll, on the frame loop; a cancel hands an empty path.
namespace WebPhotoChooser {
using Callback = std::function<void(const std::string& path)>;
// capture: "" for the gallery, "environment" or "user" for the camera.
void Ask(Callback callback, const std::string& capture);
void Poll();
}  // namespace WebPhotoChooser

// The gallery: the file chooser.
class WebGalleryPicker : public GalleryPicker {
 public:
  bool GetImageFromGallery(MediaPickCallback callback, const std::string& title, const std::string& mime) override;
  void Poll() override { WebPhotoChooser::Poll(); }
};

// The camera: the file chooser with capture, which phones' browsers open on
// the camera; others show the chooser. The import scales the photo down to
// its maximum size, as for a gallery pick.
class WebCamera : public DeviceCamera {
 public:
  bool TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) override;
  void Poll() override { WebPhotoChooser::Poll(); }
};

}  // namespace velmora
