/*
 * Decodes PNG and JPEG bytes through SDL_image and encodes pixel rows as PNG in memory. Decode
 * converts the picture to RGBA and lends its rows to a callback, while DecodeScaled passes
 * straight on to the bounded decoder. EncodePng copies the rows into a surface and saves it
 * through a custom SDL stream whose callbacks, the Sink functions, grow a byte vector.
 */
#include "platform/sdl/sdl_image_backend.h"

#include "platform/sdl/bounded_image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace velmora {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL write stream that appends to a byte vector.
struct ByteSink {
  std::vector<uint8_t> bytes;
  std::size_t position = 0;
};

// data1 holds the ByteSink that EncodePng puts there, so these callbacks work only on a stream set
// up by it.
ByteSink& SinkOf(SDL_RWops* rw) { return *static_cast<ByteSink*>(rw->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).bytes.size()); }

// An unknown whence counts from the start, as RW_SEEK_SET does. The target may lie past the end;
// the vector grows only at the next write.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  ByteSink& sink = SinkOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(sink.position);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink.bytes.size());
  const Sint64 target = base + offset;
  if (target < 0) return SDL_SetError("seek before start");
  sink.position = static_cast<std::size_t>(target);
  return target;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Overwrites what lies under the position and extends the vector as needed. With 4 bytes stored
// and the position at 10, writing 3 bytes resizes to 13 and leaves bytes 4 to 9 zero.
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  ByteSink& sink = SinkOf(rw);
  const std::size_t length = size * count;
  if (sink.bytes.size() < sink.position + length) sink.bytes.resize(sink.position + length);
  std::memcpy(sink.bytes.data() + sink.position, data, length);
  sink.position += length;
  return count;
}

// Frees only the stream object. The ByteSink is a local of EncodePng, which still reads its bytes
// after the close.
int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

Uint32 SurfaceFormatOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGB24: return SDL_PIXELFORMAT_RGB24;
    case PixelFormat::RGBA32: return SDL_PIXELFORMAT_RGBA32;
    case PixelFormat::ARGB32: return SDL_PIXELFORMAT_ARGB32;
  }
  return SDL_PIXELFORMAT_RGBA32;
}

}  // namespace

bool SdlImageBackend::Decode(std::span<const uint8_t> bytes, const std::function<void(const PixelRows&)>& use,
                             std::string& error) const {
  // SDL_RWFromConstMem takes its size as an int, so a longer span would be cut by the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "the image is too large";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = std::string("cannot read the image: ") + SDL_GetError();
    return false;
  }
  if (!IMG_isPNG(rw) && !IMG_isJPG(rw)) {
    SDL_RWclose(rw);
    error = "not a PNG or JPEG image";
    return false;
  }
  // The 1 passes ownership of the stream to SDL_image, which closes it on failure too, so it must
  // not be closed again from here on.
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) {
    error = std::string("cannot decode the image: ") + IMG_GetError();
    return false;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
    error = std::string("cannot convert the image: ") + SDL_GetError();
    return false;
  }
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
    error = std::string("cannot read the image pixels: ") + SDL_GetError();
    return false;
  }
  // The rows are valid only during this call, since the surface is freed on return. A callback
  // that needs the pixels later has to copy them.
  use(PixelRows{rgba->w, rgba->h, rgba->pitch, static_cast<const uint8_t*>(rgba->pixels)});
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return true;
}

RasterPtr SdlImageBackend::DecodeScaled(std::span<const uint8_t> bytes, const ImageHeader& header, int width,
                                        int height, std::size_t workingBytes, std::string& error) const {
  return DecodeImageInto(bytes, header, width, height, workingBytes, &error);
}

std::vector<uint8_t> SdlImageBackend::EncodePng(const PixelRows& rows, PixelFormat format) const {
  const int bpp = BytesPerPixel(format);
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, rows.width, rows.height, bpp * 8, SurfaceFormatOf(format)));
  if (!surface) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * bpp;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  // Rows are copied one at a time because the two pitches can differ: 5 RGB24 pixels take 15
  // bytes, while SDL pads the surface row to 16.
  for (int t = 0; t < rows.height; ++t)
    std::memcpy(pixels + static_cast<std::size_t>(t) * surface->pitch, rows.pixels + t * rows.pitch, rowBytes);

  ByteSink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return {};
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  // The 1 closes the stream through SinkClose, on failure as well; an empty vector tells the
  // caller that encoding failed.
  if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) return {};
  return std::move(sink.bytes);
}

}  // namespace velmora
