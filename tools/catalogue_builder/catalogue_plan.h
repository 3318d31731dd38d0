#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_index.h"
#include "tools/catalogue_builder/emoji_list.h"

namespace velmora::tools {

// The library's category of an emoji subgroup, empty for none.
std::string CategoryOf(const EmojiEntry& emoji);
// Every category in display order, the hand-picked and the newest first.
const std::vector<std::string>& CategoryOrder();
inline constexpr const char* kPopular = "Popular";
inline constexpr const char* kNew = "New";
// Emoji of this version or later make up "New" (E13.0 as 130).
inline constexpr int kNewSinceVersion = 130;
// The names (as the emoji list writes them) of the hand-picked pictures.
const std::vector<std::string>& PopularNames();

// "emoji-1f98a-32": the code points in lower-case hex without the
// presentation selector FE0F, then the grid size.
std::string PictureId(const std::vector<char32_t>& codePoints, int cells);

// Whether a picture is locked, from its ID alone so that it stays the same
// across builds: about one in four before the first tiles of each
// category are opened, so about one in five in all.
bool LockedById(std::string_view id);

// One converted emoji on its way into the index.
struct PlannedPicture {
  const EmojiEntry* emoji = nullptr;
  CataloguePictureEntry entry;
};

// Categories for the pictures (in list order within each), "Popular" in
// the hand-picked order, "New" for the newest emoji; the pictures' locks
// are cleared where a picture is among the first six of a category or in
// "New" (which the game shuffles). Returns an error text for a hand-picked
// name that has no picture, empty otherwise.
std::string PlanCategories(std::vector<PlannedPicture>& pictures, std::vector<CatalogueCategoryEntry>& categories);

}  // namespace velmora::tools
