#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <utility>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace velmora::WebStorage {
namespace {

std::optional<std::string>& Failure() {
  static std::optional<std::string> failure;
  return failure;
}

EM_JS(void, RequestSync, (), { Module['velmoraWeb'].sync(); });

// Writes the reason the stored files could not be read into the buffer, cut
// to its size; empty when they were read.
EM_JS(void, StorageLoadError, (char* buffer, int size), {
  stringToUTF8(Module['velmoraWeb'].storageLoadError, buffer, size);
});

}  // namespace

void KeepSynced() {
  char loadError[512] = {};
  StorageLoadError(loadError, static_cast<int>(sizeof loadError));
  if (loadError[0] != '\0') {
    Log::Error(std::string("The browser's storage could not be read: ") + loadError);
    Failure() = loadError;
  }
  Files::SetChangeListener([](const std::filesystem::path&) { RequestSync(); });
}

std::optional<std::string> TakeFailure() { return std::exchange(Failure(), std::nullopt); }

}  // namespace velmora::WebStorage

// Called by the page when a copy to IndexedDB failed.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_storage_failed(const char* reason) {
  const std::string text = reason ? reason : "";
  velmora::Log::Error("The saved files could not be copied to the browser's storage: " + text);
  velmora::WebStorage::Failure() = text;
}
