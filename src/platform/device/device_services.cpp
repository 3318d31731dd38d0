// The process-wide choice of the gallery and the share sheet.
#include "platform/device/gallery_desktop.h"
#include "platform/device/share_sheet_desktop.h"

namespace velmora {
namespace {

template <typename Service, typename Desktop>
class Slot {
 public:
  Service& Current() {
    if (!installed_) installed_ = std::make_shared<Desktop>();
    return *installed_;
  }
  void Install(std::shared_ptr<Service> service) { installed_ = std::move(service); }

 private:
  std::shared_ptr<Service> installed_;
};

Slot<Gallery, DesktopGallery>& GallerySlot() {
  static Slot<Gallery, DesktopGallery> slot;
  return slot;
}

Slot<ShareSheet, DesktopShareSheet>& ShareSheetSlot() {
  static Slot<ShareSheet, DesktopShareSheet> slot;
  return slot;
}

}  // namespace

Gallery& Gallery::Current() { return GallerySlot().Current(); }
void Gallery::Install(std::shared_ptr<Gallery> gallery) { GallerySlot().Install(std::move(gallery)); }

ShareSheet& ShareSheet::Current() { return ShareSheetSlot().Current(); }
void ShareSheet::Install(std::shared_ptr<ShareSheet> sheet) { ShareSheetSlot().Install(std::move(sheet)); }

}  // namespace velmora
