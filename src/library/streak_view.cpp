#include "library/streak_view.h"

#include <string>

#include "library/milestone_keeper.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"
#include "storage/milestones.h"

namespace velmora {

void StreakView::Start() {
  MilestoneBook* book = MilestoneKeeper::Book();
  if (label) label->SetText(std::to_string(book ? book->StreakOn(ClockIn(engine().services()).Today()) : 0));
}

}  // namespace velmora
