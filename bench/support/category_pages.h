#pragma once

// The library's page of a category in a benchmark's menu: a page of its own,
// or one inside the Holidays page's tabs (which share the category's name).

#include <string>

#include "library/image_content_filler.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace velmora::bench {

inline ImageContentFiller* FindCategoryPage(GameObject& object, const std::string& category) {
  if (auto* filler = object.GetComponent<ImageContentFiller>(); filler && filler->categoryName == category) return filler;
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (ImageContentFiller* found = FindCategoryPage(*object.child(i), category)) return found;
  return nullptr;
}

inline ImageContentFiller* FindCategoryPage(Engine& engine, const std::string& category) {
  for (const auto& root : engine.activeScene().roots())
    if (ImageContentFiller* found = FindCategoryPage(*root, category)) return found;
  return nullptr;
}

}  // namespace velmora::bench
