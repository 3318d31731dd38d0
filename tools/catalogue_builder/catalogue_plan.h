#pragma once

#include <cstddef>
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
// "New" holds this many of the newest pictures.
inline constexpr std::size_t kNewCount = 120;
// The names (as the emoji list writes them) of the hand-picked emoji.
const std::vector<std::string>& PopularNames();
// The IDs of the hand-picked clip art; one that is not in the catalogue
// (left out by a gate) is skipped.
const std::vector<std::string>& PopularClipArt();

// "emoji-1f98a": the code points in lower-case hex without the
// presentation selector FE0F. Nothing that a later build may choose (the
// grid, the colours) is part of it, so progress and unlocks keep matching.
std::string PictureId(const std::vector<char32_t>& codePoints);

// Whether a picture is locked, from its ID alone so that it stays the same
// across builds: about one in four before the first tiles of each
// category are opened, so about one in five in all.
bool LockedById(std::string_view id);

// One converted picture on its way into the index.
struct PlannedPicture {
  const EmojiEntry* emoji = nullptr;  // the emoji it comes from; none for clip art
  std::string category;               // clip art: its category from the reviewed list
  CataloguePictureEntry entry;
};

// The category of a planned picture: its own, else its emoji's.
std::string CategoryOf(const PlannedPicture& picture);

// Categories for the pictures (in list order within each), "Popular" in
// the hand-picked order (emoji and clip art taking turns), "New" for the
// kNewCount highest `added` versions, newest first and otherwise in list
// order, the same in every build and run; the pictures' locks are cleared
// where a picture is among the first six of a category or in "New".
// A hand-picked emoji without a picture is skipped when it is in
// `emojiList` (a gate left it out); otherwise the result is an error text
// naming it. Empty when all went well.
std::string PlanCategories(std::vector<PlannedPicture>& pictures, std::vector<CatalogueCategoryEntry>& categories,
                           const std::vector<EmojiEntry>* emojiList = nullptr);

}  // namespace velmora::tools
