#include "library/streak_view.h"

#include <string>

#include "frame/info_messages.h"
#include "frame/personal_utility.h"
#include "gamescene/player_notice.h"
#include "library/milestone_keeper.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"
#include "storage/milestones.h"

namespace velmora {
namespace {

// Everything to tell at once, in one message.
void TellNews() {
  std::string news;
  if (MilestoneKeeper::TakeDamageReport()) news = InfoMessages::kMilestonesDamaged;
  if (MilestoneBook* book = MilestoneKeeper::Book())
    for (const std::string& id : book->TakeUntold())
      if (const MilestoneInfo* info = FindMilestone(id)) news += (news.empty() ? "" : "\n") + std::string(info->message);
  if (!news.empty()) TellPlayer(news);
}

}  // namespace

void StreakView::Start() {
  MilestoneBook* book = MilestoneKeeper::Book();
  if (label) label->SetText(std::to_string(book ? book->StreakOn(ClockIn(engine().services()).Today()) : 0));
  // After the scene's start steps, so the info box is ready.
  PersonalUtility::DelayByFrames(TellNews, 1, this);
}

}  // namespace velmora
