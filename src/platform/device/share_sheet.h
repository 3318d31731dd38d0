#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora {

// What the player hands to another app: files with their types and a title.
class ShareRequest {
 public:
  struct File {
    std::string path;
    std::string mimeType;
    // The name the file goes by where it is handed over (a shared or a
    // downloaded file in the browser); empty: the name of `path`.
    std::string name;
    friend bool operator==(const File&, const File&) = default;
  };

  void AddFile(std::string path, std::string mimeType, std::string name = {}) {
    files_.push_back({std::move(path), std::move(mimeType), std::move(name)});
  }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // Run when the device, having no share sheet for files, downloads them
  // instead, so the player can be told where they went.
  void SetOnDownloaded(std::function<void()> onDownloaded) { onDownloaded_ = std::move(onDownloaded); }

  const std::vector<File>& files() const { return files_; }
  const std::string& title() const { return title_; }
  void TellDownloaded() const {
    if (onDownloaded_) onDownloaded_();
  }

 private:
  std::vector<File> files_;
  std::string title_;
  std::function<void()> onDownloaded_;
};

// The device's share sheet; one of the engine's services (the desktop one
// unless the run provides another).
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  // Opens the sheet with the request and returns at once. Returns false
  // when the device has no way to share at all; a share the player cancels
  // later still returns true, as nothing reports it back.
  virtual bool Open(const ShareRequest& request) = 0;

};

}  // namespace velmora
