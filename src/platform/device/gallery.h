#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

// The device's photo gallery, as far as the game saves pictures into it; one
// of the engine's services (the desktop one unless the run provides another).
class Gallery {
 public:
  using SavedCallback = std::function<void()>;
  using FailedCallback = std::function<void(const std::string& reason)>;

  virtual ~Gallery() = default;

  // Asks the gallery to keep the image bytes (PNG or GIF) as `fileName` in `album`. The
  // call returns at once; the gallery then runs onSaved when the picture is
  // kept, onFailed with a reason when it could not be written, or neither
  // (a refused permission). Callbacks run on the frame loop's thread.
  virtual void SaveImageToGallery(std::vector<uint8_t> png, const std::string& album, const std::string& fileName,
                                  SavedCallback onSaved, FailedCallback onFailed) = 0;

  // False where there is no album to keep pictures in (the browser): a
  // saved picture is downloaded under the file name it is given, and the
  // player is told it was downloaded.
  virtual bool KeepsAlbums() const { return true; }

};

}  // namespace velmora
