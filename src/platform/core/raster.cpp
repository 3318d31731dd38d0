/*
 * Keeps an image as one byte buffer, with a version number that tells renderers when to look
 * again. GetPixel and SetPixel hold the knowledge of each format's byte order, and the whole-image
 * methods either go through them or copy raw bytes of the same layout. Writing pixels leaves the
 * version alone; Apply, ApplyArea and Release move it.
 */
#include "platform/core/raster.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace velmora {
namespace {

// Shared by all rasters, so two rasters do not get the same version. Starting at 1 leaves 0 free
// to mean "no area" in areaFromVersion_.
std::atomic<uint64_t> g_nextVersion{1};

int CheckedDimension(int value) {
  if (value < 0) throw std::invalid_argument("raster size must not be negative");
  return value;
}

}  // namespace

bool IsKnownPixelFormat(int32_t code) { return code >= 3 && code <= 5; }

int BytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB24 ? 3 : 4; }

Raster::Raster(int width, int height, PixelFormat format)
    : width_(CheckedDimension(width)), height_(CheckedDimension(height)), format_(format) {
  if (!IsKnownPixelFormat(static_cast<int32_t>(format)))
    throw std::invalid_argument("unknown pixel format");
  // The cast comes first so that the whole product is computed in size_t rather than int.
  bytes_.assign(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(format_), 0);
  version_ = g_nextVersion++;
}

std::shared_ptr<Raster> Raster::Create(int width, int height, PixelFormat format) {
  return std::make_shared<Raster>(width, height, format);
}

std::size_t Raster::Offset(int x, int y) const {
  // In an RGBA32 raster 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  return (static_cast<std::size_t>(y) * width_ + x) * BytesPerPixel(format_);
}

Color Raster::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = bytes_.data() + Offset(x, y);
  switch (format_) {
    case PixelFormat::RGB24:
      return {ByteToChannel(p[0]), ByteToChannel(p[1]), ByteToChannel(p[2]), 1.0f};
    case PixelFormat::RGBA32:
      return {ByteToChannel(p[0]), ByteToChannel(p[1]), ByteToChannel(p[2]), ByteToChannel(p[3])};
    case PixelFormat::ARGB32:
      return {ByteToChannel(p[1]), ByteToChannel(p[2]), ByteToChannel(p[3]), ByteToChannel(p[0])};
  }
  return Color::Clear();
}

void Raster::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = bytes_.data() + Offset(x, y);
  switch (format_) {
    case PixelFormat::RGB24:
      p[0] = ChannelToByte(c.r), p[1] = ChannelToByte(c.g), p[2] = ChannelToByte(c.b);
      break;
    case PixelFormat::RGBA32:
      p[0] = ChannelToByte(c.r), p[1] = ChannelToByte(c.g), p[2] = ChannelToByte(c.b);
      p[3] = ChannelToByte(c.a);
      break;
    case PixelFormat::ARGB32:
      p[0] = ChannelToByte(c.a), p[1] = ChannelToByte(c.r), p[2] = ChannelToByte(c.g);
      p[3] = ChannelToByte(c.b);
      break;
  }
}

std::vector<Color> Raster::GetPixels() const {
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
  return out;
}

bool Raster::SetPixels(std::span<const Color> colors) {
  // Checked before the first write, so a wrong count leaves the pixels untouched.
  if (colors.size() != static_cast<std::size_t>(width_) * height_) return false;
  std::size_t i = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, colors[i++]);
  return true;
}

void Raster::Fill(const Color& color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, color);
}

bool Raster::LoadRawBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() != bytes_.size()) return false;
  std::copy(bytes.begin(), bytes.end(), bytes_.begin());
  return true;
}

void Raster::Resize(int width, int height) {
  width_ = CheckedDimension(width);
  height_ = CheckedDimension(height);
  // The contents become zero bytes, but the version stays until the next Apply.
  bytes_.assign(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(format_), 0);
  released_ = false;
}

void Raster::CopyFrom(const Raster& other) {
  if (other.width_ != width_ || other.height_ != height_)
    throw std::invalid_argument("CopyFrom needs rasters of the same size");
  // With equal formats the bytes can be taken as they are; otherwise each pixel goes through Color
  // to be reordered. Neither way commits, so the caller still has to call Apply.
  if (other.format_ == format_) {
    bytes_ = other.bytes_;
    return;
  }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, other.GetPixel(x, y));
}

void Raster::Apply() {
  ++applyCount_;
  version_ = g_nextVersion++;
  // A full commit may have changed any pixel, so an area left by an earlier ApplyArea no longer
  // holds.
  areaFromVersion_ = 0;
}

void Raster::ApplyArea(const PixelArea& area) {
  // The old version is read before Apply replaces it, and the area is set after, because Apply
  // clears it.
  const uint64_t before = version_;
  Apply();
  areaFromVersion_ = before;
  changedArea_ = area;
}

std::optional<PixelArea> Raster::ChangedAreaSince(uint64_t version) const {
  // Only the last step is remembered. If ApplyArea moved the version from 7 to 9, asking since 7
  // gives the area, while asking since 5 gives nullopt and the caller must assume everything
  // changed.
  if (areaFromVersion_ == 0 || areaFromVersion_ != version) return std::nullopt;
  return changedArea_;
}

void Raster::Release() {
  bytes_.clear();
  // clear() alone keeps the capacity; this asks the vector to give the memory back.
  bytes_.shrink_to_fit();
  width_ = 0;
  height_ = 0;
  released_ = true;
  // Moves the version without counting an Apply, so a renderer comparing versions notices the
  // release.
  version_ = g_nextVersion++;
  areaFromVersion_ = 0;
}

}  // namespace velmora
