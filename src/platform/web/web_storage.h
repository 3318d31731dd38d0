#pragma once

#include <optional>
#include <string>

#include "platform/device/storage_persistence.h"

namespace velmora::WebStorage {

// The storage folder of the browser build. The page mounts it on IndexedDB
// and reads the stored files into it before the game starts (web_page.js
// names the same folder).
inline constexpr const char* kFolder = "/velmora";

// From now on copies the folder to IndexedDB after every change of a file.
// A copy that fails keeps the files in memory; its reason is logged and kept
// for TakeFailure. Stored files that could not be read at start count as
// such a failure too.
void KeepSynced();

// Writes the files changed since the last call to IndexedDB now, with
// every request sent before it returns (the page is being hidden or left
// and may be gone before a full copy could start).
void Flush();

// Whether the browser granted lasting storage: asked once the player has a
// work in progress (the first progress file written).
class Persistence : public StoragePersistence {
 public:
  std::optional<bool> Granted() const override;
};

// The newest failure since the last call, once. The game asks after a
// frame, when a scene change that came with the save is done, so the player
// sees the message in the scene that stays.
std::optional<std::string> TakeFailure();

}  // namespace velmora::WebStorage
