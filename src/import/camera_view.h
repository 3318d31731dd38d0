#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/popup.h"
#include "platform/core/raster.h"
#include "platform/device/camera_feed.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velmora {

// The game's own camera screen, for cameras without one of their own (a
// desktop webcam): the live frames of the camera as they come, a capture
// control that takes the frame on screen as the photo, and a close control.
// The photo is stored as a file and answered with its path, the way a
// phone's camera answers; closing answers with an empty path.
class CameraView : public Popup<CameraView> {
 public:
  using TakenCallback = std::function<void(const std::string& path)>;

  Ref<Image> preview;      // shows the live frames
  Ref<Text> waitingNote;   // shown until the first frame arrives

  // Shows the live view of `feed`; `taken` runs once.
  void Open(std::unique_ptr<CameraFeed> feed, TakenCallback taken);
  // Bound to the capture control: the frame on screen becomes the photo.
  // Does nothing before the first frame.
  void Capture();
  // The close control and the back key: no photo.
  void HidePopup() override;

  // Frames shown since the view opened.
  int shownFrames() const { return shownFrames_; }
  const RasterPtr& shownFrame() const { return frame_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // Stops the camera, hides the view and answers with `path`.
  void Finish(const std::string& path, bool failed);

  std::unique_ptr<CameraFeed> feed_;
  TakenCallback taken_;
  RasterPtr frame_;
  int shownFrames_ = 0;
};

}  // namespace velmora
