/*
 * Keeps the biggest quad batch of a frame as pixels in a layer of frame size, so that a repeated
 * or shifted batch need not be drawn quad by quad. Prepare comes first in a frame: it compares the
 * batch with the copy in quads_ and state_, then remembers it, builds the layer or lets Follow
 * shift it. Build and Follow draw through DrawInto, on several threads, and then call Finish,
 * which works out the row spans. Composite may be used only when Prepare has returned a batch
 * index for the frame.
 */
#include "platform/render/quad_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <memory>
#include <span>

#include "platform/render/band_workers.h"
#include "platform/render/texel_snap.h"

namespace velmora {
namespace {

constexpr int kFewestBandRows = 16;
constexpr long kPixelsWorthABand = 1 << 16;

// The vertices of a quad batch, four a quad in drawing order.
std::span<const Vertex> QuadsOf(const DrawList& list, const DrawList::Batch& batch) {
  // Six indices make a quad, so 6144 indices give 1024 quads and 4096 vertices. The span points
  // into the list and is valid only while its vertices stay put.
  return {list.vertices().data() + batch.firstVertex, batch.indexCount / 6 * 4};
}

}  // namespace

bool QuadLayer::SameState(const State& a, const State& b) {
  return a.texture == b.texture && a.version == b.version && a.textureWidth == b.textureWidth &&
         a.textureHeight == b.textureHeight && a.bilinear == b.bilinear && a.clip.x0 == b.clip.x0 &&
         a.clip.y0 == b.clip.y0 && a.clip.x1 == b.clip.x1 && a.clip.y1 == b.clip.y1 && a.width == b.width &&
         a.height == b.height;
}

bool QuadLayer::SameQuads(const DrawList& list, const DrawList::Batch& batch) const {
  const std::span<const Vertex> quads = QuadsOf(list, batch);
  return quads_.size() == quads.size() &&
         (quads.empty() || std::memcmp(quads.data(), quads_.data(), quads.size_bytes()) == 0);
}

// Copies the vertices, since the list may be refilled before the next comparison. Clearing ready_
// marks pixels_ as stale, and clearing placedKnown_ makes Follow work out placed_ again.
void QuadLayer::Remember(const DrawList& list, const DrawList::Batch& batch, const State& state) {
  state_ = state;
  const std::span<const Vertex> quads = QuadsOf(list, batch);
  quads_.assign(quads.begin(), quads.end());
  remembered_ = true;
  ready_ = false;
  unusable_ = false;
  placedKnown_ = false;
}

bool QuadLayer::Build(const SoftwareTexture* texture) {
  const int width = state_.width, height = state_.height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  overflow_.clear();
  const PixelBox area = state_.clip.Intersect({0, 0, width, height});
  const bool fits = DrawInto(texture, {area});
  Finish();
  return fits;
}

// The boxes must not overlap: two bands could then write one pixel at the same time and add its
// overflow twice. New overflow is appended unsorted, so Finish has to follow.
bool QuadLayer::DrawInto(const SoftwareTexture* texture, const std::vector<PixelBox>& boxes) {
  const int threads = BandWorkers::Threads();
  // Each box in bands of rows.
  struct Band {
    PixelBox rows;
  };
  std::vector<Band> bands;
  for (const PixelBox& box : boxes) {
    if (box.empty()) continue;
    const int rows = box.y1 - box.y0;
    // Thin strips are not worth sharing out.
    const long pixels = static_cast<long>(rows) * (box.x1 - box.x0);
    // With 8 threads, a box of 1920 x 1080 is above the limit of 65536 pixels; 1080 / 16 = 67 is
    // cut to 8 * 3 = 24 bands of 45 rows.
    const int count = pixels < kPixelsWorthABand ? 1 : std::clamp(rows / kFewestBandRows, 1, threads * 3);
    for (int b = 0; b < count; ++b) {
      PixelBox part = box;
      // Each band ends where the next begins, whatever the remainder: 100 rows in 6 bands split at
      // 0, 16, 33, 50, 66, 83 and 100.
      part.y0 = box.y0 + static_cast<int>(static_cast<long>(rows) * b / count);
      part.y1 = box.y0 + static_cast<int>(static_cast<long>(rows) * (b + 1) / count);
      bands.push_back({part});
    }
  }
  if (bands.empty()) return true;
  // One list a band lets threads append without a lock. A pixel lies in a single band, so its
  // entries arrive in drawing order, which the stable sort in Finish relies on.
  std::vector<std::vector<PixelRasterizer::LayerOverflow>> overflowOfBand(bands.size());
  std::vector<std::unique_ptr<PixelRasterizer>> rasterizers;
  for (int slot = 0; slot < threads; ++slot)
    rasterizers.push_back(std::make_unique<PixelRasterizer>(pixels_.data(), state_.width, state_.height));
  // Several threads may clear this flag and none sets it again, so one failing quad decides the
  // result while the others are still drawn.
  std::atomic<bool> fits{true};
  BandWorkers::Run(static_cast<int>(bands.size()), [&](int band, int slot) {
    PixelRasterizer& rasterizer = *rasterizers[static_cast<std::size_t>(slot)];
    rasterizer.SetTarget(bands[static_cast<std::size_t>(band)].rows, texture);
    rasterizer.SetLayerMode(&overflowOfBand[static_cast<std::size_t>(band)]);
    for (std::size_t k = 0; k + 4 <= quads_.size(); k += 4) {
      const Vertex* q = quads_.data() + k;
      if (rasterizer.MayReach(q) && !rasterizer.Rectangle(q)) fits = false;
    }
  });
  for (const auto& band : overflowOfBand) overflow_.insert(overflow_.end(), band.begin(), band.end());
  return fits;
}

void QuadLayer::Finish() {
  const int width = state_.width, height = state_.height;
  // Within a pixel the colours keep drawing order.
  std::stable_sort(overflow_.begin(), overflow_.end(),
                   [](const PixelRasterizer::LayerOverflow& a, const PixelRasterizer::LayerOverflow& b) {
                     return a.index < b.index;
                   });
  // The spans of each row that hold colours (a pixel with overflow holds one).
  const PixelBox area = state_.clip.Intersect({0, 0, width, height});
  // One entry more than there are rows: the spans of row y run from firstSpan_[y] up to
  // firstSpan_[y + 1]. A row without colours has two equal entries.
  firstSpan_.assign(static_cast<std::size_t>(height) + 1, 0);
  spans_.clear();
  for (int y = 0; y < height; ++y) {
    firstSpan_[static_cast<std::size_t>(y)] = static_cast<uint32_t>(spans_.size());
    const uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width;
    for (int x = area.x0; x < area.x1;) {
      // Clear pixels, mostly: eight at a time where they are.
      while (x + 8 <= area.x1 && ((row[x] | row[x + 1] | row[x + 2] | row[x + 3] | row[x + 4] | row[x + 5] |
                                   row[x + 6] | row[x + 7]) >> 24) == 0)
        x += 8;
      // The skip can stop exactly at the right edge, where row[x] may lie in the next row or past
      // the buffer.
      if (x >= area.x1) break;
      if ((row[x] >> 24) == 0) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < area.x1 && (row[end] >> 24) != 0) ++end;
      // The end is exclusive: colours at x = 3, 4, 5 and 9 give the spans 3 to 6 and 9 to 10.
      spans_.push_back({x, end});
      x = end;
    }
  }
  firstSpan_[static_cast<std::size_t>(height)] = static_cast<uint32_t>(spans_.size());
}

// On false, out already has its new size but is only partly filled, so Follow sets placedKnown_
// only after success.
bool QuadLayer::Place(std::span<const Vertex> quads, std::vector<Placement>& out) const {
  out.resize(quads.size() / 4);
  for (std::size_t k = 0; k < out.size(); ++k) {
    const Vertex* q = quads.data() + k * 4;
    if (!state_.bilinear || !TexelForPixelShift(q, state_.textureWidth, state_.textureHeight)) return false;
    // Rectangle moves such a quad onto whole pixels: its left and bottom
    // edges rounded, its size that of its texels.
    const float left = std::min(q[0].position.x, q[2].position.x), bottom = std::min(q[0].position.y, q[2].position.y);
    const int wide = static_cast<int>(std::lround(std::abs(q[2].uv.x - q[0].uv.x) * static_cast<float>(state_.textureWidth)));
    const int high = static_cast<int>(std::lround(std::abs(q[2].uv.y - q[0].uv.y) * static_cast<float>(state_.textureHeight)));
    // Vertices have y up, placements count rows from the top. In a frame 600 high, a quad with
    // left 40.4, bottom 99.6 and 8 x 12 texels gets x0 = 40 and y1 = 600 - 100 = 500, so it spans
    // columns 40 to 48 and rows 488 to 500.
    const int x0 = static_cast<int>(std::round(left));
    const int y1 = state_.height - static_cast<int>(std::round(bottom));
    out[k] = {x0, y1 - high, x0 + wide, y1};
  }
  return true;
}

namespace {

// Whether two quads look the same wherever they are: texture coordinates,
// colours and which way their corners go.
bool SameLook(const Vertex* a, const Vertex* b) {
  for (int v = 0; v < 4; ++v)
    if (std::memcmp(&a[v].color, &b[v].color, sizeof a[v].color) != 0 ||
        std::memcmp(&a[v].uv, &b[v].uv, sizeof a[v].uv) != 0)
      return false;
  // Corners 0 and 2 are opposite, so the signs of their differences tell a mirrored quad from a
  // plain one with the same texture coordinates.
  return (a[2].position.x > a[0].position.x) == (b[2].position.x > b[0].position.x) &&
         (a[2].position.y > a[0].position.y) == (b[2].position.y > b[0].position.y);
}

bool Meets(int x0, int y0, int x1, int y1, const PixelBox& box) {
  return x0 < box.x1 && x1 > box.x0 && y0 < box.y1 && y1 > box.y0;
}

}  // namespace

// Entry k of placed_ must belong to the four vertices of quads_ from k * 4 on. kept is in the new
// frame's pixels, so held placements are shifted by (dx, dy) before they are tested against it.
bool QuadLayer::Matches(std::span<const Vertex> quads, const std::vector<Placement>& placed, int dx, int dy,
                        const PixelBox& kept, std::vector<PixelBox>& redrawn) const {
  // Follow compares the redrawn boxes pair by pair, so their number is bounded; a 513th shifted
  // quad rejects the move.
  constexpr std::size_t kMostRedrawn = 512;
  redrawn.clear();
  // Both lists are in drawing order: every incoming quad that meets the
  // kept part is the next held quad that meets it, moved; no held quad that
  // meets it is left over.
  std::size_t i = 0;
  const std::size_t held = placed_.size();
  auto heldMeets = [&](std::size_t k) {
    const Placement& p = placed_[k];
    return Meets(p.x0 + dx, p.y0 + dy, p.x1 + dx, p.y1 + dy, kept);
  };
  for (std::size_t j = 0; j < placed.size(); ++j) {
    const Placement& p = placed[j];
    // Quads wholly outside the kept part need no partner, as the strips are drawn from the new
    // vertices.
    if (!Meets(p.x0, p.y0, p.x1, p.y1, kept)) continue;
    while (i < held && !heldMeets(i)) ++i;
    if (i == held) return false;
    const Placement& h = placed_[i];
    if (!SameLook(quads_.data() + i * 4, quads.data() + j * 4)) return false;
    // What is left after the common move. With dx = 5, a held quad at 10 and its partner at 16
    // give offX = 1; at a width of 8 the redrawn box spans 15 to 24 and covers both places.
    const int offX = p.x0 - (h.x0 + dx), offY = p.y0 - (h.y0 + dy);
    if (p.x1 - p.x0 != h.x1 - h.x0 || p.y1 - p.y0 != h.y1 - h.y0 || std::abs(offX) > 1 || std::abs(offY) > 1)
      return false;
    if (offX != 0 || offY != 0) {
      if (redrawn.size() == kMostRedrawn) return false;
      redrawn.push_back(PixelBox{std::min(p.x0, p.x0 - offX), std::min(p.y0, p.y0 - offY),
                                 std::max(p.x1, p.x1 - offX), std::max(p.y1, p.y1 - offY)}
                            .Intersect(kept));
    }
    ++i;
  }
  // A held quad left over has pixels in the kept part that no incoming quad accounts for, and they
  // would stay on screen.
  for (; i < held; ++i)
    if (heldMeets(i)) return false;
  return true;
}

// quads must not point into quads_, which is reassigned from it. False can also come after the
// layer was changed, when a newly drawn quad does not fit; Prepare then calls Remember, so the
// half-made layer is not shown.
bool QuadLayer::Follow(std::span<const Vertex> quads, const SoftwareTexture* texture) {
  if (!placedKnown_) {
    if (!Place(quads_, placed_)) return false;
    placedKnown_ = true;
  }
  std::vector<Placement> placed;
  if (quads.empty() || placed_.empty() || !Place(quads, placed)) return false;
  const PixelBox area = state_.clip.Intersect({0, 0, state_.width, state_.height});
  // The incoming quad nearest the middle of the area most likely shows in
  // both frames; the held quads that look like it, nearest to it on screen
  // first (a frame's move is small), name the moves to try.
  const int midX = (area.x0 + area.x1) / 2, midY = (area.y0 + area.y1) / 2;
  std::size_t anchor = 0;
  long nearest = -1;
  for (std::size_t j = 0; j < placed.size(); ++j) {
    const long d = std::labs(static_cast<long>((placed[j].x0 + placed[j].x1) / 2 - midX)) +
                   std::labs(static_cast<long>((placed[j].y0 + placed[j].y1) / 2 - midY));
    if (nearest < 0 || d < nearest) nearest = d, anchor = j;
  }
  struct Move {
    long distance;
    int dx, dy;
  };
  std::vector<Move> moves;
  // The same glyph can occur many times, so each look-alike gives a candidate. With the anchor at
  // x = 110 and held twins at 100 and 300, the moves are 10 and -190, and 10 is tried first.
  for (std::size_t k = 0; k < placed_.size(); ++k) {
    if (!SameLook(quads_.data() + k * 4, quads.data() + anchor * 4)) continue;
    const int dx = placed[anchor].x0 - placed_[k].x0, dy = placed[anchor].y0 - placed_[k].y0;
    moves.push_back({std::labs(dx) + std::labs(dy), dx, dy});
  }
  constexpr std::size_t kMovesTried = 8;
  // Matches may walk both whole lists, so only the shortest moves are tried. With no candidate the
  // loop is skipped and Follow fails.
  const std::size_t tried = std::min(moves.size(), kMovesTried);
  std::partial_sort(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(tried), moves.end(),
                    [](const Move& a, const Move& b) { return a.distance < b.distance; });
  for (std::size_t m = 0; m < tried; ++m) {
    {
      const int dx = moves[m].dx, dy = moves[m].dy;
      PixelBox moved = area;
      moved.x0 += dx, moved.x1 += dx, moved.y0 += dy, moved.y1 += dy;
      // For an area from 0 to 800 and dx = 10, kept is 10 to 800 and its source, 0 to 790, lies
      // inside the old area. A move of (0, 0), when the quads round to the same pixels as before,
      // keeps the whole area.
      const PixelBox kept = area.Intersect(moved);
      std::vector<PixelBox> redrawn;
      if (kept.empty() || !Matches(quads, placed, dx, dy, kept, redrawn)) continue;
      // Redrawn places that touch are drawn as one box, so no pixel is drawn twice.
      for (bool merged = true; merged;) {
        // A grown box may overlap one already compared, so the search starts over after a merge.
        // It ends because each merge removes a box.
        merged = false;
        for (std::size_t a = 0; a < redrawn.size() && !merged; ++a)
          for (std::size_t b = a + 1; b < redrawn.size() && !merged; ++b)
            if (!redrawn[a].Intersect(redrawn[b]).empty()) {
              redrawn[a] = {std::min(redrawn[a].x0, redrawn[b].x0), std::min(redrawn[a].y0, redrawn[b].y0),
                            std::max(redrawn[a].x1, redrawn[b].x1), std::max(redrawn[a].y1, redrawn[b].y1)};
              redrawn.erase(redrawn.begin() + static_cast<std::ptrdiff_t>(b));
              merged = true;
            }
      }

      // The kept part moves (rows in the order that reads each before it is
      // overwritten); the rest of the area is cleared and drawn from the quads.
      const int width = state_.width;
      const std::size_t keptBytes = static_cast<std::size_t>(kept.x1 - kept.x0) * sizeof(uint32_t);
      for (int n = 0; n < kept.y1 - kept.y0; ++n) {
        const int y = dy > 0 ? kept.y1 - 1 - n : kept.y0 + n;
        // With dy = 0 source and target can overlap within a row, which memmove allows and memcpy
        // does not.
        std::memmove(pixels_.data() + static_cast<std::size_t>(y) * width + kept.x0,
                     pixels_.data() + static_cast<std::size_t>(y - dy) * width + (kept.x0 - dx), keptBytes);
      }
      std::vector<PixelRasterizer::LayerOverflow> keptOverflow;
      for (const PixelRasterizer::LayerOverflow& o : overflow_) {
        // Overflow moves with its pixel: at width 800, index 4010 is x = 10, y = 5, and a move of
        // (3, 1) makes it 6 * 800 + 13 = 4813. Entries in redrawn boxes are dropped, because
        // DrawInto adds them anew.
        const int x = static_cast<int>(o.index % static_cast<uint32_t>(width)) + dx;
        const int y = static_cast<int>(o.index / static_cast<uint32_t>(width)) + dy;
        const bool again = std::any_of(redrawn.begin(), redrawn.end(), [&](const PixelBox& box) {
          return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
        });
        if (x >= kept.x0 && x < kept.x1 && y >= kept.y0 && y < kept.y1 && !again)
          keptOverflow.push_back({static_cast<uint32_t>(y) * static_cast<uint32_t>(width) + static_cast<uint32_t>(x),
                                  o.colour});
      }
      overflow_.swap(keptOverflow);
      // Must come before DrawInto, which draws from quads_. placed_ changes along with it, so
      // placedKnown_ stays true.
      quads_.assign(quads.begin(), quads.end());
      placed_.swap(placed);
      // The first two strips take the full width and the last two only the kept rows, so corners
      // are covered once. For dx = 10, dy = 0 only the third has pixels.
      std::vector<PixelBox> strips = {
          {area.x0, area.y0, area.x1, kept.y0}, {area.x0, kept.y1, area.x1, area.y1},
          {area.x0, kept.y0, kept.x0, kept.y1}, {kept.x1, kept.y0, area.x1, kept.y1}};
      strips.insert(strips.end(), redrawn.begin(), redrawn.end());
      for (const PixelBox& box : strips)
        for (int y = box.y0; y < box.y1; ++y)
          std::fill_n(pixels_.data() + static_cast<std::size_t>(y) * width + box.x0, std::max(box.x1 - box.x0, 0), 0u);
      const bool fits = DrawInto(texture, strips);
      Finish();
      return fits;
    }
  }
  return false;
}

// A new batch is remembered and gives -1; the same batch in the next frame builds the layer and
// gives its index; a shifted one after that goes to Follow. clips and textures need one entry a
// batch.
int QuadLayer::Prepare(const DrawList& list, const std::vector<PixelBox>& clips,
                       const std::vector<const SoftwareTexture*>& textures, int width, int height) {
  builtThisFrame_ = false;
  movedThisFrame_ = false;
  int chosen = -1;
  std::size_t most = 0;
  const auto& batches = list.batches();
  for (std::size_t b = 0; b < batches.size(); ++b) {
    const std::size_t quads = batches[b].indexCount / 6;
    if (batches[b].kind == DrawList::Kind::Quads && textures[b] != nullptr && quads >= kFewestQuads && quads > most) {
      most = quads;
      chosen = static_cast<int>(b);
    }
  }
  if (chosen < 0) {
    remembered_ = false;
    return -1;
  }
  const DrawList::Batch& batch = batches[static_cast<std::size_t>(chosen)];
  const SoftwareTexture* texture = textures[static_cast<std::size_t>(chosen)];
  const Raster* raster = batch.texture.get();
  const State now{raster,   raster->version(), raster->width(), raster->height(), texture->bilinear,
                  clips[static_cast<std::size_t>(chosen)], width, height};
  if (remembered_ && SameState(now, state_) && ready_ && !unusable_ && !SameQuads(list, batch)) {
    // Moved by whole pixels (a pan): the layer follows.
    if (Follow(QuadsOf(list, batch), texture)) {
      movedThisFrame_ = true;
      panning_ = true;
      return chosen;
    }
    Remember(list, batch, now);
    // In the middle of a pan the layer is drawn again at once, so that the
    // next frames of the pan can move it.
    if (!panning_) return -1;
    // Allows one such redraw: if the next change cannot be followed either, the batch is drawn as
    // usual until it repeats.
    panning_ = false;
  } else if (!remembered_ || !SameState(now, state_) || !SameQuads(list, batch)) {
    panning_ = false;
    Remember(list, batch, now);
    return -1;
  }
  // Stays set until Remember takes in other quads or another state, so a failed build is not tried
  // again every frame.
  if (unusable_) return -1;
  if (!ready_) {
    builtThisFrame_ = true;
    if (!Build(texture)) {
      unusable_ = true;
      pixels_.clear();
      spans_.clear();
      overflow_.clear();
      return -1;
    }
    ready_ = true;
  }
  return chosen;
}

void QuadLayer::Composite(PixelRasterizer& rasterizer, const PixelBox& box) const {
  // Only reads the layer, so bands on several threads can call it at once, each with its own
  // rasterizer.
  rasterizer.Composite({pixels_.data(), &firstSpan_, &spans_, &overflow_}, box);
}

}  // namespace velmora
