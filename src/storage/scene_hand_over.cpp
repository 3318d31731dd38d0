#include "storage/scene_hand_over.h"

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/replay_file.h"
#include "storage/storage_layout.h"

namespace velmora {
namespace {

// The replay saved with the progress file, when it tells how the saved
// flags were painted. Otherwise none: the restore then records the painted
// pixels in the order it reads them and recording goes on from there. A
// damaged or mismatched replay is logged and set aside, never fatal.
std::optional<PaintingRecord> SavedReplay(const TextureManager& puzzle, const std::string& progressFile,
                                          const FillMatrix& flags) {
  if (progressFile.empty()) return std::nullopt;
  const std::filesystem::path path = ReplayFile::PathFor(progressFile);
  const int32_t width = puzzle.texture ? puzzle.texture->width() : 0;
  const int32_t height = puzzle.texture ? puzzle.texture->height() : 0;
  try {
    ReplayFile::Contents saved = ReplayFile::Read(path);
    std::string mismatch;
    if (saved.width != width || saved.height != height)
      mismatch = "it was recorded for a " + std::to_string(saved.width) + "x" + std::to_string(saved.height) + " picture";
    else
      mismatch = FindRecordMismatch(saved.record, puzzle.numberMatrix, flags);
    if (!mismatch.empty()) throw ReplayFileError(mismatch);
    return std::move(saved.record);
  } catch (const FileNotFoundError&) {
    Log::Info("\"" + progressFile + "\" has no replay; it starts from the painted pixels");
  } catch (const FileReadError& e) {
    Log::Warning("The replay \"" + path.string() + "\" cannot be read now (" + e.what() +
                 "); recording starts again from the painted pixels");
  } catch (const StorageError& e) {
    // Kept, out of the way of the next save, which writes the record anew.
    const std::filesystem::path aside = StorageLayout::SetAsideReplay(path);
    Log::Warning("The replay \"" + path.string() + "\" cannot be used (" + e.what() + "); " +
                 (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside.string()) +
                 ", recording starts again from the painted pixels");
  }
  return std::nullopt;
}

}  // namespace

void TakeHandedOverPicture(TextureManager& puzzle) {
  const PersistentData* storage = PersistentData::Instance();
  if (storage == nullptr) return;
  if (RasterPtr picture = storage->GetMainTexture()) puzzle.texture = std::move(picture);
}

void RestoreHandedOverProgress(TextureManager& puzzle) {
  const PersistentData* storage = PersistentData::Instance();
  const int64_t frame = puzzle.engine().time().frameCount;
  if (storage == nullptr || !storage->inProgress) {
    puzzle.paintingRecord.ContinueAt(frame);
    return;
  }
  if (!storage->imageData || !storage->imageData->completedData) {
    Log::Warning("The picture is marked as continued but its saved flags are missing; starting it afresh");
    puzzle.paintingRecord.ContinueAt(frame);
    return;
  }
  const FillMatrix& flags = *storage->imageData->completedData;
  const std::optional<PaintingRecord> replay = SavedReplay(puzzle, storage->textureSavePath, flags);
  // The pointer refers to the local optional, so it must not be kept beyond this function.
  puzzle.RestoreFilledPixels(flags, replay ? &*replay : nullptr);
  puzzle.paintingRecord.ContinueAt(frame);
}

}  // namespace velmora
