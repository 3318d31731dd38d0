/*
 * Shows a live camera feed and answers with the path of a stored photo, or an empty path. Open
 * takes over the feed and the callback, and Update polls for frames and failures. Capturing,
 * closing and a camera failure all end in Finish, which shuts the camera down, clears the view and
 * gives the answer.
 */
#include "import/camera_view.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace velmora {

void CameraView::Open(std::unique_ptr<CameraFeed> feed, TakenCallback taken) {
  feed_ = std::move(feed);
  taken_ = std::move(taken);
  shownFrames_ = 0;
  if (frame_) frame_->Release();
  frame_.reset();
  if (preview) {
    preview->SetTexture(nullptr);
    preview->SetColor(Color::Black());
  }
  if (waitingNote) waitingNote->gameObject().SetActive(true);
  ShowPopup();
}

void CameraView::Update() {
  if (!feed_) return;
  feed_->Poll();
  const bool first = !frame_;
  if (feed_->TakeNewFrame(frame_)) {
    ++shownFrames_;
    if (first && preview) {
      preview->SetTexture(frame_);
      preview->SetColor(Color::White());
    }
    if (first && waitingNote) waitingNote->gameObject().SetActive(false);
  }
  if (const std::string failure = feed_->failure(); !failure.empty()) {
    Log::Warning("The camera view closed: " + failure);
    Finish({}, true);
  }
}

void CameraView::Capture() {
  if (!feed_ || !frame_) return;  // nothing on screen to take yet
  std::string error;
  const std::string path = StoreCameraPhoto(*frame_, &error);
  if (path.empty()) Log::Warning("The camera photo could not be stored: " + error);
  // An empty path from storing doubles as the failure flag, so the player sees the camera message.
  Finish(path, path.empty());
}

void CameraView::HidePopup() { Finish({}, false); }

void CameraView::Finish(const std::string& path, bool failed) {
  feed_.reset();  // stops the camera before anything else happens
  // The base version is named explicitly because this class's own HidePopup calls Finish and would
  // recurse.
  Popup<CameraView>::HidePopup();
  if (preview) preview->SetTexture(nullptr);
  if (frame_) frame_->Release();
  frame_.reset();
  if (failed) {
    if (InfoBox* box = InfoBox::Instance()) box->Show(InfoMessages::kCameraFailed);
  }
  // The callback is taken out of the member before it runs, so a further Finish finds none and
  // cannot answer twice.
  if (TakenCallback taken = std::exchange(taken_, nullptr)) taken(path);
  // The import reads the photo inside the answer; the stored file has served.
  if (!path.empty()) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

// Destruction drops the camera and the frame without running the callback.
void CameraView::OnDestroy() {
  feed_.reset();
  if (frame_) frame_->Release();
  frame_.reset();
  Popup<CameraView>::OnDestroy();
}

}  // namespace velmora
