/*
 * Answers image picks from an offered file or from a chooser program run on a worker thread. The
 * worker leaves its result in answer_ under answerMutex_ and asks for a frame; Poll then takes the
 * result on the calling thread, joins the worker and runs the stored callback. A chooser's pick is
 * therefore answered only if Poll keeps being called, while offered files and cancels are answered
 * inside GetImageFromGallery itself.
 */
#include "platform/device/gallery_picker_desktop.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/core/frame_wake.h"
#include "platform/core/log.h"
#include "platform/device/gallery_picker_chooser.h"

namespace velmora {

DesktopGalleryPicker::DesktopGalleryPicker() : DesktopGalleryPicker(Options{}) {}

DesktopGalleryPicker::DesktopGalleryPicker(Options options) : options_(std::move(options)) {
  if (options_.pathVariable.empty()) {
    const char* path = std::getenv("PATH");
    options_.pathVariable = path ? path : "/usr/local/bin:/usr/bin:/bin";
  }
}

DesktopGalleryPicker::~DesktopGalleryPicker() { StopChooser(); }

void DesktopGalleryPicker::StopChooser() {
  stop_ = true;
  if (chooser_.joinable()) chooser_.join();
  // Cleared after the join so that a chooser started later is not stopped at once.
  stop_ = false;
}

bool DesktopGalleryPicker::NeedsInGamePicker() const {
  if (offered_ || waiting_) return false;
  return !options_.useFileChooser || DesktopChooserCommand("", "image/*", options_.pathVariable).empty();
}

void DesktopGalleryPicker::OfferFile(std::string path) {
  if (path.empty()) return;
  offered_ = std::move(path);
}

bool DesktopGalleryPicker::GetImageFromGallery(MediaPickCallback callback, const std::string& title,
                                               const std::string& mime) {
  if (!callback) return false;
  if (waiting_) {
    // One pick at a time: a second request while the chooser is open is cancelled.
    callback(std::string());
    return false;
  }
  if (offered_) {
    // The offer is cleared before the callback runs, so it answers one pick and the callback may
    // offer or pick again.
    const std::string path = std::exchange(offered_, std::nullopt).value();
    callback(path);
    return true;
  }
  std::vector<std::string> command;
  if (options_.useFileChooser) command = DesktopChooserCommand(title, mime, options_.pathVariable);
  if (command.empty()) {
    Log::Info("No file chooser is installed (zenity or kdialog): drop a picture on the window, then pick again, "
              "or start with --import FILE");
    callback(std::string());
    return true;
  }
  // Assigning over a joinable std::thread would terminate the program.
  if (chooser_.joinable()) chooser_.join();
  waiting_ = std::move(callback);
  chooser_ = std::thread([this, command = std::move(command)] {
    const ChooserRun run = RunChooserProgram(command, options_.chooserTimeout, &stop_);
    {
      std::lock_guard lock(answerMutex_);
      // A cancel stores an empty string, which still counts as an answer; nullopt means none has
      // come yet.
      answer_ = ChosenPath(run);
      if (!run.started) chooserFailed_ = command.front();
    }
    FrameWake::Request();  // a sleeping window picks the answer up now
  });
  return true;
}

void DesktopGalleryPicker::Poll() {
  std::optional<std::string> answer;
  {
    std::lock_guard lock(answerMutex_);
    answer = std::exchange(answer_, std::nullopt);
  }
  if (!answer) return;
  // The log is written on this thread only.
  if (!chooserFailed_.empty())
    Log::Warning("The file chooser " + std::exchange(chooserFailed_, std::string()) + " could not be started");
  if (chooser_.joinable()) chooser_.join();
  // waiting_ is emptied first so that the callback can start a new pick.
  if (MediaPickCallback callback = std::exchange(waiting_, nullptr)) callback(*answer);
}

}  // namespace velmora
