#pragma once

#include <string>
#include <vector>

namespace velmora {

// What the player hands to another app: files with their types and a title.
class ShareRequest {
 public:
  struct File {
    std::string path;
    std::string mimeType;
    friend bool operator==(const File&, const File&) = default;
  };

  void AddFile(std::string path, std::string mimeType) { files_.push_back({std::move(path), std::move(mimeType)}); }
  void SetTitle(std::string title) { title_ = std::move(title); }

  const std::vector<File>& files() const { return files_; }
  const std::string& title() const { return title_; }

 private:
  std::vector<File> files_;
  std::string title_;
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
