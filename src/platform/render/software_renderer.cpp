/*
 * Draws frames on the CPU into a pixel buffer, from rasters converted to packed texels and cached
 * by raster address. Submit compares the list with the last drawn one, then keeps the pixels,
 * redraws the area of changed textures or redraws everything. To draw, it notes textures and
 * clips, lets the quad layer choose a batch and runs DrawBand on bands of rows in parallel, so all
 * that DrawBand reads must be settled before the bands start. Drawn areas add up in
 * drawnSinceTaken_ until a caller takes them, and CopyArea copies pixels out.
 */
#include "platform/render/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/render/band_workers.h"

namespace velmora {
namespace {

// Each channel must be at most 255, or it spills into its neighbour: Pack(255, 1, 2, 3) is
// 0xff010203.
uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to
// 255.
uint32_t ToByte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Areas smaller than this are drawn by the calling thread alone: waking the
// workers would cost more than it saves.
constexpr long kPixelsWorthSharing = 1 << 16;
// Bands per drawing thread (so that a thread done early takes another), and
// the fewest rows a band has.
constexpr int kBandsPerThread = 3;
constexpr int kFewestBandRows = 16;

}  // namespace

// A size below 1 becomes 1, so the buffer is never empty. The drawn area starts as the whole
// frame, so the first TakeDrawnArea covers the initial black pixels too.
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xff000000u),
      drawnSinceTaken_{0, 0, width_, height_} {}

PixelBox SoftwareRenderer::TakeDrawnArea() { return std::exchange(drawnSinceTaken_, PixelBox{}); }

// out is the start of a whole frame, not of the area: at a pitch of 3200, pixel (10, 2) goes to
// byte 2 * 3200 + 40 = 6440. Bands have separate rows, so threads do not write the same pixels.
void SoftwareRenderer::CopyArea(const PixelBox& wanted, uint8_t* out, std::size_t pitch) const {
  const PixelBox area = wanted.Intersect({0, 0, width_, height_});
  if (area.empty()) return;
  const int rows = area.y1 - area.y0;
  const std::size_t bytes = static_cast<std::size_t>(area.x1 - area.x0) * sizeof(uint32_t);
  const long pixels = static_cast<long>(rows) * (area.x1 - area.x0);
  const int threads = BandWorkers::Threads();
  const int bands = threads > 1 && pixels >= kPixelsWorthSharing ? std::min(rows, threads) : 1;
  BandWorkers::Run(bands, [&](int band, int) {
    for (int y = area.y0 + rows * band / bands; y < area.y0 + rows * (band + 1) / bands; ++y)
      std::memcpy(out + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(area.x0) * sizeof(uint32_t),
                  pixels_.data() + static_cast<std::size_t>(y) * width_ + area.x0, bytes);
  });
}

SoftwareRenderer::~SoftwareRenderer() = default;

const SoftwareTexture* SoftwareRenderer::TextureFor(const std::shared_ptr<const Raster>& raster) {
  if (!raster || raster->width() <= 0 || raster->height() <= 0) return nullptr;
  // The map holds textures by pointer, so addresses noted in batchTextures_ stay valid while later
  // lookups add entries.
  std::unique_ptr<SoftwareTexture>& slot = textures_[raster.get()];
  if (slot && slot->raster.lock() != raster) slot.reset();  // a new raster at a dead one's address
  if (!slot) slot = std::make_unique<SoftwareTexture>();
  SoftwareTexture& t = *slot;
  // Set before the version check, so a change of filter mode alone takes effect without converting
  // the texels again.
  t.bilinear = raster->filterMode() == FilterMode::Bilinear;
  if (t.version == raster->version() && t.width == raster->width() && t.height == raster->height()) return &t;
  t.raster = raster;
  t.version = raster->version();
  t.width = raster->width();
  t.height = raster->height();
  t.texels.resize(static_cast<std::size_t>(t.width) * t.height);
  const uint8_t* bytes = raster->RawBytes().data();
  const std::size_t n = t.texels.size();
  switch (raster->format()) {
    case PixelFormat::RGB24:
      for (std::size_t i = 0; i < n; ++i) t.texels[i] = Pack(255, bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]);
      break;
    case PixelFormat::RGBA32:
      for (std::size_t i = 0; i < n; ++i)
        t.texels[i] = Pack(bytes[i * 4 + 3], bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]);
      break;
    case PixelFormat::ARGB32:
      for (std::size_t i = 0; i < n; ++i)
        t.texels[i] = Pack(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]);
      break;
  }
  ++stats_.textureUploads;
  return &t;
}

void SoftwareRenderer::DrawBand(const DrawList& list, const PixelBox& band, uint32_t clear, PixelRasterizer& rasterizer) {
  rasterizer.Fill(band, clear);
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (std::size_t b = 0; b < list.batches().size(); ++b) {
    const PixelBox clip = batchClips_[b].Intersect(band);
    if (clip.empty()) continue;
    // Laid down at the batch's own turn in the drawing order, so later batches still cover it.
    if (static_cast<int>(b) == layerBatch_) {
      quadLayer_.Composite(rasterizer, clip);
      continue;
    }
    rasterizer.SetTarget(clip, batchTextures_[b]);
    const DrawList::Batch& batch = list.batches()[b];
    const std::size_t end = batch.firstIndex + batch.indexCount;
    if (batch.kind == DrawList::Kind::Quads) {
      for (std::size_t i = batch.firstIndex; i + 6 <= end; i += 6) {
        // The first index names the first corner and the other three follow it in the vertex
        // array, so the remaining five indices are not read.
        const Vertex* q = &v[idx[i]];
        // Quads of other bands are passed over at once.
        if (!rasterizer.MayReach(q) || rasterizer.Rectangle(q)) continue;
        rasterizer.Triangle(q[0], q[1], q[2]);
        rasterizer.Triangle(q[0], q[2], q[3]);
      }
    } else {
      for (std::size_t i = batch.firstIndex; i + 3 <= end; i += 3)
        rasterizer.Triangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    }
  }
}

void SoftwareRenderer::NoteBatches(const DrawList& list) {
  batchTextures_.clear();
  batchFrameClips_.clear();
  for (const auto& batch : list.batches()) {
    batchTextures_.push_back(TextureFor(batch.texture));
    // The clip rectangle in pixels, within the frame.
    PixelBox clip{0, 0, width_, height_};
    if (batch.clip) {
      const Rect& r = *batch.clip;
      // Rect has y up and rows run down, so top and bottom swap: in a frame 600 high, a clip from
      // y = 100 to 300 covers rows 300 to 500.
      clip = clip.Intersect({static_cast<int>(std::lround(r.xMin())), static_cast<int>(std::lround(height_ - r.yMax())),
                             static_cast<int>(std::lround(r.xMax())), static_cast<int>(std::lround(height_ - r.yMin()))});
    }
    batchFrameClips_.push_back(clip);
  }
}

void SoftwareRenderer::Submit(const DrawList& list) {
  stats_ = RenderStats{};
  stats_.batches = static_cast<int>(list.batches().size());
  for (const auto& b : list.batches()) stats_.triangles += static_cast<int>(b.indexCount / 3);
  // Textures of rasters that are gone are dropped.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->raster.expired(); });
  stats_.texturesAlive = static_cast<int>(textures_.size());
  if (lastDrawn_.Matches(list, width_, height_)) {
    stats_.reused = true;
    // A large quad batch that stayed as it was goes into its layer now,
    // while the frame is kept, so that the next frames (a pan) can move it.
    if (quadLayerUsed_ && quadLayer_.waiting()) {
      // Prepare needs the textures and clips of this list. Its result is not used, as the kept
      // frame already shows the batch.
      NoteBatches(list);
      quadLayer_.Prepare(list, batchFrameClips_, batchTextures_, width_, height_);
      stats_.layerBuilt = quadLayer_.built();
    }
    return;
  }
  NoteBatches(list);
  const Color& c = list.clearColor();
  const uint32_t clear = Pack(ToByte(c.a), ToByte(c.r), ToByte(c.g), ToByte(c.b));
  // When only what some textures hold changed, their area is drawn again
  // over the kept pixels (rounded outwards to whole pixels).
  PixelBox area{0, 0, width_, height_};
  if (const std::optional<Rect> changed = lastDrawn_.ChangedTextureArea(list, width_, height_)) {
    area.x0 = std::clamp(static_cast<int>(std::floor(changed->xMin())), 0, width_);
    area.x1 = std::clamp(static_cast<int>(std::ceil(changed->xMax())), 0, width_);
    area.y0 = std::clamp(static_cast<int>(std::floor(height_ - changed->yMax())), 0, height_);
    area.y1 = std::clamp(static_cast<int>(std::ceil(height_ - changed->yMin())), 0, height_);
    stats_.partial = true;
  }
  // Reset for each drawn frame, or DrawBand could lay the layer in place of a batch that has an
  // earlier frame's index.
  layerBatch_ = -1;
  if (!area.empty()) {
    // Each batch's clip rectangle within the area.
    batchClips_.clear();
    for (const PixelBox& clip : batchFrameClips_) batchClips_.push_back(clip.Intersect(area));
    if (quadLayerUsed_) {
      // Takes the clips of the whole frame, not those cut to the area: the layer compares clips
      // between frames, and a partial frame would otherwise look like a change. It must finish
      // before the bands run, since they read the layer.
      layerBatch_ = quadLayer_.Prepare(list, batchFrameClips_, batchTextures_, width_, height_);
      stats_.layerBuilt = quadLayer_.built();
      stats_.layerMoved = quadLayer_.moved();
      stats_.layerUsed = layerBatch_ >= 0;
    }
    const int threads = BandWorkers::Threads();
    // Rasterizers are kept between frames and are given the address of pixels_, so that buffer
    // must not be reallocated.
    while (static_cast<int>(rasterizers_.size()) < threads)
      rasterizers_.push_back(std::make_unique<PixelRasterizer>(pixels_.data(), width_, height_));
    const int rows = area.y1 - area.y0;
    const long pixels = static_cast<long>(rows) * (area.x1 - area.x0);
    // With 4 threads and an area of 800 x 600, 600 / 16 = 37 is cut to 12 bands of 50 rows.
    const int bands =
        threads > 1 && pixels >= kPixelsWorthSharing ? std::clamp(rows / kFewestBandRows, 1, threads * kBandsPerThread) : 1;
    BandWorkers::Run(bands, [&](int band, int slot) {
      PixelBox rowsOfBand = area;
      rowsOfBand.y0 = area.y0 + static_cast<int>(static_cast<long>(rows) * band / bands);
      rowsOfBand.y1 = area.y0 + static_cast<int>(static_cast<long>(rows) * (band + 1) / bands);
      DrawBand(list, rowsOfBand, clear, *rasterizers_[static_cast<std::size_t>(slot)]);
    });
  }
  if (!area.empty()) {
    // The box around both areas can include pixels that were not drawn: columns 0 to 10 and 90 to
    // 100 become 0 to 100.
    drawnSinceTaken_ = drawnSinceTaken_.empty()
                           ? area
                           : PixelBox{std::min(drawnSinceTaken_.x0, area.x0), std::min(drawnSinceTaken_.y0, area.y0),
                                      std::max(drawnSinceTaken_.x1, area.x1), std::max(drawnSinceTaken_.y1, area.y1)};
  }
  // Counted again, because NoteBatches may have added textures since.
  stats_.texturesAlive = static_cast<int>(textures_.size());
  // Done even when the area was empty, so the next Submit is compared with this list.
  lastDrawn_.Record(list, width_, height_);
}

}  // namespace velmora
