#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/color.h"

namespace velmora {

// Pixel formats by the 32-bit code that progress files also store.
enum class PixelFormat : int32_t {
  RGB24 = 3,   // bytes r, g, b
  RGBA32 = 4,  // bytes r, g, b, a
  ARGB32 = 5,  // bytes a, r, g, b
};

bool IsKnownPixelFormat(int32_t code);
int BytesPerPixel(PixelFormat format);

enum class FilterMode { Point, Bilinear };

// A rectangle of a raster's pixels, x and y counted from the bottom-left.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// A W x H image stored in one pixel format. Row y = 0 is the bottom row and
// comes first in the raw bytes. Pixel writes change memory only; Apply()
// marks the raster as pushed to the display, once per operation.
class Raster {
 public:
  Raster(int width, int height, PixelFormat format = PixelFormat::RGBA32);
  static std::shared_ptr<Raster> Create(int width, int height,
                                        PixelFormat format = PixelFormat::RGBA32);

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode mode) { filter_ = mode; }
  bool released() const { return released_; }

  // Out-of-range reads return clear; out-of-range writes are ignored.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // All pixels, row y = 0 first, each row from x = 0.
  std::vector<Color> GetPixels() const;
  // Needs exactly width * height colours; returns false otherwise.
  bool SetPixels(std::span<const Color> colors);
  void Fill(const Color& color);

  // Raw bytes in the format's byte order.
  std::span<const uint8_t> RawBytes() const { return bytes_; }
  std::span<uint8_t> MutableRawBytes() { return bytes_; }
  // Needs exactly width * height * bytes-per-pixel bytes; returns false otherwise.
  bool LoadRawBytes(std::span<const uint8_t> bytes);

  // New size with cleared contents (format kept).
  void Resize(int width, int height);
  // Same contents as another raster of the same size, converting formats.
  void CopyFrom(const Raster& other);

  // Commit pending pixel writes to the display. Counts calls.
  void Apply();
  int applyCount() const { return applyCount_; }
  // Changes with every Apply; renderers re-upload when it moves.
  uint64_t version() const { return version_; }
  // An Apply after writes inside `area` only, so that a renderer can draw
  // again just where the raster shows those pixels.
  void ApplyArea(const PixelArea& area);
  // The pixels changed since `version`, when the last commit was an
  // ApplyArea right after it; nullopt when unknown.
  std::optional<PixelArea> ChangedAreaSince(uint64_t version) const;

  // Frees the pixel memory; the raster then has size 0 x 0.
  void Release();

 private:
  std::size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_;
  FilterMode filter_ = FilterMode::Point;
  bool released_ = false;
  int applyCount_ = 0;
  uint64_t version_ = 0;
  uint64_t areaFromVersion_ = 0;  // the version ApplyArea's area is counted from; 0: none
  PixelArea changedArea_;
  std::vector<uint8_t> bytes_;
};

using RasterPtr = std::shared_ptr<Raster>;

}  // namespace velmora
