#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "storage/milestones.h"

namespace velmora {

// Keeps the run's milestone book on the storage object, which lives for
// the whole run, and remembers whether its file was found damaged so the
// player is told once.
class MilestoneKeeper : public Component {
 public:
  // The book, read from "milestones.json" in the data folder on first use;
  // nullptr without the storage component.
  static MilestoneBook* Book();
  // True once after the file was found damaged and moved aside.
  static bool TakeDamageReport();

 private:
  static MilestoneKeeper* Kept();
  std::optional<MilestoneBook> book_;
  bool damageToReport_ = false;
};

}  // namespace velmora
