#include "library/streak_view.h"

#include <algorithm>
#include <string>

#include "library/milestone_keeper.h"
#include "platform/core/i18n/translation.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"
#include "storage/milestones.h"

namespace velmora {

void StreakView::Start() {
  MilestoneBook* book = MilestoneKeeper::Book();
  const int days = book ? book->StreakOn(ClockIn(engine().services()).Today()) : 0;
  if (label) label->SetText(std::to_string(days));
  // TRANSLATORS: under the number of days in a row with a finished picture ("5 / day streak").
  if (note) note->SetText(TrPlural("day streak", "day streak", static_cast<uint64_t>(std::max(days, 0))));
}

}  // namespace velmora
