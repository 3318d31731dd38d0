#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/raster.h"
#include "platform/render/renderer.h"

namespace velmora {

// A raster's texels as of its last Apply: straight-alpha ARGB, row 0 at the bottom.
struct SoftwareTexture {
  std::weak_ptr<const Raster> raster;
  uint64_t version = ~0ull;
  int width = 0;
  int height = 0;
  bool bilinear = false;
  std::vector<uint32_t> texels;
};

// Pixels [x0, x1) x [y0, y1), rows from the top.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  PixelBox Intersect(const PixelBox& o) const;
};

// Fills triangles and axis-aligned rectangles into ARGB pixels (one uint32
// a pixel, rows from the top) within a clip box, one texture at a time.
// Every pixel's value depends only on the primitive and what the pixel
// held before, never on the clip box, so a frame drawn in horizontal bands
// (one rasterizer per thread) equals the frame drawn at once.
class PixelRasterizer {
 public:
  // A colour that came to a layer's pixel after the pixel had one: it goes
  // over the first when the layer is laid over a frame, in drawing order.
  struct LayerOverflow {
    uint32_t index;   // the pixel, y * width + x
    uint32_t colour;  // straight-alpha ARGB
  };

  PixelRasterizer(uint32_t* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {}

  // What the next primitives are cut to and textured with (nullptr: none).
  void SetTarget(const PixelBox& clip, const SoftwareTexture* texture);
  // Layer mode (overflow not nullptr): the pixels are a layer that starts
  // clear, and instead of laying its colour over a pixel, a rectangle keeps
  // the colour (straight alpha, as it would have been laid over) in a clear
  // pixel and adds it to `overflow` where the pixel has one already. Laid
  // over a frame with Composite, the layer gives the pixels drawing the
  // rectangles would. Triangles are not drawn in this mode.
  void SetLayerMode(std::vector<LayerOverflow>* overflow) { overflow_ = overflow; }

  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // An axis-aligned quad (BL, TL, TR, BR) of one colour; false when it is not one.
  bool Rectangle(const Vertex* q);
  // Whether a quad may reach the clip box (false only when it certainly does not).
  bool MayReach(const Vertex* q) const;

  // Where a layer's row holds colours: pixels [x0, x1) of it.
  struct LayerSpan {
    int x0, x1;
  };
  // What a layer holds: its pixels (rows of `width` pixels, the same size as
  // these), per row the spans that are not clear (row y's are
  // spans[firstSpan[y]] up to spans[firstSpan[y + 1]]), and the overflow in
  // pixel order.
  struct Layer {
    const uint32_t* pixels = nullptr;
    const std::vector<uint32_t>* firstSpan = nullptr;
    const std::vector<LayerSpan>* spans = nullptr;
    const std::vector<LayerOverflow>* overflow = nullptr;
  };
  // Lays the layer's pixels over these within `box`, then the overflow
  // colours of the pixels in `box`, in their order.
  void Composite(const Layer& layer, const PixelBox& box);

  // Rows [y0, y1) of columns [x0, x1) set to one pixel value.
  void Fill(const PixelBox& box, uint32_t pixel);

 private:
  struct Run {
    int column;
    int length;
  };
  struct Gradients;

  // Screen position (y up) to sub-pixel units with y down.
  int64_t SubX(float x) const;
  int64_t SubY(float y) const;
  // Whether screen rows from yMin to yMax (y up) may reach the clip box;
  // false only when they certainly do not.
  bool MayReachRows(float yMin, float yMax) const;
  void Span(uint32_t* row, int x0, int x1, int y, const Gradients& g);
  // Layer mode: keeps `colour` at `pixel` as SetLayerMode says.
  void Keep(uint32_t* pixel, uint32_t colour);
  void NearestRows(const PixelBox& area, float v0, float dv, float bottom, const uint32_t tint[4]);
  void FilteredRows(const PixelBox& area, float u0, float du, float left, float v0, float dv, float bottom,
                    const Color& tint);

  uint32_t* pixels_;
  int width_;
  int height_;
  PixelBox clip_;
  const SoftwareTexture* texture_ = nullptr;
  std::vector<LayerOverflow>* overflow_ = nullptr;
  // Kept between primitives so that drawing allocates nothing once warm.
  std::vector<Run> runs_;
  std::vector<uint32_t> rowColours_;
  std::vector<int> columns_;
  std::vector<float> weights_;
};

}  // namespace velmora
