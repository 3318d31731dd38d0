/*
 * Keeps the date seen at start, compares it on every update, and reloads the active scene at most
 * once when the two differ.
 */
#include "library/day_watch.h"

#include "platform/scene/engine.h"

namespace velmora {

void DayWatch::Start() { day_ = ClockIn(engine().services()).Today(); }

void DayWatch::Update() {
  const Clock& clock = ClockIn(engine().services());
  if (reloading_) return;
  if (clock.Today() != day_) {
    reloading_ = true;
    engine().LoadScene(engine().activeScene().name());
    return;
  }
  engine().WakeIn(clock.SecondsToMidnight());
}

}  // namespace velmora
