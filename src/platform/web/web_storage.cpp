#include "platform/web/web_storage.h"

#include <emscripten.h>

#include "platform/core/files.h"

namespace velmora::WebStorage {
namespace {

FailedCallback& OnFailed() {
  static FailedCallback callback;
  return callback;
}

EM_JS(void, RequestSync, (), { Module['velmoraWeb'].sync(); });

// Writes the reason into the buffer, cut to its size.
EM_JS(void, StorageLoadError, (char* buffer, int size), {
  stringToUTF8(Module['velmoraWeb'].storageLoadError, buffer, size);
});

}  // namespace

void KeepSynced(FailedCallback onFailed) {
  OnFailed() = std::move(onFailed);
  Files::SetChangeListener([](const std::filesystem::path&) { RequestSync(); });
}

std::string LoadError() {
  char text[512] = {};
  StorageLoadError(text, static_cast<int>(sizeof text));
  return text;
}

}  // namespace velmora::WebStorage

// Called by the page when a copy to IndexedDB failed.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_storage_failed(const char* reason) {
  if (velmora::WebStorage::OnFailed()) velmora::WebStorage::OnFailed()(reason ? reason : "");
}
