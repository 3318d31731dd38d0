/*
 * Fills the milestones card each time it opens. ShowPopup reads the book, writes the streak line,
 * drops the old rows and adds one row per milestone; StateOf words the right-hand text of a row
 * and AddRow lays the row out.
 */
#include "library/milestones_popup.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "library/milestone_keeper.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/widgets.h"
#include "storage/milestones.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 128.0f;
constexpr float kBadge = 88.0f;

// Only 1 takes the singular: 1 gives "1 day", 0 gives "0 days".
std::string DaysText(int days) { return std::to_string(days) + (days == 1 ? " day" : " days"); }

void AddRow(GameObject& list, const MilestoneInfo& milestone, bool reached, const std::string& state, int index) {
  RectTransform& row = Widgets::MakeRect(list, std::string("Milestone:") + milestone.id);
  // Anchored to both top corners of the list, so the zero width in the size delta below means the
  // full width of the list.
  row.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  row.SetPivot({0.5f, 1.0f});
  row.SetSizeDelta({0.0f, kRowHeight});
  // Rows hang from the top by their index: index 2 lies at -256, right under the two rows of 128
  // before it.
  row.SetAnchoredPosition({0.0f, -kRowHeight * static_cast<float>(index)});
  Image& badge = Widgets::MakePanel(row.gameObject(), "Badge", reached ? Theme::kAccent : Theme::kSurfaceMuted, 0.0f,
                                    {kBadge, kBadge});
  badge.SetShape(ImageShape::Ellipse);
  // The badge and its icon take no pointer hits, so they do not catch a touch meant for what lies
  // behind them.
  badge.raycastTarget = false;
  badge.rectTransform().Place({0.0f, 0.5f}, {0.0f, 0.0f}, {kBadge, kBadge});
  Image& icon = Widgets::MakeIcon(badge.gameObject(), "Icon", reached ? IconKind::Check : IconKind::Star,
                                  reached ? Theme::kOnAccent : Theme::kTextMuted, kBadge * 0.6f);
  icon.raycastTarget = false;
  Text& title = Widgets::MakeLabel(row.gameObject(), "Title", milestone.title, Theme::kTextBody,
                                   reached ? Theme::kText : Theme::kTextMuted, TextAnchor::MiddleLeft, {460.0f, 60.0f});
  title.SetBold(reached);
  title.rectTransform().Place({0.0f, 0.5f}, {kBadge + Theme::kSpacing, 0.0f}, {460.0f, 60.0f});
  Text& stateLabel = Widgets::MakeLabel(row.gameObject(), "State", state, Theme::kTextSmall,
                                        reached ? Theme::kAccent : Theme::kTextMuted, TextAnchor::MiddleRight,
                                        {260.0f, 60.0f});
  stateLabel.rectTransform().Place({1.0f, 0.5f}, {0.0f, 0.0f}, {260.0f, 60.0f});
}

}  // namespace

std::string MilestonesPopup::StateOf(const MilestoneInfo& milestone, const MilestoneBook& book, LocalDate today) {
  if (book.Reached(milestone.id)) {
    // The id is a C string, so its characters must be compared; == would compare addresses. A
    // reached category milestone shows the category's name when the book has one.
    if (std::strcmp(milestone.id, "category") == 0 && !book.wholeCategory().empty()) return book.wholeCategory();
    return "Reached";
  }
  const std::string id = milestone.id;
  // The count is capped at the goal: 3 towards 10 reads "3 of 10", and 12 would read "10 of 10".
  auto of = [](int have, int goal) { return std::to_string(std::min(have, goal)) + " of " + std::to_string(goal); };
  if (id == "first") return of(book.finishedCount(), 1);
  if (id == "finished-10") return of(book.finishedCount(), 10);
  if (id == "finished-50") return of(book.finishedCount(), 50);
  if (id == "finished-100") return of(book.finishedCount(), 100);
  if (id == "streak-7") return of(book.StreakOn(today), 7);
  if (id == "streak-30") return of(book.StreakOn(today), 30);
  // Milestones without a count above, "category" among them, end here until they are reached. A
  // new counted milestone needs its own line, or it shows this text too.
  return "Not yet";
}

void MilestonesPopup::ShowPopup() {
  // The base step runs before the guard, so it happens even when there is no list or book to fill.
  Popup<MilestonesPopup>::ShowPopup();
  MilestoneBook* book = MilestoneKeeper::Book();
  if (!list || !book) return;
  // Read once, so the streak line and the rows speak of the same day even if midnight passes
  // meanwhile.
  const LocalDate today = ClockIn(engine().services()).Today();
  if (streakText) {
    const int streak = book->StreakOn(today);
    streakText->SetText(streak > 0 ? "Streak: " + DaysText(streak) + " \u00b7 best " + DaysText(book->bestStreak())
                                   : "Finish a picture today to start a streak");
  }
  GameObject& rows = list->gameObject();
  // The children are gathered first, so the walk by index does not depend on when Destroy takes a
  // row out of the list.
  std::vector<GameObject*> old;
  for (std::size_t i = 0; i < rows.childCount(); ++i) old.push_back(rows.child(i));
  for (GameObject* row : old) {
    // Hidden at once, so an old row cannot show among the new ones however late it is destroyed.
    row->SetActive(false);
    engine().Destroy(row);
  }
  int index = 0;
  for (const MilestoneInfo& milestone : AllMilestones())
    AddRow(rows, milestone, book->Reached(milestone.id), StateOf(milestone, *book, today), index++);
}

}  // namespace velmora
