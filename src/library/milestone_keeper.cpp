/*
 * Finds or adds the one keeper on the storage object and loads its book on first need. Both public
 * calls go through Kept, so either may come first.
 */
#include "library/milestone_keeper.h"

#include "platform/core/files.h"
#include "platform/scene/game_object.h"
#include "storage/persistent_data.h"

namespace velmora {

MilestoneKeeper* MilestoneKeeper::Kept() {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return nullptr;
  GameObject& holder = storage->gameObject();
  MilestoneKeeper* keeper = holder.GetComponent<MilestoneKeeper>();
  if (!keeper) keeper = holder.AddComponent<MilestoneKeeper>();
  // An engaged book_ marks the load as done, even after a damaged file, so the file is read once
  // per keeper.
  if (!keeper->book_) {
    keeper->book_.emplace(DataFolder::Path() / "milestones.json");
    keeper->damageToReport_ = keeper->book_->Load() == MilestoneBook::LoadOutcome::Damaged;
  }
  return keeper;
}

MilestoneBook* MilestoneKeeper::Book() {
  MilestoneKeeper* keeper = Kept();
  return keeper ? &*keeper->book_ : nullptr;
}

bool MilestoneKeeper::TakeDamageReport() {
  MilestoneKeeper* keeper = Kept();
  if (!keeper || !keeper->damageToReport_) return false;
  keeper->damageToReport_ = false;
  return true;
}

}  // namespace velmora
