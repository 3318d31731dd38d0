#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "library/image_data_holder.h"

namespace velmora {

class CataloguePack;

// Adds the pictures and categories of a loaded catalogue asset to the
// holder. Every record decodes its raster from the pack when first asked,
// so adding them decodes nothing.
void AddCataloguePictures(ImageDataHolder& holder, const std::shared_ptr<const CataloguePack>& pack);

}  // namespace velmora
