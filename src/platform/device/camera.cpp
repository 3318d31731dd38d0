/*
 * Holds one process-wide camera in a function-local static; Installed lends a raw pointer, and
 * Install(nullptr) empties the slot.
 */
#include "platform/device/camera.h"

#include <utility>

namespace velmora {

std::shared_ptr<DeviceCamera>& DeviceCamera::Slot() {
  static std::shared_ptr<DeviceCamera> camera;
  return camera;
}

DeviceCamera* DeviceCamera::Installed() { return Slot().get(); }

void DeviceCamera::Install(std::shared_ptr<DeviceCamera> camera) { Slot() = std::move(camera); }

}  // namespace velmora
