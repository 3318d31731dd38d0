#pragma once

#include "platform/core/raster.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace velmora {

// The panel shown when a picture is finished: the coloured preview, and
// controls to save it to the gallery, share it, close or confirm.
class FinishScreen : public Component {
 public:
  static constexpr const char* kAlbum = "Velmora";
  static constexpr const char* kFileName = "image.png";
  static constexpr const char* kShareType = "image/";
  static constexpr const char* kShareTitle = "Velmora";
  static constexpr int kGallerySize = 256;

  // Shows the finished picture.
  Ref<Image> finishImage;

  // Shows `preview` in finishImage and takes it over; the raster shown
  // before is released.
  void ShowPreview(RasterPtr preview);

  // A finished picture leads back to the menu; an unfinished one hides the
  // panel and the player goes on colouring.
  void CloseFinishScreen();
  // Back to the menu.
  void ConfirmFinishScreen();
  // Resizes the shown raster in place to 256 x 256, encodes it as PNG and
  // asks the gallery to keep it as "image.png" in the album "Velmora".
  // The player hears when it is kept or when it could not be.
  void Save();
  // Writes the shown raster for sharing and opens the share sheet with it.
  void Share();

 protected:
  void OnDestroy() override;

 private:
  // The raster shown, when there is one that holds pixels.
  RasterPtr ShownRaster() const;
};

}  // namespace velmora
