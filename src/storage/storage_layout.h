#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

// Where the files of the private storage folder live. The three progress
// folders hold progress files and nothing else, so that any reader of them
// can take every file there for a progress record:
//   <base>/Saved, Imported, Completed   progress files
//   <base>/Replays/<folder>/<name>.replay   the replay of <base>/<folder>/<name>
//   <base>/Damaged/<folder>/   files set aside from <folder> or its replays:
//       <name>.damaged-<uuid>, its replay <name>.damaged-<uuid>.replay, and
//       replays that could not be used, <name>.replay.damaged-<uuid>
//   <base>/Temp/   saves under way (renamed into place when complete)
// A file's folder and base are read from its path: "<base>/<folder>/<name>".
// A progress file outside the three folders (a test's, a tool's) keeps its
// replay and its temporary files beside it.
namespace StorageLayout {

inline constexpr std::array<const char*, 3> kProgressFolders = {"Saved", "Imported", "Completed"};
inline constexpr const char* kReplaysFolder = "Replays";
inline constexpr const char* kDamagedFolder = "Damaged";
inline constexpr const char* kTemporaryFolder = "Temp";
inline constexpr const char* kReplayExtension = ".replay";

// The replay file of a progress file.
std::filesystem::path ReplayPathFor(const std::filesystem::path& progressFile);
// The folder where a save of a file in "<base>/<folder>/" is written first;
// empty (beside the file) outside the layout.
std::filesystem::path TemporaryFolderFor(const std::filesystem::path& file);
// Moves a damaged progress file into Damaged/, its replay beside it, so the
// next save neither destroys nor pairs with them. Returns the progress
// file's new path, empty when it could not be moved (then nothing moved).
std::filesystem::path SetAsideProgressFile(const std::filesystem::path& progressFile);
// Moves a replay that cannot be used into Damaged/; its new path, or empty.
std::filesystem::path SetAsideReplay(const std::filesystem::path& replayFile);

// What moving an older data folder's files into this layout did.
struct Migration {
  int replaysMoved = 0;
  int damagedMoved = 0;
  std::vector<std::string> failures;  // files left where they were, and why
};
// Moves the replays and damaged files that earlier builds kept inside the
// progress folders to Replays/ and Damaged/, one rename each (a start cut
// short leaves every file in one place or the other; the next start goes
// on), and removes their stale temporary files. A replay whose new place is
// taken already is set aside instead, so nothing is lost. Safe to run at
// every start: it does nothing once the folders are in order.
Migration MoveFilesOfEarlierLayout(const std::filesystem::path& base);

}  // namespace StorageLayout
}  // namespace velmora
