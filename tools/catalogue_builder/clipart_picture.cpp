#include "tools/catalogue_builder/clipart_picture.h"

namespace velmora::tools {

CataloguePicture MakeClipArtPicture(const pixelart::PixelImage& rendered) {
  return ConvertCataloguePicture(rendered, kClipArtGrids);
}

}  // namespace velmora::tools
