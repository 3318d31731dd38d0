#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/device/gallery_picker.h"

namespace velmora {

// The gallery on a desktop. A pick is answered, in this order, by a file
// offered beforehand (--import FILE, a file dropped on the window), by the
// desktop's file chooser (zenity or kdialog) run on a worker thread, or
// with a cancel when neither exists.
class DesktopGalleryPicker : public GalleryPicker {
 public:
  struct Options {
    bool useFileChooser = true;                  // off for headless runs
    std::chrono::milliseconds chooserTimeout{std::chrono::minutes(10)};
    std::string pathVariable;                    // where to look for choosers; empty: $PATH
  };
  DesktopGalleryPicker();
  explicit DesktopGalleryPicker(Options options);
  ~DesktopGalleryPicker() override;
  DesktopGalleryPicker(const DesktopGalleryPicker&) = delete;
  DesktopGalleryPicker& operator=(const DesktopGalleryPicker&) = delete;

  // A file that answers the next pick.
  void OfferFile(std::string path);

  bool GetImageFromGallery(MediaPickCallback callback, const std::string& title, const std::string& mime) override;
  // No file offered and no file chooser to run.
  bool NeedsInGamePicker() const override;
  void Poll() override;

  bool waiting() const { return static_cast<bool>(waiting_); }

 private:
  void StopChooser();

  Options options_;
  std::optional<std::string> offered_;
  MediaPickCallback waiting_;  // the request the chooser answers

  std::thread chooser_;
  std::atomic<bool> stop_{false};
  std::mutex answerMutex_;
  std::optional<std::string> answer_;  // set by the chooser thread
  std::string chooserFailed_;          // the chooser that could not start, set with answer_
};

}  // namespace velmora
