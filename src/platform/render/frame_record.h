#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"

namespace velmora {

// What a drawn frame was made of: its geometry, clear colour, output size,
// clip rectangles and, per batch, which raster in which state (version,
// size, filter) it was textured with. A renderer whose output keeps its
// pixels compares the next draw list with it and leaves an identical frame
// as it is. The record holds no raster alive: rasters are named by address
// and version, and versions are never reused, so a new raster at a dead
// one's address does not match.
class FrameRecord {
 public:
  // True when drawing `list` at width x height would draw exactly what was recorded.
  bool Matches(const DrawList& list, int width, int height) const;
  // When drawing `list` would differ from the recorded frame only in what
  // some textures hold (a raster applied again, its geometry unchanged),
  // the screen area those textures' batches cover, within their clips
  // (pixels, origin bottom-left); nullopt for any other change. Only that
  // area has to be drawn again.
  std::optional<Rect> ChangedTextureArea(const DrawList& list, int width, int height) const;
  void Record(const DrawList& list, int width, int height);
  // After this nothing matches until the next Record (the pixels were lost).
  void Forget() { valid_ = false; }

 private:
  struct BatchState {
    const Raster* texture = nullptr;
    uint64_t version = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    FilterMode filter = FilterMode::Point;
    std::optional<Rect> clip;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    friend bool operator==(const BatchState&, const BatchState&) = default;
  };
  static BatchState StateOf(const DrawList::Batch& batch);

  bool valid_ = false;
  int width_ = 0;
  int height_ = 0;
  Color clearColor_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<BatchState> batches_;
};

}  // namespace velmora
