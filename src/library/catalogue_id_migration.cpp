/*
 * Carries progress files, replays and unlock entries from IDs with a grid ending to the ones
 * without. CurrentCatalogueId decides for files and unlocks alike, and its empty answer means
 * "leave this alone". Files are renamed first, one by one; the unlock list is changed in memory
 * and then saved once.
 */
#include "library/catalogue_id_migration.h"

#include <system_error>

#include "library/image_data_holder.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "storage/replay_file.h"
#include "storage/unlock_list.h"

namespace velmora {
namespace {

// The grids the builder once put at the end of an emoji's ID.
constexpr const char* kOldGrids[] = {"-24", "-32", "-48", "-64"};
constexpr const char* kProgressExtension = ".jpg";

}  // namespace

std::string CurrentCatalogueId(const std::string& oldId, const ImageDataHolder& catalogue) {
  // An ID the catalogue still lists is current, whatever its ending, and is not renamed.
  if (!oldId.starts_with("emoji-") || catalogue.GetImageData(oldId)) return {};
  for (const char* grid : kOldGrids)
    if (oldId.ends_with(grid)) {
      // "emoji-1f98a-32" has 14 characters; dropping the 3 of "-32" leaves "emoji-1f98a".
      const std::string id = oldId.substr(0, oldId.size() - std::char_traits<char>::length(grid));
      return catalogue.GetImageData(id) ? id : std::string();
    }
  return {};
}

IdMigration MigrateCatalogueIds(const ImageDataHolder& catalogue, const std::filesystem::path& savedFolder,
                                std::vector<std::string>& unlockedImages, const std::filesystem::path& unlockFile) {
  IdMigration done;
  std::error_code ec;
  // Gathered before any rename, because a directory iterator may or may not show entries that
  // change while it runs.
  std::vector<std::filesystem::path> progress;
  for (const auto& entry : std::filesystem::directory_iterator(savedFolder, ec))
    if (entry.path().extension() == kProgressExtension) progress.push_back(entry.path());
  for (const std::filesystem::path& from : progress) {
    const std::string id = CurrentCatalogueId(from.stem().string(), catalogue);
    if (id.empty()) continue;
    const std::filesystem::path to = savedFolder / (id + kProgressExtension);
    if (!Files::MoveTo(from, to)) {
      Log::Warning("The progress of \"" + from.stem().string() + "\" stays under its old name: " + to.string() +
                   " exists already or the rename failed");
      // Skips the replay too, so it stays beside the progress file it belongs to.
      continue;
    }
    ++done.progressFiles;
    const std::filesystem::path replay = ReplayFile::PathFor(from);
    if (Files::Exists(replay) && !Files::MoveTo(replay, ReplayFile::PathFor(to)))
      Log::Warning("The replay of \"" + id + "\" stays under its old name " + replay.string());
  }

  for (std::string& unlocked : unlockedImages) {
    const std::string id = CurrentCatalogueId(unlocked, catalogue);
    if (id.empty()) continue;
    unlocked = id;
    ++done.unlocks;
  }
  // With nothing renamed the file is not written and unlockListSaved keeps its initial true.
  if (done.unlocks > 0) done.unlockListSaved = UnlockList::Save(unlockFile, unlockedImages);
  if (done.progressFiles > 0 || done.unlocks > 0)
    Log::Info("Catalogue IDs brought up to date: " + std::to_string(done.progressFiles) + " progress files, " +
              std::to_string(done.unlocks) + " unlocks");
  return done;
}

}  // namespace velmora
