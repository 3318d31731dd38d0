#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/singleton.h"
#include "library/image_data.h"
#include "platform/core/raster.h"
#include "storage/progress_file.h"
#include "storage/texutre_save_data.h"

namespace velmora {

class ImageDataHolder;

// The app's storage: the folders and files of the private storage folder,
// the picture handed from one scene to the next, the progress files, the
// unlock list and the tool counts. One instance lives for the whole run.
class PersistentData : public PersistentSingleton<PersistentData> {
 public:
  using TexutreSaveData = velmora::TexutreSaveData;

  std::vector<std::string> unlockedImages;   // unlocked catalogue IDs, oldest first
  ImageDataHolder* imageDataHolder = nullptr;  // the catalogue, set in the scene
  RasterPtr exampleTex;                        // optional example picture, set in the scene
  ImageDataPtr imageData;                      // the record of the picture being opened

 private:
  RasterPtr mainTexture;

 public:
  std::string textureSavePath;  // where SaveActiveTexture writes next
  bool inProgress = false;      // the game scene restores imageData->completedData
  // A finished work opened from My works: the game scene shows its reveal
  // and finish card at once, however much of it was painted.
  bool openFinished = false;

  std::string IMPORTED_PATH;
  std::string SAVED_PATH;
  std::string COMPLETED_PATH;
  std::string REPLAYS_PATH;    // the replays of the three folders above (storage_layout.h)
  std::string DAMAGED_PATH;    // files of those folders that could not be used, kept
  std::string TEMPORARY_PATH;  // saves under way
  std::string SHARE_PATH;
  std::string SHARE_REPLAY_PATH;  // the replay GIF written for sharing
  std::string UNLOCK_DATA_PATH;

  // --- hand-over ---
  void AssignMainTexture(RasterPtr tex, std::string textureSavePath);
  RasterPtr GetMainTexture() const { return mainTexture; }

  // --- progress files ---
  // Writes the game scene's picture, flags and plain preview to
  // textureSavePath, replacing the earlier file only once the new one is
  // complete. Raises StorageError subclasses.
  void SaveActiveTexture();
  // Raises FileNotFoundError, SerializationError, RecordTypeError or RasterLoadError.
  ImportedTextureData GetTextureFromFile(const std::string& path);
  // Every readable file of Saved, then of Imported. A file that cannot be
  // read is logged and skipped, so it never hides the others.
  std::vector<ImportedTextureData> GetAllSavedTextures();
  std::vector<ImportedTextureData> GetImportedTextures();
  std::vector<ImportedTextureData> GetCompletedTextures();

  // A new ARGB32 grey version of tex; the caller owns it.
  RasterPtr ConstructPreviewTex(const Raster& tex);
  // Resizes tex in place to 256 x 256 and writes it as PNG to SHARE_PATH.
  void SaveTextureForShare(Raster& tex);
  // Writes the replay GIF's bytes to SHARE_REPLAY_PATH. Throws FileWriteError.
  void SaveReplayForShare(const std::vector<uint8_t>& gif);

  // --- unlock list and tool counts ---
  // Returns false when the list could not be written; the ID stays unlocked
  // for this run. An unlock file that could not be read at start is read
  // again first and never replaced while it cannot be read.
  bool SaveUnlockedImages(const std::string& id);
  // Counts read from or written to the settings store are kept within
  // 0 ... kMaxToolCount, whatever a hand-edited file holds.
  int32_t GetMagicFillCount();
  void SetMagicFillCount(int32_t count);
  int32_t GetFloodFillCount();
  void SetFloodFillCount(int32_t count);

  static constexpr const char* kMagicFillKey = "MagicFill";
  static constexpr const char* kFloodFillKey = "FloodFill";
  static constexpr int32_t kDefaultToolCount = 5;
  static constexpr int32_t kMaxToolCount = 999;
  static constexpr int kShareSize = 256;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void BuildPaths();
  void MoveFilesOfEarlierLayout();
  void CheckAndCreateDirectories();
  std::vector<ImportedTextureData> GetTexturesFromFiles(const std::vector<std::string>& paths);
  std::vector<ImportedTextureData> ListFolders(std::initializer_list<const std::string*> folders);
  void GetUnlockedImages();

  bool unlockFileUnreadable = false;  // left in place at start; not to be replaced
};

}  // namespace velmora
