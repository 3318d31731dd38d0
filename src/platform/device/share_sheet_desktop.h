#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/share_sheet.h"

namespace velmora {

// The desktop's stand-in for the share sheet: each file of a request goes
// to the desktop's opener (xdg-open), started directly with its arguments,
// never through a shell. The desktop has no title to show; it is ignored.
class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(std::string opener = "xdg-open");

  // False when the request holds no file, the opener is not installed or
  // cannot be started.
  bool Open(const ShareRequest& request) override;

  // Waits for every opener started so far and returns their exit codes
  // (-1 for one that did not exit normally).
  std::vector<int> WaitForOpeners();

  // The executable `program` names: itself when it holds a '/', otherwise
  // the first match on PATH; empty when there is none.
  static std::filesystem::path FindProgram(const std::string& program);

 private:
  // Collects openers that have ended, so none lingers as a zombie.
  void ReapEnded();

  std::string opener_;
  std::vector<pid_t> running_;
};

}  // namespace velmora
