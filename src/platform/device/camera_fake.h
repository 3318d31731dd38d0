#pragma once

#include "platform/device/camera.h"
#include "platform/device/photo_source_fake.h"

namespace velmora {

struct FakeCameraRequest {
  int maxSize = 0;
  bool saveAsJpeg = false;
  PreferredCamera camera = PreferredCamera::Default;
};

// A camera for tests and scripted runs: it keeps every request and answers
// only when told to.
class FakeCamera : public DeviceCamera, public FakePhotoSource<DeviceCamera::CameraCallback, FakeCameraRequest> {
 public:
  using Request = FakeCameraRequest;

  bool present = true;  // false: a device without a camera
  bool failed = false;   // true: an empty answer is a failed capture
  bool HasCamera() const override { return present; }
  bool LastRequestFailed() const override { return failed; }

  bool TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) override {
    return Accept(std::move(callback), {maxSize, saveAsJpeg, camera});
  }
};

}  // namespace velmora
