#pragma once

#include <filesystem>
#include <memory>

#include "library/image_data_holder.h"

namespace velmora {

class CataloguePack;
class GameObject;
class PersistentData;

// The folder of the catalogue asset: "catalogue" in the asset folder
// (AssetFolder: beside the program, installed, or the build's).
std::filesystem::path CatalogueFolder();

// The built-in pictures and their categories in display order, with the
// library's tile template: the cottage first in "Popular", then the
// pictures of the catalogue asset (none when pack is null).
std::unique_ptr<ImageDataHolder> MakeCatalogue(const std::shared_ptr<const CataloguePack>& pack);

// The catalogue asset in the folder; none when it is missing or damaged,
// which is logged as an error.
std::shared_ptr<const CataloguePack> OpenCatalogueOrLog(const std::filesystem::path& folder);

// Loads the catalogue onto the storage object, which keeps it for the run,
// and renames progress files and unlocks kept under the catalogue's old IDs. When the asset is missing or damaged the error is
// logged and the cottage is the one picture.
void LoadCatalogue(GameObject& storageObject, PersistentData& storage,
                   const std::filesystem::path& folder = CatalogueFolder());

}  // namespace velmora
