#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"

namespace velmora::TodayUi {

// How tall the library's "Today" section is, in reference units.
inline constexpr float kSectionHeight = 248.0f;

// The "Today" section along the top of `screen`: the tile of today's
// picture with the date, the streak beside a flame (MilestonesButton with
// StreakLabel), which opens the milestones card, and the calendar button.
void BuildTodaySection(GameObject& screen);
// The banner above the menu's bottom bar that tells a milestone reached.
void BuildMilestoneBanner(GameObject& menuCanvas);
// The calendar card and the milestones card on the menu's popup canvas.
void BuildCalendarPopup(GameObject& popupCanvas);
void BuildMilestonesPopup(GameObject& popupCanvas);

}  // namespace velmora::TodayUi
