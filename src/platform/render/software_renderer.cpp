#include "platform/render/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace velmora {

// A raster's texels as of its last Apply: straight-alpha ARGB, row 0 at the bottom.
struct SoftwareRenderer::Texture {
  std::weak_ptr<const Raster> raster;
  uint64_t version = ~0ull;
  int width = 0;
  int height = 0;
  bool bilinear = false;
  std::vector<uint32_t> texels;
};

namespace {

constexpr int kSubpixel = 256;  // positions in 1/256 pixel

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

uint32_t ToByte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Lays colour (r, g, b in 0..255, alpha a in 0..255) over a pixel. Red and
// blue are blended together in one multiply (each product fits in 16 bits).
// Without branches: alpha 255 gives the colour, 0 leaves the pixel (texels
// of mixed alpha would make branches mispredict).
inline void BlendAlways(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t w = a + (a >> 7);  // 0..256
  const uint32_t d = dst;
  const uint32_t rb = (((r << 16) | b) * w + (d & 0xff00ffu) * (256 - w)) >> 8;
  const uint32_t gg = ((g << 8) * w + (d & 0xff00u) * (256 - w)) >> 8;
  const uint32_t da = d >> 24;
  const uint32_t oa = a + ((da * (256 - w)) >> 8);
  dst = (std::min(oa, 255u) << 24) | (rb & 0xff00ffu) | (gg & 0xff00u);
}

inline void Blend(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  if (a == 255) {
    dst = Pack(255, r, g, b);
    return;
  }
  BlendAlways(dst, r, g, b, a);
}

// x * y / 255 rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t p = x * y + 128;
  return (p + (p >> 8)) >> 8;
}

struct Rgba {
  float r, g, b, a;
};

// The texel under (u, v) multiplied by the tint; nearest or bilinear.
inline Rgba Sample(const SoftwareRenderer::Texture& t, float u, float v, const Rgba& tint) {
  auto unpack = [](uint32_t p, float out[4]) {
    out[0] = static_cast<float>((p >> 16) & 255);
    out[1] = static_cast<float>((p >> 8) & 255);
    out[2] = static_cast<float>(p & 255);
    out[3] = static_cast<float>(p >> 24);
  };
  float c[4];
  if (!t.bilinear) {
    const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(t.width))), 0, t.width - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(t.height))), 0, t.height - 1);
    unpack(t.texels[static_cast<std::size_t>(y) * t.width + x], c);
  } else {
    const float fx = u * static_cast<float>(t.width) - 0.5f, fy = v * static_cast<float>(t.height) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float ax = fx - x0f, ay = fy - y0f;
    const int x0 = std::clamp(static_cast<int>(x0f), 0, t.width - 1), x1 = std::clamp(static_cast<int>(x0f) + 1, 0, t.width - 1);
    const int y0 = std::clamp(static_cast<int>(y0f), 0, t.height - 1), y1 = std::clamp(static_cast<int>(y0f) + 1, 0, t.height - 1);
    const uint32_t q00 = t.texels[static_cast<std::size_t>(y0) * t.width + x0];
    const uint32_t q10 = t.texels[static_cast<std::size_t>(y0) * t.width + x1];
    const uint32_t q01 = t.texels[static_cast<std::size_t>(y1) * t.width + x0];
    const uint32_t q11 = t.texels[static_cast<std::size_t>(y1) * t.width + x1];
    // Inside a flat area the four texels agree: nothing to filter.
    if (q00 == q10 && q00 == q01 && q00 == q11) {
      if ((q00 >> 24) == 0) return {0, 0, 0, 0};
      unpack(q00, c);
      constexpr float k = 1.0f / 255.0f;
      return {c[0] * k * tint.r, c[1] * k * tint.g, c[2] * k * tint.b, c[3] * k * tint.a};
    }
    float p00[4], p10[4], p01[4], p11[4];
    unpack(t.texels[static_cast<std::size_t>(y0) * t.width + x0], p00);
    unpack(t.texels[static_cast<std::size_t>(y0) * t.width + x1], p10);
    unpack(t.texels[static_cast<std::size_t>(y1) * t.width + x0], p01);
    unpack(t.texels[static_cast<std::size_t>(y1) * t.width + x1], p11);
    // Filtered with premultiplied colour, so clear texels do not darken edges.
    float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
    const float* p[4] = {p00, p10, p01, p11};
    float a = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
      const float wa = w[i] * p[i][3];
      a += wa;
      r += wa * p[i][0];
      g += wa * p[i][1];
      b += wa * p[i][2];
    }
    if (a > 0.0f) {
      c[0] = r / a, c[1] = g / a, c[2] = b / a;
    } else {
      c[0] = c[1] = c[2] = 0.0f;
    }
    c[3] = a;
  }
  constexpr float k = 1.0f / 255.0f;
  return {c[0] * k * tint.r, c[1] * k * tint.g, c[2] * k * tint.b, c[3] * k * tint.a};
}

// Pixels [x0, x1) x [y0, y1), rows from the top.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  PixelBox Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The first pixel whose centre is at or after a sub-pixel position.
int FirstPixelFrom(int64_t subpixel) { return static_cast<int>(CeilDiv(subpixel - kSubpixel / 2, kSubpixel)); }

class Rasterizer {
 public:
  Rasterizer(std::vector<uint32_t>& pixels, int width, int height, PixelBox clip, const SoftwareRenderer::Texture* texture)
      : pixels_(pixels), width_(width), height_(height), clip_(clip), texture_(texture) {}

  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // An axis-aligned quad (BL, TL, TR, BR) of one colour; false when it is not one.
  bool Rectangle(const Vertex* q);

 private:
  // Screen position (y up) to sub-pixel units with y down.
  int64_t SubX(float x) const { return std::llround(static_cast<double>(x) * kSubpixel); }
  int64_t SubY(float y) const { return std::llround((static_cast<double>(height_) - y) * kSubpixel); }
  void Span(uint32_t* row, int x0, int x1, int y, const float* gradient, const float* origin);

  std::vector<uint32_t>& pixels_;
  int width_;
  int height_;
  PixelBox clip_;
  const SoftwareRenderer::Texture* texture_;
  struct Run {
    int column;
    int length;
  };
  std::vector<Run> runs_;
};

// Attributes: r, g, b, a, u, v, as planes attr = origin + gx * x + gy * y
// over pixel centres (x + 0.5, y + 0.5).
constexpr int kAttributes = 6;

void Rasterizer::Span(uint32_t* row, int x0, int x1, int y, const float* g, const float* origin) {
  // g holds the x gradients followed by the y gradients.
  const float cy = static_cast<float>(y) + 0.5f;
  float at[kAttributes];
  for (int i = 0; i < kAttributes; ++i) at[i] = origin[i] + g[kAttributes + i] * cy + g[i] * (static_cast<float>(x0) + 0.5f);
  const bool flat = !texture_ && g[0] == 0 && g[1] == 0 && g[2] == 0 && g[3] == 0;
  if (flat) {
    const uint32_t r = ToByte(at[0]), gg = ToByte(at[1]), b = ToByte(at[2]), a = ToByte(at[3]);
    if (a == 255) {
      std::fill(row + x0, row + x1, Pack(255, r, gg, b));
    } else {
      for (int x = x0; x < x1; ++x) Blend(row[x], r, gg, b, a);
    }
    return;
  }
  for (int x = x0; x < x1; ++x) {
    Rgba c{at[0], at[1], at[2], at[3]};
    if (texture_) c = Sample(*texture_, at[4], at[5], c);
    Blend(row[x], ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    for (int i = 0; i < kAttributes; ++i) at[i] += g[i];
  }
}

void Rasterizer::Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc) {
  const Vertex* v[3] = {&va, &vb, &vc};
  int64_t x[3], y[3];
  for (int i = 0; i < 3; ++i) x[i] = SubX(v[i]->position.x), y[i] = SubY(v[i]->position.y);
  int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(v[1], v[2]);
    std::swap(x[1], x[2]);
    std::swap(y[1], y[2]);
    area = -area;
  }
  // Edge i runs from vertex i to i + 1: E(p) = A x + B y + C, positive inside.
  int64_t A[3], B[3], C[3], tie[3];
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const int64_t dx = x[j] - x[i], dy = y[j] - y[i];
    A[i] = -dy;
    B[i] = dx;
    C[i] = dy * x[i] - dx * y[i];
    // A centre on an edge belongs to the triangle on one side only: the
    // same edge walked the other way by its neighbour gets the opposite answer.
    tie[i] = (dy > 0 || (dy == 0 && dx < 0)) ? 0 : 1;
  }
  const PixelBox box{FirstPixelFrom(std::min({x[0], x[1], x[2]})), FirstPixelFrom(std::min({y[0], y[1], y[2]})),
                     FirstPixelFrom(std::max({x[0], x[1], x[2]}) + 1), FirstPixelFrom(std::max({y[0], y[1], y[2]}) + 1)};
  const PixelBox area_ = box.Intersect(clip_);
  if (area_.empty()) return;

  // Attribute planes from the three vertices, in pixel units.
  const double fx[3] = {static_cast<double>(x[0]) / kSubpixel, static_cast<double>(x[1]) / kSubpixel,
                        static_cast<double>(x[2]) / kSubpixel};
  const double fy[3] = {static_cast<double>(y[0]) / kSubpixel, static_cast<double>(y[1]) / kSubpixel,
                        static_cast<double>(y[2]) / kSubpixel};
  const double det = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
  float gradient[2 * kAttributes], origin[kAttributes];
  for (int k = 0; k < kAttributes; ++k) {
    double val[3];
    for (int i = 0; i < 3; ++i) {
      const Vertex& p = *v[i];
      const float attrs[kAttributes] = {p.color.r, p.color.g, p.color.b, p.color.a, p.uv.x, p.uv.y};
      val[i] = attrs[k];
    }
    const double gx = ((val[1] - val[0]) * (fy[2] - fy[0]) - (val[2] - val[0]) * (fy[1] - fy[0])) / det;
    const double gy = ((val[2] - val[0]) * (fx[1] - fx[0]) - (val[1] - val[0]) * (fx[2] - fx[0])) / det;
    gradient[k] = static_cast<float>(gx);
    gradient[kAttributes + k] = static_cast<float>(gy);
    origin[k] = static_cast<float>(val[0] - gx * fx[0] - gy * fy[0]);
  }

  for (int py = area_.y0; py < area_.y1; ++py) {
    const int64_t Y = static_cast<int64_t>(py) * kSubpixel + kSubpixel / 2;
    int64_t lo = INT64_MIN / 4, hi = INT64_MAX / 4;  // allowed sub-pixel x of centres
    bool empty = false;
    for (int i = 0; i < 3 && !empty; ++i) {
      const int64_t k = B[i] * Y + C[i];
      if (A[i] == 0) {
        empty = k < tie[i];
      } else if (A[i] > 0) {
        lo = std::max(lo, CeilDiv(tie[i] - k, A[i]));
      } else {
        hi = std::min(hi, FloorDiv(tie[i] - k, A[i]));
      }
    }
    if (empty || lo > hi) continue;
    // Centres are at px * 256 + 128.
    const int x0 = std::max(area_.x0, static_cast<int>(std::clamp<int64_t>(CeilDiv(lo - kSubpixel / 2, kSubpixel), -1, width_ + 1)));
    const int x1 = std::min(area_.x1, static_cast<int>(std::clamp<int64_t>(FloorDiv(hi - kSubpixel / 2, kSubpixel), -2, width_)) + 1);
    if (x1 <= x0) continue;
    Span(pixels_.data() + static_cast<std::size_t>(py) * width_, x0, x1, py, gradient, origin);
  }
}

bool Rasterizer::Rectangle(const Vertex* q) {
  const Vertex &bl = q[0], &tl = q[1], &tr = q[2], &br = q[3];
  if (bl.position.x != tl.position.x || tr.position.x != br.position.x || bl.position.y != br.position.y ||
      tl.position.y != tr.position.y)
    return false;
  if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) return false;
  if (bl.uv.x != tl.uv.x || tr.uv.x != br.uv.x || bl.uv.y != br.uv.y || tl.uv.y != tr.uv.y) return false;
  float left = std::min(bl.position.x, tr.position.x), right = std::max(bl.position.x, tr.position.x);
  float bottom = std::min(bl.position.y, tr.position.y), top = std::max(bl.position.y, tr.position.y);
  // A filtered texture shown one texel to a pixel (glyphs at their own
  // size) is moved onto whole pixels and copied texel for pixel: sampled
  // between pixels it would blur every thin stroke over two.
  bool nearest = texture_ && !texture_->bilinear;
  if (texture_ && texture_->bilinear) {
    const float texelsWide = std::abs(tr.uv.x - bl.uv.x) * static_cast<float>(texture_->width);
    const float texelsHigh = std::abs(tr.uv.y - bl.uv.y) * static_cast<float>(texture_->height);
    if (std::abs((right - left) - texelsWide) < 0.02f && std::abs((top - bottom) - texelsHigh) < 0.02f) {
      const float dx = std::round(left) - left, dy = std::round(bottom) - bottom;
      left += dx, right += dx, bottom += dy, top += dy;
      nearest = true;
    }
  }
  // The pixels whose centres are inside, the left and top edges included
  // (the two triangles of the quad would cover the same ones).
  const PixelBox box{FirstPixelFrom(SubX(left)), FirstPixelFrom(SubY(top)), FirstPixelFrom(SubX(right)),
                     FirstPixelFrom(SubY(bottom))};
  const PixelBox area = box.Intersect(clip_);
  if (area.empty()) return true;
  const Rgba tint{bl.color.r, bl.color.g, bl.color.b, bl.color.a};
  if (!texture_) {
    const uint32_t r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    for (int y = area.y0; y < area.y1; ++y) {
      uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
      if (a == 255)
        std::fill(row + area.x0, row + area.x1, Pack(255, r, g, b));
      else
        for (int x = area.x0; x < area.x1; ++x) Blend(row[x], r, g, b, a);
    }
    return true;
  }
  // uv along each axis is linear in the pixel centre.
  const float u0 = bl.position.x <= tr.position.x ? bl.uv.x : tr.uv.x, u1 = bl.position.x <= tr.position.x ? tr.uv.x : bl.uv.x;
  const float v0 = bl.position.y <= tr.position.y ? bl.uv.y : tr.uv.y, v1 = bl.position.y <= tr.position.y ? tr.uv.y : bl.uv.y;
  const float du = (u1 - u0) / (right - left), dv = (v1 - v0) / (top - bottom);
  const uint32_t mr = ToByte(tint.r), mg = ToByte(tint.g), mb = ToByte(tint.b), ma = ToByte(tint.a);
  if (nearest) {
    // Runs of pixel columns that show the same texel column, once for all rows.
    runs_.clear();
    for (int x = area.x0; x < area.x1; ++x) {
      const float u = u0 + (static_cast<float>(x) + 0.5f - left) * du;
      const int column = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(texture_->width))), 0, texture_->width - 1);
      if (!runs_.empty() && runs_.back().column == column)
        ++runs_.back().length;
      else
        runs_.push_back({column, 1});
    }
  }
  for (int y = area.y0; y < area.y1; ++y) {
    const float screenY = static_cast<float>(height_) - (static_cast<float>(y) + 0.5f);
    const float v = v0 + (screenY - bottom) * dv;
    uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    if (nearest) {
      const int ty = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(texture_->height))), 0, texture_->height - 1);
      const uint32_t* texels = texture_->texels.data() + static_cast<std::size_t>(ty) * texture_->width;
      uint32_t* out = row + area.x0;
      for (const Run& run : runs_) {
        const uint32_t t = texels[run.column];
        const uint32_t r = Mul255((t >> 16) & 255, mr), g = Mul255((t >> 8) & 255, mg), b = Mul255(t & 255, mb),
                       a = Mul255(t >> 24, ma);
        if (run.length >= 4 && a == 255)
          std::fill(out, out + run.length, Pack(255, r, g, b));
        else
          for (int i = 0; i < run.length; ++i) BlendAlways(out[i], r, g, b, a);
        out += run.length;
      }
      continue;
    }
    for (int x = area.x0; x < area.x1; ++x) {
      const float u = u0 + (static_cast<float>(x) + 0.5f - left) * du;
      const Rgba c = Sample(*texture_, u, v, tint);
      Blend(row[x], ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }
  }
  return true;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xff000000u) {}

SoftwareRenderer::~SoftwareRenderer() = default;

const SoftwareRenderer::Texture* SoftwareRenderer::TextureFor(const std::shared_ptr<const Raster>& raster) {
  if (!raster || raster->width() <= 0 || raster->height() <= 0) return nullptr;
  std::unique_ptr<Texture>& slot = textures_[raster.get()];
  if (slot && slot->raster.lock() != raster) slot.reset();  // a new raster at a dead one's address
  if (!slot) slot = std::make_unique<Texture>();
  Texture& t = *slot;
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

void SoftwareRenderer::DrawBatch(const DrawList& list, const DrawList::Batch& batch, const Texture* texture,
                                 const int area[4]) {
  PixelBox clip{area[0], area[1], area[2], area[3]};
  if (batch.clip) {
    const Rect& c = *batch.clip;
    clip = clip.Intersect({static_cast<int>(std::lround(c.xMin())), static_cast<int>(std::lround(height_ - c.yMax())),
                           static_cast<int>(std::lround(c.xMax())), static_cast<int>(std::lround(height_ - c.yMin()))});
    if (clip.empty()) return;
  }
  Rasterizer raster(pixels_, width_, height_, clip, texture);
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  const std::size_t end = batch.firstIndex + batch.indexCount;
  if (batch.kind == DrawList::Kind::Quads) {
    for (std::size_t i = batch.firstIndex; i + 6 <= end; i += 6) {
      const Vertex* q = &v[idx[i]];
      if (raster.Rectangle(q)) continue;
      raster.Triangle(q[0], q[1], q[2]);
      raster.Triangle(q[0], q[2], q[3]);
    }
    return;
  }
  for (std::size_t i = batch.firstIndex; i + 3 <= end; i += 3) raster.Triangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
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
    return;
  }
  std::vector<const Texture*> textures;
  for (const auto& batch : list.batches()) textures.push_back(TextureFor(batch.texture));
  const Color& c = list.clearColor();
  const uint32_t clear = Pack(ToByte(c.a), ToByte(c.r), ToByte(c.g), ToByte(c.b));
  // When only what some textures hold changed, their area is drawn again
  // over the kept pixels (rounded outwards to whole pixels).
  int area[4] = {0, 0, width_, height_};
  if (const std::optional<Rect> changed = lastDrawn_.ChangedTextureArea(list, width_, height_)) {
    area[0] = std::clamp(static_cast<int>(std::floor(changed->xMin())), 0, width_);
    area[2] = std::clamp(static_cast<int>(std::ceil(changed->xMax())), 0, width_);
    area[1] = std::clamp(static_cast<int>(std::floor(height_ - changed->yMax())), 0, height_);
    area[3] = std::clamp(static_cast<int>(std::ceil(height_ - changed->yMin())), 0, height_);
    stats_.partial = true;
  }
  for (int y = area[1]; y < area[3]; ++y) {
    uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::fill(row + area[0], row + area[2], clear);
  }
  if (area[2] > area[0] && area[3] > area[1])
    for (std::size_t i = 0; i < list.batches().size(); ++i) DrawBatch(list, list.batches()[i], textures[i], area);
  stats_.texturesAlive = static_cast<int>(textures_.size());
  lastDrawn_.Record(list, width_, height_);
}

}  // namespace velmora
