#pragma once

#include <functional>
#include <string>

namespace velmora::WebStorage {

// The storage folder of the browser build. The page mounts it on IndexedDB
// and reads the stored files into it before the game starts (web_page.js
// names the same folder).
inline constexpr const char* kFolder = "/velmora";

// After every change of a file, copies the folder to IndexedDB. A copy that
// fails keeps the files in memory and runs onFailed with the browser's
// reason, between two frames.
using FailedCallback = std::function<void(const std::string& reason)>;
void KeepSynced(FailedCallback onFailed);

// Why the stored files could not be read at start; empty when they were.
std::string LoadError();

}  // namespace velmora::WebStorage
