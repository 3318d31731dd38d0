#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// A picture's status in the library. "Staus" is spelt so on purpose: authored
// names depend on this identifier.
enum class ImageStaus : int32_t {
  NEW = 0,          // no progress known; the button shows a grey preview
  IN_PROGRESS = 1,  // a progress file exists; opening offers to continue
};

// One picture of the catalogue or of the my-works page.
struct ImageData {
  std::string ID;  // catalogue identifier; empty for my-works items
  RasterPtr texture;
  bool locked = false;
  ImageStaus imageStaus = ImageStaus::NEW;
  std::string savePath;  // my-works items: the progress file they came from
  RasterPtr previewTexture;
  // previewTexture is the grey preview made from texture (not a progress
  // file's coloured one): a catalogue picture then needs no raster until it
  // is opened.
  bool greyPreview = false;
  // Painted flags from the progress file, [x][y]; none until known.
  std::optional<std::vector<std::vector<bool>>> completedData;

  // Catalogue pictures come undecoded: texture stays none until Texture()
  // is first asked (by the tile that shows the picture or the tile that
  // opens it), which runs this.
  std::function<RasterPtr()> decodeTexture;
  bool decodeFailed = false;  // logged once; the picture is not tried again
  // Catalogue tiles showing it now; at 0 the tile of a page far from the
  // one on screen lets texture and preview go (UIImageButton::LetPictureGo).
  int32_t shownBy = 0;
  // The difficulty hint of a catalogue picture: cells per side and the
  // colours to paint; 0 when not known.
  int32_t cells = 0;
  int32_t colours = 0;
  // What the tile shows and search matches; empty when not known.
  std::string name;
  std::string difficulty;  // "Easy", "Medium" or "Hard"
  std::string source;      // "emoji", "clipart"; empty for the drawn cottage and my-works items

  // texture, decoded first when it is still to come. A picture that cannot
  // be decoded logs the error once and stays none.
  const RasterPtr& Texture();
};

using ImageDataPtr = std::shared_ptr<ImageData>;

// One named group of catalogue pictures; the ID order is the display order.
struct ImageDataCategory {
  std::string Name;
  std::vector<std::string> imageIDs;
};

}  // namespace velmora
