#pragma once

#include <vector>

#include "platform/device/share_sheet.h"

namespace velmora {

// A share sheet for tests and headless runs: it keeps every request it is
// opened with and opens whenever `available` is set.
class FakeShareSheet : public ShareSheet {
 public:
  bool available = true;
  bool downloads = false;  // hands the files over as downloads, as a browser without file sharing
  std::vector<ShareRequest> requests;

  bool Open(const ShareRequest& request) override {
    if (!available) return false;
    requests.push_back(request);
    if (downloads) request.TellDownloaded();
    return true;
  }
};

}  // namespace velmora
