#include "platform/core/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/core/files.h"

namespace velmora::ImageCodec {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The size that fits width x height into maxSize x maxSize keeping the
// aspect ratio (never below one pixel); the size itself when it fits.
void FitInto(int maxSize, int& width, int& height) {
  if (maxSize <= 0 || (width <= maxSize && height <= maxSize)) return;
  const int64_t longer = std::max(width, height);
  const int64_t w = std::max<int64_t>(1, (int64_t{width} * maxSize + longer / 2) / longer);
  const int64_t h = std::max<int64_t>(1, (int64_t{height} * maxSize + longer / 2) / longer);
  width = static_cast<int>(std::min<int64_t>(w, maxSize));
  height = static_cast<int>(std::min<int64_t>(h, maxSize));
}

// Source index of the centre of target cell i when n source cells map onto m.
int PointSample(int i, int m, int n) {
  return static_cast<int>(((2 * int64_t{i} + 1) * n) / (2 * int64_t{m}));
}

// Copies an RGBA32 surface (top row first) into a raster (bottom row first),
// point-sampling it down to the raster's size.
RasterPtr RasterFromSurface(const SDL_Surface& surface, int maxSize) {
  int width = surface.w;
  int height = surface.h;
  FitInto(maxSize, width, height);
  auto raster = Raster::Create(width, height, PixelFormat::RGBA32);
  auto out = raster->MutableRawBytes();
  const auto* pixels = static_cast<const uint8_t*>(surface.pixels);
  std::vector<int> sourceColumn(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) sourceColumn[x] = PointSample(x, width, surface.w);
  for (int y = 0; y < height; ++y) {
    const int topRow = PointSample(height - 1 - y, height, surface.h);
    const uint8_t* row = pixels + static_cast<std::size_t>(topRow) * surface.pitch;
    uint8_t* dst = out.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) std::memcpy(dst + 4 * x, row + 4 * sourceColumn[x], 4);
  }
  return raster;
}

// An SDL write stream that appends to a byte vector.
struct ByteSink {
  std::vector<uint8_t> bytes;
  std::size_t position = 0;
};

ByteSink& SinkOf(SDL_RWops* rw) { return *static_cast<ByteSink*>(rw->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).bytes.size()); }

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

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  ByteSink& sink = SinkOf(rw);
  const std::size_t length = size * count;
  if (sink.bytes.size() < sink.position + length) sink.bytes.resize(sink.position + length);
  std::memcpy(sink.bytes.data() + sink.position, data, length);
  sink.position += length;
  return count;
}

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

RasterPtr Decode(std::span<const uint8_t> bytes, int maxSize, std::string* error) {
  if (bytes.empty()) {
    SetError(error, "the image is empty");
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    SetError(error, "the image is too large");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    SetError(error, std::string("cannot read the image: ") + SDL_GetError());
    return nullptr;
  }
  if (!IMG_isPNG(rw) && !IMG_isJPG(rw)) {
    SDL_RWclose(rw);
    SetError(error, "not a PNG or JPEG image");
    return nullptr;
  }
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) {
    SetError(error, std::string("cannot decode the image: ") + IMG_GetError());
    return nullptr;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
    SetError(error, std::string("cannot convert the image: ") + SDL_GetError());
    return nullptr;
  }
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
    SetError(error, std::string("cannot read the image pixels: ") + SDL_GetError());
    return nullptr;
  }
  RasterPtr raster = RasterFromSurface(*rgba, maxSize);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return raster;
}

RasterPtr DecodeFile(const std::filesystem::path& path, int maxSize, std::string* error) {
  auto bytes = Files::ReadAllBytes(path);
  if (!bytes) {
    SetError(error, "cannot read the file " + path.string());
    return nullptr;
  }
  std::string reason;
  RasterPtr raster = Decode(*bytes, maxSize, &reason);
  if (!raster) SetError(error, path.string() + ": " + reason);
  return raster;
}

std::vector<uint8_t> EncodePng(const Raster& raster) {
  const int width = raster.width();
  const int height = raster.height();
  if (width <= 0 || height <= 0) return {};
  const int bpp = BytesPerPixel(raster.format());
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, bpp * 8,
                                                    SurfaceFormatOf(raster.format())));
  if (!surface) return {};
  const auto source = raster.RawBytes();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bpp;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = source.data() + static_cast<std::size_t>(y) * rowBytes;
    std::memcpy(pixels + static_cast<std::size_t>(height - 1 - y) * surface->pitch, src, rowBytes);
  }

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
  if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) return {};
  return std::move(sink.bytes);
}

}  // namespace velmora::ImageCodec
