#include "storage/storage_layout.h"

#include "platform/core/files.h"

namespace velmora::StorageLayout {
namespace {
namespace fs = std::filesystem;

// "<base>/<folder>/<name>" as its three parts.
struct Place {
  fs::path base;
  fs::path folder;
  fs::path name;
};

Place PlaceOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return {folder.parent_path(), folder.filename(), file.filename()};
}

bool IsReplayName(const fs::path& file) { return file.filename().string().ends_with(kReplayExtension); }

bool IsProgressFolder(const fs::path& folder) {
  for (const char* name : kProgressFolders)
    if (folder == name) return true;
  return false;
}

}  // namespace

fs::path ReplayPathFor(const fs::path& progressFile) {
  const Place place = PlaceOf(progressFile);
  // A file outside the three folders (a test's, a tool's) keeps it beside.
  if (!IsProgressFolder(place.folder)) return fs::path(progressFile.string() + kReplayExtension);
  return place.base / kReplaysFolder / place.folder / (place.name.string() + kReplayExtension);
}

fs::path TemporaryFolderFor(const fs::path& file) {
  const Place place = PlaceOf(file);
  if (IsProgressFolder(place.folder)) {
    // A replay lives one folder deeper: <base>/Replays/<folder>/<name>.
    const bool replay = place.base.filename() == kReplaysFolder;
    return (replay ? place.base.parent_path() : place.base) / kTemporaryFolder;
  }
  return {};  // beside the file
}

fs::path SetAsideProgressFile(const fs::path& progressFile) {
  const Place place = PlaceOf(progressFile);
  const fs::path aside = place.base / kDamagedFolder / place.folder / Files::AsideName(place.name.string());
  if (!Files::MoveTo(progressFile, aside)) return {};
  const fs::path replay = ReplayPathFor(progressFile);
  if (Files::Exists(replay)) Files::MoveTo(replay, fs::path(aside.string() + kReplayExtension));
  return aside;
}

fs::path SetAsideReplay(const fs::path& replayFile) {
  const Place place = PlaceOf(replayFile);  // <base>/Replays/<folder>/<name>
  const fs::path aside =
      place.base.parent_path() / kDamagedFolder / place.folder / Files::AsideName(place.name.string());
  return Files::MoveTo(replayFile, aside) ? aside : fs::path();
}

Migration MoveFilesOfEarlierLayout(const fs::path& base) {
  Migration migration;
  for (const char* folder : kProgressFolders) {
    const fs::path from = base / folder;
    Files::RemoveStaleTemporaryFiles(from);
    for (const fs::path& file : Files::ListFiles(from)) {
      const std::string name = file.filename().string();
      fs::path to;
      if (Files::IsMovedAside(file)) {
        to = base / kDamagedFolder / folder / name;
      } else if (IsReplayName(file)) {
        to = base / kReplaysFolder / folder / name;
        // Its place is taken (a replay of this layout, written later): keep
        // the older one too, set aside.
        if (Files::Exists(to)) to = base / kDamagedFolder / folder / Files::AsideName(name);
      } else {
        continue;  // a progress file, or a save of this run under way
      }
      if (Files::MoveTo(file, to)) {
        (Files::IsMovedAside(file) ? migration.damagedMoved : migration.replaysMoved) += 1;
      } else {
        migration.failures.push_back(file.string() + " could not be moved to " + to.string());
      }
    }
  }
  return migration;
}

}  // namespace velmora::StorageLayout
