#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "pixelart/convert.h"

namespace velmora {

// Converts the editor's photo off the frame. Each request replaces one not
// yet started, so a slider swept across its range costs at most the
// conversion under way plus the last one: the latest request wins. Inline
// workers convert inside Request instead (for runs with made-up frame time,
// where a thread's real time would race the frames).
class PreviewWorker {
 public:
  struct Result {
    uint64_t id = 0;
    pixelart::Conversion conversion;
  };

  PreviewWorker(pixelart::PixelImage photo, bool background);
  ~PreviewWorker();
  PreviewWorker(const PreviewWorker&) = delete;
  PreviewWorker& operator=(const PreviewWorker&) = delete;

  // Returns the request's id; ids grow with every request.
  uint64_t Request(const pixelart::ConvertOptions& options);
  // The newest finished conversion, once; older finished ones are dropped.
  std::optional<Result> TakeResult();
  // A request is waiting or being converted.
  bool busy() const;
  const pixelart::PixelImage& photo() const { return photo_; }

 private:
  void Loop();
  void Finish(uint64_t id, pixelart::Conversion conversion);

  const pixelart::PixelImage photo_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::pair<uint64_t, pixelart::ConvertOptions>> pending_;
  std::optional<Result> finished_;
  uint64_t nextId_ = 1;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: starts after everything it uses exists
};

}  // namespace velmora
