#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/share_sheet.h"

namespace velmora {

// The desktop's stand-in for the share sheet: the first file of a request
// goes to the desktop's opener (xdg-open), started directly with its
// arguments, never through a shell: one viewer, however many files (the
// picture comes first, its replay after it). A file that exists is moved
// into a folder of the sheet's own under the system's temporary folder
// first and opened there, so nothing of a share stays in the app's data
// folder; that folder is emptied at the next share and when the sheet goes.
// Each opener is waited for on a thread of its own, so none lingers as a
// zombie. The desktop has no title to show; it is ignored.
class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(std::string opener = "xdg-open",
                             std::filesystem::path shareFolder = DefaultShareFolder());
  ~DesktopShareSheet() override;
  DesktopShareSheet(const DesktopShareSheet&) = delete;
  DesktopShareSheet& operator=(const DesktopShareSheet&) = delete;

  // velmora-share-<user id>-<process id> in the system's temporary folder.
  static std::filesystem::path DefaultShareFolder();
  const std::filesystem::path& shareFolder() const { return shareFolder_; }
  // Openers started and not yet ended.
  int runningOpeners();

  // False when the request holds no file, the opener is not installed or
  // cannot be started.
  bool Open(const ShareRequest& request) override;

  // Waits for every opener started so far and returns their exit codes
  // (-1 for one that did not exit normally), in the order they started.
  std::vector<int> WaitForOpeners();

  // The executable `program` names: itself when it holds a '/', otherwise
  // the first match on PATH; empty when there is none.
  static std::filesystem::path FindProgram(const std::string& program);

 private:
  struct Opener {
    std::thread waiter;
    std::shared_ptr<std::atomic<int>> code;  // kRunning until it ends
  };
  static constexpr int kRunning = -1000;
  // The path to hand to the opener: the file moved into the share folder
  // when it exists, else the file's own absolute path.
  std::string PathToOpen(const std::string& file);

  std::string opener_;
  std::filesystem::path shareFolder_;
  std::vector<Opener> openers_;
};

}  // namespace velmora
