#pragma once

#include "platform/scene/game_object.h"

namespace velmora {
class ImageContentFiller;
}

namespace velmora::LibraryUi {

inline constexpr float kSearchBarHeight = 104.0f;

// The search bar at the top of the library screen: the field
// "SearchField" and the difficulty filter "DifficultyFilter". While the
// player filters, `browsing` (the day's picture, the tabs and their pages)
// gives way to `resultsPage`, whose filler shows the matches, and
// `noMatches` says when there are none.
void BuildLibrarySearch(GameObject& screen, GameObject& browsing, GameObject& resultsPage, ImageContentFiller& results,
                        GameObject& noMatches);

}  // namespace velmora::LibraryUi
