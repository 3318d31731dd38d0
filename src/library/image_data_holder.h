#pragma once

#include <string>
#include <vector>

#include "library/image_data.h"
#include "platform/scene/game_object.h"

namespace velmora {

// The built-in catalogue: every picture and its categories, shared by all
// scenes. Records are changed at run time (lock, status, preview) and keep
// those changes until the app ends; nothing is written back.
class ImageDataHolder {
 public:
  Prefab uiImageTemplate;  // the tile the category pages clone
  std::vector<ImageDataPtr> imageDatas;
  std::vector<ImageDataCategory> categories;
  // The seasonal collections, in their table's order; pages find them by
  // name like categories, but they have tabs of their own.
  std::vector<ImageDataCategory> collections;
  // The pictures the picture of the day is chosen from, set when the
  // catalogue is loaded (before any unlock changes a record).
  std::vector<std::string> dailyPool;

  // The first record with exactly this ID; nullptr when there is none.
  ImageDataPtr GetImageData(const std::string& id) const;
  // The first category with exactly this name; nullptr when there is none.
  ImageDataCategory* GetCategory(const std::string& name);
  // The first collection with exactly this name; nullptr when there is none.
  ImageDataCategory* GetCollection(const std::string& name);
  // Clears the lock of every picture for this run (the unlock list is untouched).
  void UnlockAll();
  // Reorders the "New" category with the shared random generator.
  void Shuffle();

  static constexpr const char* kNewCategory = "New";
};

}  // namespace velmora
