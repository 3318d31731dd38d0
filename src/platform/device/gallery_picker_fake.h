#pragma once

#include <string>

#include "platform/device/photo_source_fake.h"
#include "platform/device/gallery_picker.h"

namespace velmora {

struct FakeGalleryRequest {
  std::string title;
  std::string mime;
};

// A gallery for tests and scripted runs: it keeps every request and
// answers only when told to.
class FakeGalleryPicker : public GalleryPicker, public FakePhotoSource<GalleryPicker::MediaPickCallback, FakeGalleryRequest> {
 public:
  using Request = FakeGalleryRequest;

  bool GetImageFromGallery(MediaPickCallback callback, const std::string& title, const std::string& mime) override {
    return Accept(std::move(callback), {title, mime});
  }
};

}  // namespace velmora
