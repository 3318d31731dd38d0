#pragma once

#include <functional>
#include <string>

namespace velmora {

// The device's photo gallery: the player picks one image file. A run provides
// it to its engine's services; a run without one has nothing to pick from.
class GalleryPicker {
 public:
  // Runs once per request with the full path of the chosen file, or an
  // empty path when the player cancels. Always on the frame loop's thread.
  using MediaPickCallback = std::function<void(const std::string& path)>;

  virtual ~GalleryPicker() = default;

  // Asks for one image of the MIME type. The callback may run inside this
  // call or in a later Poll(). Returns whether the request could be made
  // (the platform's permission answer).
  virtual bool GetImageFromGallery(MediaPickCallback callback, const std::string& title,
                                   const std::string& mime) = 0;

  // True when the device has no picker window of its own at the moment, so
  // the game shows its own list of picture files instead of asking.
  virtual bool NeedsInGamePicker() const { return false; }

  // Delivers answers that arrived since the last call. Called once a frame
  // on the frame loop's thread by whoever waits for an answer.
  virtual void Poll() {}

};

}  // namespace velmora
