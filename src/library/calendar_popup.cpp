/*
 * Empties the grid and fills it again on each opening, one slot a day from today backwards, then
 * lays it out at once.
 */
#include "library/calendar_popup.h"

#include <vector>

#include "library/daily_picture.h"
#include "library/daily_picture_view.h"
#include "library/image_data_holder.h"
#include "platform/scene/engine.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "storage/persistent_data.h"

namespace velmora {

void CalendarPopup::ShowPopup() {
  Popup<CalendarPopup>::ShowPopup();
  PersistentData* storage = PersistentData::Instance();
  ImageDataHolder* catalogue = storage ? storage->imageDataHolder : nullptr;
  if (!content || !catalogue) return;
  GameObject& grid = content->gameObject();
  // Collected first, so the removal loop does not index a child list that it may be changing.
  std::vector<GameObject*> old;
  for (std::size_t i = 0; i < grid.childCount(); ++i) old.push_back(grid.child(i));
  for (GameObject* day : old) {
    day->SetActive(false);
    engine().Destroy(day);
  }
  const LocalDate today = ClockIn(engine().services()).Today();
  // back runs from 0 to 29: opened on 30 March, the last tile is 1 March.
  for (int back = 0; back < DailyPicture::kCalendarDays; ++back) {
    const LocalDate day = today.AddDays(-back);
    RectTransform& slot = Widgets::MakeRect(grid, "Day:" + day.ToString());
    const std::string label = back == 0 ? "Today" : day.ShortLabel();
    // A day without a picture leaves its slot empty, as the null result is ignored.
    MakeDayTile(*catalogue, slot, day, "CalendarTile:" + day.ToString(), label);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

}  // namespace velmora
