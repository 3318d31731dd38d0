#pragma once

#include <memory>

#include "library/image_data_holder.h"

namespace velmora {

class GameObject;
class PersistentData;

// The built-in pictures and their categories, with the library's tile
// template. The "New" category comes in a fresh order every run.
std::unique_ptr<ImageDataHolder> MakeCatalogue();

// Loads the catalogue onto the storage object, which keeps it for the run.
void LoadCatalogue(GameObject& storageObject, PersistentData& storage);

}  // namespace velmora
