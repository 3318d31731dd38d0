/*
 * Links the game's storage folder with the scene in play. Awake builds the path strings first, and
 * the methods that touch files or folders use those strings as they stand, so none of them may run
 * earlier. A save takes the puzzle's texture, flags and preview, writes them as a progress record
 * to textureSavePath, then writes the replay. Listing goes the other way, from folder names to
 * files to decoded pictures, and drops a file that fails instead of giving up. The unlock list is
 * kept in memory and on disk, with unlockFileUnreadable deciding whether the disk copy must be
 * read again before it is overwritten.
 */
#include "storage/persistent_data.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "import/texture_scale.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "puzzle/texture_manager.h"
#include "storage/replay_file.h"
#include "storage/storage_errors.h"
#include "storage/storage_layout.h"
#include "storage/unlock_list.h"

namespace velmora {
namespace {

// Releases a raster when the scope ends, however it ends.
struct ReleaseOnExit {
  // May be null, in which case the destructor does nothing.
  RasterPtr raster;
  ~ReleaseOnExit() {
    if (raster) raster->Release();
  }
};

// Trailing slashes are cut so that the suffixes added in BuildPaths never give a double slash:
// "/data/app//" becomes "/data/app". A lone "/" is kept, because the loop stops at one character.
std::string BaseFolder() {
  std::string base = DataFolder::Path().string();
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

// An empty string from WriteAllBytesAtomic means success. Both failures leave as FileWriteError,
// so callers of the two share methods have one type to handle.
void WriteShareFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!Files::CreateDirectory(std::filesystem::path(path).parent_path()))
    throw FileWriteError("Could not create the folder of \"" + path + "\"");
  if (const std::string error = Files::WriteAllBytesAtomic(path, bytes); !error.empty()) throw FileWriteError(error);
}

}  // namespace

// The order matters: cleaning up and loading need the paths, and the clean-up of Temp looks at the
// folder BuildPaths has just named.
void PersistentData::Awake() {
  BuildPaths();
  // Saves that an earlier run left unfinished: of the settings and the
  // unlock list beside them, of progress files and replays in Temp.
  Files::RemoveStaleTemporaryFiles(BaseFolder());
  Files::RemoveStaleTemporaryFiles(TEMPORARY_PATH);
  MoveFilesOfEarlierLayout();
  GetUnlockedImages();
}

// Copies the example into a raster of its own, so the filter mode set here does not change
// exampleTex. Without an example, mainTexture keeps whatever it held.
void PersistentData::Start() {
  if (!exampleTex) return;
  mainTexture = Raster::Create(exampleTex->width(), exampleTex->height(), exampleTex->format());
  mainTexture->LoadRawBytes(exampleTex->RawBytes());
  mainTexture->SetFilterMode(FilterMode::Point);
  mainTexture->Apply();
}

void PersistentData::BuildPaths() {
  const std::string base = BaseFolder();
  UNLOCK_DATA_PATH = base + "/unlocked.json";
  IMPORTED_PATH = base + "/Imported";
  SAVED_PATH = base + "/Saved";
  COMPLETED_PATH = base + "/Completed";
  REPLAYS_PATH = base + "/" + StorageLayout::kReplaysFolder;
  DAMAGED_PATH = base + "/" + StorageLayout::kDamagedFolder;
  TEMPORARY_PATH = base + "/" + StorageLayout::kTemporaryFolder;
  SHARE_PATH = base + "/tmp.png";
  SHARE_REPLAY_PATH = base + "/tmp.gif";
}

void PersistentData::MoveFilesOfEarlierLayout() {
  const StorageLayout::Migration moved = StorageLayout::MoveFilesOfEarlierLayout(BaseFolder());
  // Silent when nothing was moved, which keeps an ordinary start out of the log; failures are
  // logged below in either case.
  if (moved.replaysMoved > 0 || moved.damagedMoved > 0)
    Log::Info("Moved " + std::to_string(moved.replaysMoved) + " replays to " + REPLAYS_PATH + " and " +
              std::to_string(moved.damagedMoved) + " damaged files to " + DAMAGED_PATH);
  for (const std::string& failure : moved.failures) Log::Error(failure + "; it stays and is tried again next start");
}

void PersistentData::CheckAndCreateDirectories() {
  // Covers just the folders that hold progress files. The replay folder is created by
  // ReplayFile::Write when a replay is saved.
  for (const std::string* folder : {&SAVED_PATH, &IMPORTED_PATH, &COMPLETED_PATH}) {
    if (Files::IsDirectory(*folder)) continue;
    if (!Files::CreateDirectory(*folder)) throw FileWriteError("Could not create the folder \"" + *folder + "\"");
  }
}

// SaveActiveTexture uses the path set here but not this raster: its pixels come from the
// TextureManager's texture.
void PersistentData::AssignMainTexture(RasterPtr tex, std::string savePath) {
  mainTexture = std::move(tex);
  textureSavePath = std::move(savePath);
}

void PersistentData::SaveActiveTexture() {
  TextureManager* puzzle = TextureManager::Instance();
  // Checked before anything else, so a call without a puzzle changes no file.
  if (puzzle == nullptr || !puzzle->texture) throw StorageError("There is no picture in play to save");
  puzzle->HighlightColor(-1);
  // The holder releases the preview even when a later step throws. MakeProgressRecord copies the
  // preview's bytes, so nothing needs the raster after that.
  const ReleaseOnExit preview{puzzle->ConstructPreviewTexture()};
  CheckAndCreateDirectories();
  // Written before the replay on purpose: if this throws, the function ends here and the existing
  // replay is not touched.
  WriteProgressFile(textureSavePath, MakeProgressRecord(*puzzle->texture, puzzle->fillMatrix.ToColumns(), *preview.raster));
  // The replay goes beside it; losing it costs only the time-lapse, so a
  // failure is logged and the save still counts.
  try {
    ReplayFile::Write(ReplayFile::PathFor(textureSavePath), puzzle->paintingRecord, puzzle->texture->width(),
                      puzzle->texture->height());
  } catch (const StorageError& e) {
    Log::Error("The replay of \"" + textureSavePath + "\" could not be saved: " + e.what());
  }
}

ImportedTextureData PersistentData::GetTextureFromFile(const std::string& path) { return ReadProgressFile(path); }

// Results keep the order of the paths, but may be fewer than the paths, so the two lists must not
// be matched by index.
std::vector<ImportedTextureData> PersistentData::GetTexturesFromFiles(const std::vector<std::string>& paths) {
  std::vector<ImportedTextureData> textures;
  for (const std::string& path : paths) {
    try {
      // The handler takes any std::exception, not just storage errors, so a failed allocation for
      // one picture also skips only that file.
      textures.push_back(GetTextureFromFile(path));
    } catch (const std::exception& e) {
      Log::Warning("Skipped the progress file \"" + path + "\": " + e.what());
    }
  }
  return textures;
}

// The folders are created before they are listed, so a first run finds empty folders. If one
// cannot be created, the FileWriteError reaches the caller, unlike the errors of single files.
std::vector<ImportedTextureData> PersistentData::ListFolders(std::initializer_list<const std::string*> folders) {
  CheckAndCreateDirectories();
  std::vector<std::string> paths;
  for (const std::string* folder : folders)
    for (const auto& file : ListProgressFiles(*folder)) paths.push_back(file.string());
  return GetTexturesFromFiles(paths);
}

std::vector<ImportedTextureData> PersistentData::GetAllSavedTextures() {
  return ListFolders({&SAVED_PATH, &IMPORTED_PATH});
}

std::vector<ImportedTextureData> PersistentData::GetImportedTextures() { return ListFolders({&IMPORTED_PATH}); }

std::vector<ImportedTextureData> PersistentData::GetCompletedTextures() { return ListFolders({&COMPLETED_PATH}); }

// Each grey value is the plain mean of the three colour channels, not weighted by brightness, and
// alpha is carried over: (0.9, 0.3, 0.3) becomes 0.5 in all three.
RasterPtr PersistentData::ConstructPreviewTex(const Raster& tex) {
  auto preview = Raster::Create(tex.width(), tex.height(), PixelFormat::ARGB32);
  preview->SetFilterMode(FilterMode::Point);
  for (int x = 0; x < tex.width(); ++x) {
    for (int y = 0; y < tex.height(); ++y) {
      const Color c = tex.GetPixel(x, y);
      const float grey = (c.r + c.g + c.b) / 3.0f;
      preview->SetPixel(x, y, Color(grey, grey, grey, c.a));
    }
  }
  preview->Apply();
  return preview;
}

// The caller's raster is scaled and its filter mode changed before encoding, and neither is undone
// if encoding or writing fails. Pass a copy if the full-size picture is still needed.
void PersistentData::SaveTextureForShare(Raster& tex) {
  tex.SetFilterMode(FilterMode::Point);
  TextureScale::Point(tex, kShareSize, kShareSize);
  const std::vector<uint8_t> png = ImageCodec::EncodePng(tex);
  if (png.empty()) throw FileWriteError("The picture could not be encoded as PNG");
  WriteShareFile(SHARE_PATH, png);
}

void PersistentData::SaveReplayForShare(const std::vector<uint8_t>& gif) {
  if (gif.empty()) throw FileWriteError("There is no replay to share");
  WriteShareFile(SHARE_REPLAY_PATH, gif);
}

// The unreadable flag is kept with the IDs because SaveUnlockedImages must not mistake a list that
// failed to load for an empty one.
void PersistentData::GetUnlockedImages() {
  UnlockList::Loaded loaded = UnlockList::Load(UNLOCK_DATA_PATH);
  unlockedImages = std::move(loaded.ids);
  unlockFileUnreadable = loaded.unreadable;
}

// The ID joins the list in memory before any file access, so it counts as unlocked for this run
// whatever happens next.
bool PersistentData::SaveUnlockedImages(const std::string& id) {
  unlockedImages.push_back(id);
  if (unlockFileUnreadable) {
    UnlockList::Loaded again = UnlockList::Load(UNLOCK_DATA_PATH);
    if (again.unreadable) {
      Log::Error("The unlock of \"" + id + "\" holds for this run only: the unlock list cannot be read");
      return false;
    }
    // It reads now: what it held comes first, then this run's unlocks.
    for (std::string& earlier : unlockedImages)
      if (std::find(again.ids.begin(), again.ids.end(), earlier) == again.ids.end()) again.ids.push_back(std::move(earlier));
    // The old list now has moved-from strings in it, so it is replaced whole. With "a", "b" on
    // disk and "b", "c" from this run, the result is "a", "b", "c".
    unlockedImages = std::move(again.ids);
    unlockFileUnreadable = false;
  }
  // If this fails, the full list is still in memory, and the next unlock writes all of it again.
  return UnlockList::Save(UNLOCK_DATA_PATH, unlockedImages);
}

namespace {
// Out-of-range counts go to the nearest bound: -3 gives 0 and 1200 gives 999.
int32_t ClampToolCount(int32_t count) { return std::clamp(count, 0, PersistentData::kMaxToolCount); }
}  // namespace

int32_t PersistentData::GetMagicFillCount() {
  return ClampToolCount(Settings::GetInt(kMagicFillKey, kDefaultToolCount));
}
void PersistentData::SetMagicFillCount(int32_t count) { Settings::SetInt(kMagicFillKey, ClampToolCount(count)); }
int32_t PersistentData::GetFloodFillCount() {
  return ClampToolCount(Settings::GetInt(kFloodFillKey, kDefaultToolCount));
}
void PersistentData::SetFloodFillCount(int32_t count) { Settings::SetInt(kFloodFillKey, ClampToolCount(count)); }

}  // namespace velmora
