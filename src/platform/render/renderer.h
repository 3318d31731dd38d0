#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "platform/core/vector.h"
#include "platform/render/rect.h"

namespace velmora {

// A vertex of the frame's geometry. Positions are screen pixels with the
// origin at the bottom-left corner and y up (as input positions are); uv is
// in 0..1 with v = 0 at the raster's row 0 (its bottom row).
struct Vertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// One frame's geometry in drawing order. Consecutive triangles (or quads)
// with the same texture and clip rectangle are merged into one batch, so a
// renderer makes one draw call per batch.
class DrawList {
 public:
  // What a batch holds: triangles of any shape, or quads (four vertices
  // each, BL, TL, TR, BR, drawn as two triangles 0-1-2 and 0-2-3), which a
  // renderer may draw as rectangles when they are axis-aligned.
  enum class Kind { Triangles, Quads };
  struct Batch {
    Kind kind = Kind::Triangles;
    std::shared_ptr<const Raster> texture;  // nullptr: untextured (vertex colours only)
    std::optional<Rect> clip;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    // Quads: their vertices are vertices [firstVertex, firstVertex +
    // indexCount / 6 * 4), four a quad in drawing order.
    std::size_t firstVertex = 0;
  };

  void Clear();
  void SetClearColor(const Color& color) { clearColor_ = color; }
  const Color& clearColor() const { return clearColor_; }

  // Clip rectangle for the triangles added from now on (nullopt: none).
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& clip() const { return clip_; }

  // Adds triangles; indices refer to the given vertices (0-based).
  void AddTriangles(const std::shared_ptr<const Raster>& texture, std::span<const Vertex> vertices,
                    std::span<const uint32_t> indices);
  // Adds quads: every four vertices are one quad (BL, TL, TR, BR order).
  void AddQuads(const std::shared_ptr<const Raster>& texture, std::span<const Vertex> vertices);
  // Adds the quads that `write(vertices)` pushes onto the end of the list's
  // vertices (four a quad, as AddQuads takes them), with room made for
  // `room` of them first: quads made in place, without a copy.
  template <typename Write>
  void AddQuadsInPlace(const std::shared_ptr<const Raster>& texture, std::size_t room, Write&& write) {
    const std::size_t first = vertices_.size();
    if (vertices_.capacity() < first + room * 4) vertices_.reserve(std::max(first + room * 4, 2 * vertices_.capacity()));
    write(vertices_);
    IndexQuadsFrom(texture, first);
  }
  // One axis-aligned quad with the full texture (or untextured).
  void AddRect(const std::shared_ptr<const Raster>& texture, const Rect& rect, const Color& color,
               Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  // The last batch when it has this texture, kind and the clip, else a new
  // one whose vertices start at `firstVertex`.
  Batch& BatchFor(const std::shared_ptr<const Raster>& texture, Kind kind, std::size_t firstVertex);
  // Makes the vertices from `firstVertex` on quads of `texture` (whole quads
  // only: a partial one at the end is dropped).
  void IndexQuadsFrom(const std::shared_ptr<const Raster>& texture, std::size_t firstVertex);

  Color clearColor_ = Color::White();
  std::optional<Rect> clip_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
};

// Counters of the last submitted frame, for tests and benchmarks.
struct RenderStats {
  int batches = 0;
  int triangles = 0;
  int textureUploads = 0;  // rasters (re)uploaded during the frame
  int texturesAlive = 0;
  // The frame equalled the one drawn before it (same geometry, clips and
  // texture versions), so the output kept its pixels and nothing was drawn;
  // batches and triangles then describe the kept frame.
  bool reused = false;
  // Only what some textures hold changed, so only their area was drawn
  // again over the kept pixels.
  bool partial = false;
  // A large quad batch was laid over from its layer instead of drawn quad by
  // quad (software renderer), and whether the layer was drawn this frame.
  bool layerUsed = false;
  bool layerBuilt = false;
  // The layer moved with its quads (a pan) and only the strip that came
  // into view was drawn into it.
  bool layerMoved = false;
};

// A drawing target. Textures follow rasters: a raster's texture is created
// on first use and uploaded again only when the raster's version() moved
// (once per Apply, never per pixel); textures of rasters that are gone are
// dropped at the end of the frame.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Output size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Clears with the list's colour and draws its batches in order. A
  // renderer whose output keeps its pixels may leave a frame equal to the
  // last drawn one as it is (stats().reused).
  virtual void Submit(const DrawList& list) = 0;
  // Shows the frame (a window swaps its buffers; a surface does nothing).
  virtual void Present() = 0;

  virtual const RenderStats& stats() const = 0;
};

}  // namespace velmora
