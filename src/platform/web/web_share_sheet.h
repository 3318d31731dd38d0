#pragma once

#include "platform/device/share_sheet.h"

namespace velmora {

// Shares through the browser's Web Share API with the files where the
// browser can share files, else downloads them.
class WebShareSheet : public ShareSheet {
 public:
  // False when a file of the request cannot be read.
  bool Open(const ShareRequest& request) override;
};

}  // namespace velmora
