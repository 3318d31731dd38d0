/*
 * Decodes a GIF held in memory into full RGBA frames. giflib pulls the bytes through Read, and
 * DecodeGif then draws each image onto one canvas that is never cleared in between, storing a copy
 * after each image. On failure the result carries only the error text.
 */
#include "support/gif_frames.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace velmora::testing {
namespace {

struct Source {
  const std::vector<uint8_t>* bytes;
  std::size_t at = 0;
};

// Near the end of the data this returns fewer bytes than asked for, and 0 once all are used up,
// which giflib takes as a read error.
int Read(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<Source*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), source->bytes->size() - source->at);
  std::memcpy(out, source->bytes->data() + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

}  // namespace

DecodedGif DecodeGif(const std::vector<uint8_t>& bytes) {
  DecodedGif out;
  Source source{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, &Read, &error);
  if (gif == nullptr) {
    out.error = GifErrorString(error);
    return out;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    out.error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return out;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  std::vector<uint8_t> canvas(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
        out.loops = true;
    }
    GraphicsControlBlock control{};
    // These defaults stay in force for an image without a control block: no transparent colour and
    // a delay of 0.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    // An image's own colour table takes precedence over the shared one.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[y * d.Width + x];
        // A skipped pixel keeps what earlier frames drew there, or stays clear.
        if (index == control.TransparentColor || map == nullptr || index >= map->ColorCount) continue;
        // An image may cover only part of the canvas. On a canvas 10 wide, the first pixel of an
        // image at Left 2, Top 1 lands at byte (1 * 10 + 2) * 4 = 48.
        uint8_t* p = &canvas[(static_cast<std::size_t>(d.Top + y) * out.width + d.Left + x) * 4];
        p[0] = map->Colors[index].Red;
        p[1] = map->Colors[index].Green;
        p[2] = map->Colors[index].Blue;
        p[3] = 255;
      }
    out.frames.push_back(canvas);
    out.delays.push_back(control.DelayTime);
  }
  DGifCloseFile(gif, &error);
  return out;
}

}  // namespace velmora::testing
