/*
 * Hands a rendered clip art to the shared conversion step with the clip-art grids.
 */
#include "tools/catalogue_builder/clipart_picture.h"

namespace velmora::tools {

CataloguePicture MakeClipArtPicture(const pixelart::PixelImage& rendered, int minColours) {
  return ConvertCataloguePicture(rendered, kClipArtGrids, minColours);
}

}  // namespace velmora::tools
