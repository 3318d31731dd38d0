/*
 * Turns the pack's index into records and categories, appended after whatever the holder already
 * has; pictures stay encoded until a record's decodeTexture is called.
 */
#include "library/catalogue_loader.h"

#include "catalogue/catalogue_pack.h"

namespace velmora {

void AddCataloguePictures(ImageDataHolder& holder, const std::shared_ptr<const CataloguePack>& pack) {
  const CatalogueIndex& index = pack->index();
  holder.imageDatas.reserve(holder.imageDatas.size() + index.pictures.size());
  for (const CataloguePictureEntry& entry : index.pictures) {
    auto record = std::make_shared<ImageData>();
    record->ID = entry.id;
    record->locked = entry.locked;
    record->cells = entry.size;
    record->colours = entry.colours;
    record->name = entry.name;
    record->difficulty = entry.difficulty;
    record->source = entry.source;
    // The pack outlives every record that can still decode from it.
    record->decodeTexture = [pack, picture = &entry] { return pack->Decode(*picture); };
    holder.imageDatas.push_back(std::move(record));
  }
  for (const CatalogueCategoryEntry& category : index.categories)
    holder.categories.push_back({category.name, category.ids});
}

}  // namespace velmora
