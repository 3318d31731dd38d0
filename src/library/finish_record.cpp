/*
 * Turns a finished picture into names and enters them in the milestone book. RecordFinishedPicture
 * gathers the work from storage and the texture manager, FinishedWorkNames derives its names, and
 * RecordFinishedWork records them and then looks for a completed category. The order of the names
 * matters: for a catalogue picture the first one is its catalogue ID.
 */
#include "library/finish_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "library/image_data_holder.h"
#include "library/milestone_keeper.h"
#include "platform/scene/engine.h"
#include "puzzle/texture_manager.h"
#include "storage/milestones.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

// 64-bit FNV-1a.
class PixelHash {
 public:
  // Takes the lowest bytes, least significant first, so the key does not depend on the machine's
  // byte order.
  void Add(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The added slash keeps out folders that merely start alike: with folder "a/Saved", "a/Saved/x"
// matches and "a/Saved2/x" does not.
bool InFolder(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.rfind(folder + "/", 0) == 0;
}

// Cells numbered below 1 do not count, and both matrices bound the loops, so differing sizes are
// not read past the end.
bool AnyCellPainted(const TextureManager& model) {
  for (std::size_t x = 0; x < model.fillMatrix.size() && x < model.numberMatrix.size(); ++x)
    for (std::size_t y = 0; y < model.fillMatrix[x].size() && y < model.numberMatrix[x].size(); ++y)
      if (model.fillMatrix[x][y] && model.numberMatrix[x][y] >= 1) return true;
  return false;
}

}  // namespace

std::string PictureKey(const Raster& picture) {
  PixelHash hash;
  // The size goes in first, so a 2 by 8 and a 4 by 4 picture of one colour feed different bytes to
  // the hash.
  hash.Add(static_cast<uint32_t>(picture.width()), 4);
  hash.Add(static_cast<uint32_t>(picture.height()), 4);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Color c = picture.GetPixel(x, y);
      for (const float channel : {c.r, c.g, c.b, c.a}) hash.Add(ChannelToByte(channel), 1);
    }
  char text[32];
  // Eight characters of prefix, 16 digits and the terminator make 25, which fits the buffer of 32.
  std::snprintf(text, sizeof text, "picture:%016llx", static_cast<unsigned long long>(hash.value()));
  return text;
}

std::vector<std::string> FinishedWorkNames(const FinishedWork& work) {
  std::vector<std::string> names;
  const std::filesystem::path file(work.savePath);
  if (!work.catalogueId.empty())
    names.push_back(work.catalogueId);
  else if (InFolder(work.savePath, work.savedFolder))
    names.push_back(file.stem().string());  // catalogue progress files are named by the picture's ID
  else if (!work.savePath.empty())
    names.push_back(file.filename().string());
  if (work.picture) names.push_back(PictureKey(*work.picture));
  return names;
}

std::vector<std::string> RecordFinishedWork(MilestoneBook& book, const FinishedWork& work, LocalDate today,
                                            ImageDataHolder* catalogue) {
  if (!work.anythingPainted) return {};
  const std::vector<std::string> names = FinishedWorkNames(work);
  // Recorded before the category check, which asks the book about every picture of the category,
  // this one included.
  std::vector<std::string> reached = book.RecordFinish(names, today);
  const bool catalogued = !work.catalogueId.empty() || InFolder(work.savePath, work.savedFolder);
  if (catalogue && catalogued && !names.empty() && !book.Reached("category")) {
    const std::string& id = names.front();
    for (const ImageDataCategory& category : catalogue->categories) {
      const auto& ids = category.imageIDs;
      if (ids.empty() || std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
      if (!std::all_of(ids.begin(), ids.end(), [&](const std::string& each) { return book.HasFinished(each); })) continue;
      for (std::string& milestone : book.RecordWholeCategory(category.Name)) reached.push_back(std::move(milestone));
      // At most one category is recorded per finish: the first in catalogue order that holds this
      // picture and is complete.
      break;
    }
  }
  return reached;
}

void RecordFinishedPicture() {
  PersistentData* storage = PersistentData::Instance();
  MilestoneBook* book = MilestoneKeeper::Book();
  if (!storage || !book) return;
  FinishedWork work;
  work.catalogueId = storage->imageData ? storage->imageData->ID : std::string();
  work.savePath = storage->textureSavePath;
  work.savedFolder = storage->SAVED_PATH;
  if (work.catalogueId.empty() && work.savePath.empty()) return;  // a picture of the scene's own
  // Without a texture manager anythingPainted stays false, and RecordFinishedWork then records
  // nothing.
  if (const TextureManager* model = TextureManager::Instance()) {
    work.picture = model->texture.get();
    work.anythingPainted = AnyCellPainted(*model);
  }
  RecordFinishedWork(*book, work, ClockIn(storage->engine().services()).Today(), storage->imageDataHolder);
}

}  // namespace velmora
