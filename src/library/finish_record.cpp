#include "library/finish_record.h"

#include <algorithm>
#include <filesystem>

#include "library/image_data_holder.h"
#include "library/milestone_keeper.h"
#include "platform/scene/engine.h"
#include "storage/milestones.h"
#include "storage/persistent_data.h"

namespace velmora {

std::vector<std::string> RecordFinishedWork(MilestoneBook& book, const std::string& catalogueId,
                                            const std::string& savePath, LocalDate today,
                                            ImageDataHolder* catalogue) {
  const std::string key = !catalogueId.empty() ? catalogueId : std::filesystem::path(savePath).filename().string();
  std::vector<std::string> reached = book.RecordFinish(key, today);
  if (catalogue && !catalogueId.empty() && !book.Reached("category")) {
    for (const ImageDataCategory& category : catalogue->categories) {
      const auto& ids = category.imageIDs;
      if (ids.empty() || std::find(ids.begin(), ids.end(), catalogueId) == ids.end()) continue;
      if (!std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return book.HasFinished(id); })) continue;
      for (std::string& id : book.RecordWholeCategory(category.Name)) reached.push_back(std::move(id));
      break;
    }
  }
  return reached;
}

void RecordFinishedPicture() {
  PersistentData* storage = PersistentData::Instance();
  MilestoneBook* book = MilestoneKeeper::Book();
  if (!storage || !book) return;
  const std::string id = storage->imageData ? storage->imageData->ID : std::string();
  if (id.empty() && storage->textureSavePath.empty()) return;  // a picture of the scene's own
  RecordFinishedWork(*book, id, storage->textureSavePath, ClockIn(storage->engine().services()).Today(),
                     storage->imageDataHolder);
}

}  // namespace velmora
