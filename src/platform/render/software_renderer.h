#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/frame_record.h"
#include "platform/render/pixel_rasterizer.h"
#include "platform/render/quad_layer.h"
#include "platform/render/renderer.h"

namespace velmora {

// Draws draw lists on the CPU into pixels of its own (ARGB, one uint32 a
// pixel, rows from the top), for the headless backend and windows without
// a GPU. Triangles are filled with sub-pixel precision (positions in 1/256
// pixel) under one fill rule: a pixel belongs to a triangle when its centre
// is inside, and a centre on an edge shared by two triangles belongs to
// exactly one of them, so meshes show no seams and no doubly blended lines;
// colours and uvs are interpolated per pixel. Quad batches whose quads are
// axis-aligned rectangles of one colour are filled or copied as rectangles
// under the same rule. Blending is straight-alpha "over". Textures are
// sampled nearest or bilinear as the raster asks, from the texels of its
// last Apply. A frame equal to the last drawn one is left as it is; when
// only what some textures hold changed, only their area is drawn again.
// Large frames are drawn in horizontal bands by the band workers, pixel for
// pixel as one thread would draw them. The largest batch of many textured
// quads (a picture's numbers) is kept drawn in a layer while it stays the
// same (QuadLayer), so that a frame drawn anew lays the layer over its
// pixels instead of drawing every quad again: pixel for pixel the same.
class SoftwareRenderer : public Renderer {
 public:
  SoftwareRenderer(int width, int height);
  ~SoftwareRenderer() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void Submit(const DrawList& list) override;
  void Present() override {}
  const RenderStats& stats() const override { return stats_; }

  // The frame: width x height ARGB pixels, row 0 at the top.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  // Draws the next frame in full even when it equals the last one.
  void Forget() { lastDrawn_.Forget(); }
  // Draws every batch quad by quad, without the layer of a large quad
  // batch (for comparisons; the pixels are the same either way).
  void SetQuadLayerUsed(bool used) { quadLayerUsed_ = used; }

  // The pixels drawn since the last call (empty when every frame since was
  // kept as it was), and starts counting anew.
  PixelBox TakeDrawnArea();
  // Copies the pixels of `area` to rows of `pitch` bytes at `out` (row 0
  // of the frame first), sharing large copies out over the band workers.
  void CopyArea(const PixelBox& area, uint8_t* out, std::size_t pitch) const;

 private:
  const SoftwareTexture* TextureFor(const std::shared_ptr<const Raster>& raster);
  // Each batch's texture and clip box within the frame.
  void NoteBatches(const DrawList& list);
  // Clears the part of `area` in the band and draws every batch over it.
  void DrawBand(const DrawList& list, const PixelBox& area, uint32_t clear, PixelRasterizer& rasterizer);

  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  std::unordered_map<const Raster*, std::unique_ptr<SoftwareTexture>> textures_;
  // This frame's texture and clip box of each batch, in batch order.
  std::vector<const SoftwareTexture*> batchTextures_;
  std::vector<PixelBox> batchClips_;
  std::vector<PixelBox> batchFrameClips_;  // the same within the whole frame
  QuadLayer quadLayer_;
  bool quadLayerUsed_ = true;
  int layerBatch_ = -1;  // the batch the layer stands for this frame
  // One rasterizer per drawing thread.
  std::vector<std::unique_ptr<PixelRasterizer>> rasterizers_;
  FrameRecord lastDrawn_;
  PixelBox drawnSinceTaken_;
  RenderStats stats_;
};

}  // namespace velmora
