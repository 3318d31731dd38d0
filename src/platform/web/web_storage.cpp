#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <filesystem>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace velmora::WebStorage {
namespace {

std::optional<std::string>& Failure() {
  static std::optional<std::string> failure;
  return failure;
}

EM_JS(void, NoteChange, (const char* path), { Module['velmoraWeb'].noteChange(UTF8ToString(path)); });

EM_JS(void, StoreNow, (), { Module['velmoraWeb'].storeNow(); });

EM_JS(void, AskToPersist, (), { Module['velmoraWeb'].askToPersist(); });

// 1 granted, 0 refused, -1 not asked or not answered.
EM_JS(int, PersistAnswer, (), {
  var answer = Module['velmoraWeb'].persisted;
  return answer === true ? 1 : answer === false ? 0 : -1;
});

// A progress file: a work in progress, which the browser is asked to keep.
bool IsWork(const std::filesystem::path& path) {
  const std::string folder = path.parent_path().filename().string();
  return folder == "Saved" || folder == "Imported" || folder == "Completed";
}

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
  // Works kept from an earlier visit count as works in progress too.
  std::error_code ignored;
  for (const char* folder : {"Saved", "Imported", "Completed"}) {
    const std::filesystem::path path = std::filesystem::path(kFolder) / folder;
    if (std::filesystem::is_directory(path, ignored) && !std::filesystem::is_empty(path, ignored)) {
      AskToPersist();
      break;
    }
  }
  Files::SetChangeListener([](const std::filesystem::path& path) {
    if (IsWork(path)) AskToPersist();
    NoteChange(path.string().c_str());
  });
}

void Flush() { StoreNow(); }

std::optional<bool> Persistence::Granted() const {
  const int answer = PersistAnswer();
  if (answer < 0) return std::nullopt;
  return answer == 1;
}

std::optional<std::string> TakeFailure() { return std::exchange(Failure(), std::nullopt); }

}  // namespace velmora::WebStorage

// Called by the page when a copy to IndexedDB failed.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_storage_failed(const char* reason) {
  const std::string text = reason ? reason : "";
  velmora::Log::Error("The saved files could not be copied to the browser's storage: " + text);
  velmora::WebStorage::Failure() = text;
}
