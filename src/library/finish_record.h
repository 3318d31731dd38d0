#pragma once

#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace velmora {

class ImageDataHolder;
class MilestoneBook;

// Records the picture the game scene has just finished in the milestone
// book: the work (its catalogue ID, or its file's name for the player's
// own pictures), today's streak, and a category all of whose pictures are
// now finished. Returns the milestones this reached.
std::vector<std::string> RecordFinishedWork(MilestoneBook& book, const std::string& catalogueId,
                                            const std::string& savePath, LocalDate today,
                                            ImageDataHolder* catalogue);

// The same for the picture storage handed to the game scene, on the run's
// clock; called when the finish screen opens.
void RecordFinishedPicture();

}  // namespace velmora
