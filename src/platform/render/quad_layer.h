#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/pixel_rasterizer.h"
#include "platform/render/renderer.h"

namespace velmora {

// A large batch of textured quads (the glyphs of many labels: the numbers
// on a picture) kept drawn in a layer of its own. The first frame that shows
// a batch draws it as usual and remembers it; when the next frame shows the
// same batch again (the same quads bit for bit, the texture in the same
// state, the same clip and frame size), the batch is drawn once into the
// layer and every frame from then on lays the layer over its pixels instead
// of drawing the quads: the same pixels, at the cost of one pass over the
// layer. A batch whose glyphs (quads shown one texel to a pixel, which land
// on whole pixels) all moved by the same whole pixels, with those that
// came into view or left it, is a pan: the layer moves with them and only
// the strip that came into view is drawn. A batch that changes otherwise
// (a new zoom, new colours) is drawn as usual again until it repeats.
class QuadLayer {
 public:
  // Batches of fewer quads are drawn as usual.
  static constexpr std::size_t kFewestQuads = 1024;

  // The index of the batch of `list` the layer serves this frame, or -1:
  // the largest textured quad batch of at least kFewestQuads quads, once it
  // repeats the last frame's. `clips` and `textures` are the batches' clip
  // boxes and textures. Builds the layer when the batch has just repeated.
  int Prepare(const DrawList& list, const std::vector<PixelBox>& clips,
              const std::vector<const SoftwareTexture*>& textures, int width, int height);

  // Lays the layer over `rasterizer`'s pixels within `box`.
  void Composite(PixelRasterizer& rasterizer, const PixelBox& box) const;

  // Whether the last Prepare drew the layer anew, or moved it and drew the
  // strip that came into view.
  bool built() const { return builtThisFrame_; }
  bool moved() const { return movedThisFrame_; }
  // Whether a batch seen once waits to be drawn into the layer (the next
  // Prepare with the same batch draws it).
  bool waiting() const { return remembered_ && !ready_ && !unusable_; }

 private:
  struct State {
    const Raster* texture = nullptr;
    uint64_t version = 0;
    int textureWidth = 0, textureHeight = 0;
    bool bilinear = false;
    PixelBox clip;
    int width = 0, height = 0;
  };
  static bool SameState(const State& a, const State& b);
  // Whether the batch's quads are the remembered ones.
  bool SameQuads(const DrawList& list, const DrawList::Batch& batch) const;
  void Remember(const DrawList& list, const DrawList::Batch& batch, const State& state);
  // Draws the remembered quads into the layer; false when one of them is
  // not a rectangle the layer can hold.
  bool Build(const SoftwareTexture* texture);
  // Draws the remembered quads into `boxes` of the layer (clear there).
  bool DrawInto(const SoftwareTexture* texture, const std::vector<PixelBox>& boxes);
  // Sorts the overflow and finds the spans of every row.
  void Finish();

  // Where a quad shown one texel to a pixel lands: whole pixels, rows from
  // the top.
  struct Placement {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
  };
  // The placements of `quads`; false when one of them is not such a quad.
  bool Place(std::span<const Vertex> quads, std::vector<Placement>& out) const;
  // Moves the layer with `quads` when they are the held quads moved by the
  // same whole pixels (some come into view, some leave it), drawing the
  // strip that came into view; false when they are not.
  bool Follow(std::span<const Vertex> quads, const SoftwareTexture* texture);
  // Whether the incoming quads that meet `kept` are the held ones moved by
  // (dx, dy) in order; a quad rounded onto the next pixel over (its edge
  // half a pixel off, as float noise in the move can give) adds its old and
  // new places to `redrawn`.
  bool Matches(std::span<const Vertex> quads, const std::vector<Placement>& placed, int dx, int dy,
               const PixelBox& kept, std::vector<PixelBox>& redrawn) const;

  State state_;
  std::vector<Vertex> quads_;  // four vertices a quad, as drawn
  bool remembered_ = false;
  bool ready_ = false;     // the layer holds the remembered quads
  bool unusable_ = false;  // the remembered quads cannot go into a layer
  bool builtThisFrame_ = false;
  bool movedThisFrame_ = false;
  bool panning_ = false;  // the last frame moved the layer
  std::vector<Placement> placed_;  // of quads_, when worked out
  bool placedKnown_ = false;
  std::vector<uint32_t> pixels_;
  std::vector<uint32_t> firstSpan_;
  std::vector<PixelRasterizer::LayerSpan> spans_;
  std::vector<PixelRasterizer::LayerOverflow> overflow_;
};

}  // namespace velmora
