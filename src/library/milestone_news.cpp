/*
 * Tells the news of the menu in one task: first the damaged file's notice, then the untold
 * milestones joined into a single banner text that hides itself after a while.
 */
#include "library/milestone_news.h"

#include <string>

#include "frame/info_messages.h"
#include "gamescene/player_notice.h"
#include "library/milestone_keeper.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "storage/milestones.h"

namespace velmora {

void MilestoneNews::Start() { StartTask(TellNews()); }

Task MilestoneNews::TellNews() {
  // After the scene's start steps, so the info box is ready.
  co_await NextFrame{};
  if (MilestoneKeeper::TakeDamageReport()) TellPlayer(InfoMessages::kMilestonesDamaged);
  MilestoneBook* book = MilestoneKeeper::Book();
  if (!book) co_return;
  std::string news;
  for (const std::string& id : book->TakeUntold()) {
    const MilestoneInfo* info = FindMilestone(id);
    // An id that the milestone table does not know is passed over.
    if (!info) continue;
    // The whole category by its name.
    const std::string message = id == "category" && !book->wholeCategory().empty()
                                    ? "Every picture of " + book->wholeCategory() + " finished. Bravo!"
                                    : std::string(info->message);
    // The break goes before each message but the first, so two messages make two lines with no
    // empty one.
    news += (news.empty() ? "" : "\n") + message;
  }
  if (news.empty() || !banner || !bannerText) co_return;
  bannerText->SetText(news);
  banner->SetActive(true);
  co_await Seconds{kBannerSeconds};
  // Tested again because the banner may be gone after the wait.
  if (banner) banner->SetActive(false);
}

}  // namespace velmora
