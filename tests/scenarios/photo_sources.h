#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/device/camera_fake.h"
#include "platform/device/gallery_picker_fake.h"
#include "platform/scene/engine.h"

namespace velmora::testing {

// A photo file of the given size with a colour gradient, for importing.
inline std::string WritePhoto(const std::filesystem::path& file, int width, int height) {
  Raster photo(width, height, PixelFormat::RGBA32);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      photo.SetPixel(x, y, {static_cast<float>(x) / static_cast<float>(width),
                            static_cast<float>(y) / static_cast<float>(height), 0.5f, 1.0f});
  const std::vector<uint8_t> png = ImageCodec::EncodePng(photo);
  Files::WriteAllBytesAtomic(file, png);
  return file.string();
}

// A fake gallery and camera, the engine's photo sources while this lives.
// With a photo path they answer every request at once with it, as a player
// who picks the same photo every time.
class PhotoSources {
 public:
  explicit PhotoSources(Engine& engine, const std::string& photo = {})
      : gallery(std::make_shared<FakeGalleryPicker>()), camera(std::make_shared<FakeCamera>()),
        services_(engine.services()) {
    if (!photo.empty()) {
      gallery->answerAtOnce = photo;
      camera->answerAtOnce = photo;
    }
    services_.Provide<GalleryPicker>(gallery);
    services_.Provide<DeviceCamera>(camera);
  }
  ~PhotoSources() {
    services_.Withdraw<GalleryPicker>(gallery.get());
    services_.Withdraw<DeviceCamera>(camera.get());
  }
  PhotoSources(const PhotoSources&) = delete;
  PhotoSources& operator=(const PhotoSources&) = delete;

  std::shared_ptr<FakeGalleryPicker> gallery;
  std::shared_ptr<FakeCamera> camera;

 private:
  ServiceRegistry& services_;
};

}  // namespace velmora::testing
