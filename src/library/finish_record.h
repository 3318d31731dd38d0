#pragma once

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/raster.h"

namespace velmora {

class ImageDataHolder;
class MilestoneBook;

// A picture the game scene has just finished, as the milestone book needs
// to know it.
struct FinishedWork {
  std::string catalogueId;  // empty for the player's own pictures
  std::string savePath;     // the progress file it is saved to now
  std::string savedFolder;  // the folder of catalogue pictures' progress files
  const Raster* picture = nullptr;
  bool anythingPainted = false;
};

// The names a finished work is known by in the milestone book: its
// catalogue ID (also read from the name of a catalogue picture's progress
// file, when it was opened from My works), the name of its file for the
// player's own pictures, and a key of the picture's pixels, which every
// finished copy of it shares.
std::vector<std::string> FinishedWorkNames(const FinishedWork& work);

// A key of a picture's size and pixels (as 8-bit channels, whatever the
// raster's layout): "picture:" and 16 hexadecimal digits.
std::string PictureKey(const Raster& picture);

// Records the finished work in the milestone book: the pictures finished,
// today's streak, and a category all of whose pictures are now finished.
// A work counts once, however many finished copies it gets; a work with
// nothing painted is not a finished picture and counts for nothing.
// Returns the milestones this reached.
std::vector<std::string> RecordFinishedWork(MilestoneBook& book, const FinishedWork& work, LocalDate today,
                                            ImageDataHolder* catalogue);

// The same for the picture storage handed to the game scene, on the run's
// clock; called when the finish screen opens.
void RecordFinishedPicture();

}  // namespace velmora
