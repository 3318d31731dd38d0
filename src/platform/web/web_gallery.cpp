/*
 * Saves a picture by handing its bytes to the page as a download, and runs one of the callbacks
 * before returning.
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
  // Told by the leading bytes, not by the file name; whatever does not start with GIF is sent as
  // PNG.
  const bool gif = png.size() >= 3 && png[0] == 'G' && png[1] == 'I' && png[2] == 'F';
  WebPage::Download(png, fileName, gif ? "image/gif" : "image/png");
  if (onSaved) onSaved();
}

}  // namespace velmora
