/*
 * Finds records, categories and collections by linear search and changes them in place. The
 * category and collection pointers lead into the vectors themselves, so they hold only until those
 * vectors are resized.
 */
#include "library/image_data_holder.h"

#include "platform/core/random.h"

namespace velmora {

ImageDataPtr ImageDataHolder::GetImageData(const std::string& id) const {
  for (const ImageDataPtr& record : imageDatas)
    if (record && record->ID == id) return record;
  return nullptr;
}

ImageDataCategory* ImageDataHolder::GetCategory(const std::string& name) {
  for (ImageDataCategory& category : categories)
    if (category.Name == name) return &category;
  return nullptr;
}

ImageDataCategory* ImageDataHolder::GetCollection(const std::string& name) {
  for (ImageDataCategory& collection : collections)
    if (collection.Name == name) return &collection;
  return nullptr;
}

void ImageDataHolder::UnlockAll() {
  for (const ImageDataPtr& record : imageDatas)
    if (record) record->locked = false;
}

void ImageDataHolder::Shuffle() {
  ImageDataCategory* fresh = GetCategory(kNewCategory);
  if (!fresh) return;
  // Each ID goes in at a random place among those already placed, never
  // after the last of them.
  std::vector<std::string> shuffled;
  shuffled.reserve(fresh->imageIDs.size());
  for (const std::string& id : fresh->imageIDs) {
    const int32_t placed = static_cast<int32_t>(shuffled.size());
    // With A, B, C: A is placed, B goes in at 0, and C goes in at 0 or 1, giving C B A or B C A.
    // The first ID of the old order therefore ends up last.
    const int32_t index = placed == 0 ? 0 : Random::Range(0, placed);
    shuffled.insert(shuffled.begin() + index, id);
  }
  fresh->imageIDs = std::move(shuffled);
}

}  // namespace velmora
