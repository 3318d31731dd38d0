/*
 * Turns a gallery save into a browser download and calls back before returning; album is ignored.
 */
#include "platform/web/web_gallery.h"

#include "platform/web/web_page.h"

namespace velmora {

void WebGallery::SaveImageToGallery(std::vector<uint8_t> png, const std::string& album, const std::string& fileName,
                                    SavedCallback onSaved, FailedCallback onFailed) {
  if (png.empty()) {
    if (onFailed) onFailed("there is no picture to save");
    return;
  }
  // A bare ".png" has no stem, so it counts as unnamed and becomes ".png.png".
  const bool named = fileName.size() > 4 && fileName.ends_with(".png");
  WebPage::Download(png, named ? fileName : fileName + ".png", "image/png");
  if (onSaved) onSaved();
}

}  // namespace velmora
