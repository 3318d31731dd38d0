/*
 * Holds one process-wide picker; Installed returns a borrowed pointer, null while none is
 * installed, and Install replaces the slot's reference.
 */
#include "platform/device/gallery_picker.h"

#include <utility>

namespace velmora {

std::shared_ptr<GalleryPicker>& GalleryPicker::Slot() {
  static std::shared_ptr<GalleryPicker> picker;
  return picker;
}

GalleryPicker* GalleryPicker::Installed() { return Slot().get(); }

void GalleryPicker::Install(std::shared_ptr<GalleryPicker> picker) { Slot() = std::move(picker); }

}  // namespace velmora
