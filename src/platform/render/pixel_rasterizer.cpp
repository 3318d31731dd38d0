#include "platform/render/pixel_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/render/texel_snap.h"

namespace velmora {
namespace {

constexpr int kSubpixel = 256;  // positions in 1/256 pixel

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// 0..1 to a byte, rounded; NaN gives 0.
inline uint32_t ToByte(float v) {
  const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
  return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

// Lays colour (r, g, b in 0..255, alpha a in 0..255) over a pixel: alpha
// 255 gives the colour, 0 leaves the pixel. Red and blue are blended
// together in one multiply (each product fits in 16 bits). Without branches,
// so that loops of it vectorise and texels of mixed alpha do not mispredict.
inline uint32_t Over(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t w = a + (a >> 7);  // 0..256
  const uint32_t rb = (((r << 16) | b) * w + (d & 0xff00ffu) * (256 - w)) >> 8;
  const uint32_t gg = ((g << 8) * w + (d & 0xff00u) * (256 - w)) >> 8;
  const uint32_t da = d >> 24;
  const uint32_t oa = a + ((da * (256 - w)) >> 8);
  return (std::min(oa, 255u) << 24) | (rb & 0xff00ffu) | (gg & 0xff00u);
}

// x * y / 255 rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t p = x * y + 128;
  return (p + (p >> 8)) >> 8;
}

// A texel multiplied by a tint of bytes, as one ARGB pixel value.
inline uint32_t Tinted(uint32_t t, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  return Pack(Mul255(t >> 24, ma), Mul255((t >> 16) & 255, mr), Mul255((t >> 8) & 255, mg), Mul255(t & 255, mb));
}

inline uint32_t OverPixel(uint32_t d, uint32_t c) { return Over(d, (c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24); }

void FillRow(uint32_t* row, int x0, int x1, uint32_t pixel) {
  for (int x = x0; x < x1; ++x) row[x] = pixel;
}

void BlendRow(uint32_t* row, int x0, int x1, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  for (int x = x0; x < x1; ++x) row[x] = Over(row[x], r, g, b, a);
}

// A run of pixels in one colour: set when opaque, left when clear, else blended.
void PaintRun(uint32_t* out, int length, uint32_t colour) {
  if ((colour >> 24) == 0) return;
  if ((colour >> 24) == 255) {
    FillRow(out, 0, length, colour);
  } else {
    BlendRow(out, 0, length, (colour >> 16) & 255, (colour >> 8) & 255, colour & 255, colour >> 24);
  }
}

struct Rgba {
  float r, g, b, a;
};

void Unpack(uint32_t p, float out[4]) {
  out[0] = static_cast<float>((p >> 16) & 255);
  out[1] = static_cast<float>((p >> 8) & 255);
  out[2] = static_cast<float>(p & 255);
  out[3] = static_cast<float>(p >> 24);
}

// One texel times the tint, channels 0..1.
inline Rgba TexelTimes(uint32_t texel, const Rgba& tint) {
  float c[4];
  Unpack(texel, c);
  constexpr float k = 1.0f / 255.0f;
  return {c[0] * k * tint.r, c[1] * k * tint.g, c[2] * k * tint.b, c[3] * k * tint.a};
}

inline uint32_t NearestColumn(const SoftwareTexture& t, float u) {
  return static_cast<uint32_t>(std::clamp(static_cast<int>(std::floor(u * static_cast<float>(t.width))), 0, t.width - 1));
}
inline uint32_t NearestRow(const SoftwareTexture& t, float v) {
  return static_cast<uint32_t>(std::clamp(static_cast<int>(std::floor(v * static_cast<float>(t.height))), 0, t.height - 1));
}

// Where a bilinear sample falls along one axis: the two texels and the
// weight of the second.
struct FilterTap {
  int first, second;
  float weight;
};
inline FilterTap TapAt(float coordinate, int size) {
  const float f = coordinate * static_cast<float>(size) - 0.5f;
  const float f0 = std::floor(f);
  return {std::clamp(static_cast<int>(f0), 0, size - 1), std::clamp(static_cast<int>(f0) + 1, 0, size - 1), f - f0};
}

// The bilinear sample between four texels times the tint.
inline Rgba Filtered(const SoftwareTexture& t, const FilterTap& x, const FilterTap& y, const Rgba& tint) {
  const std::size_t row0 = static_cast<std::size_t>(y.first) * t.width, row1 = static_cast<std::size_t>(y.second) * t.width;
  const uint32_t q00 = t.texels[row0 + x.first];
  const uint32_t q10 = t.texels[row0 + x.second];
  const uint32_t q01 = t.texels[row1 + x.first];
  const uint32_t q11 = t.texels[row1 + x.second];
  // Inside a flat area the four texels agree: nothing to filter.
  if (q00 == q10 && q00 == q01 && q00 == q11) {
    if ((q00 >> 24) == 0) return {0, 0, 0, 0};
    return TexelTimes(q00, tint);
  }
  float p00[4], p10[4], p01[4], p11[4];
  Unpack(q00, p00);
  Unpack(q10, p10);
  Unpack(q01, p01);
  Unpack(q11, p11);
  const float ax = x.weight, ay = y.weight;
  // Filtered with premultiplied colour, so clear texels do not darken edges.
  const float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
  const float* p[4] = {p00, p10, p01, p11};
  float a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    const float wa = w[i] * p[i][3];
    a += wa;
    r += wa * p[i][0];
    g += wa * p[i][1];
    b += wa * p[i][2];
  }
  float c[4];
  if (a > 0.0f) {
    c[0] = r / a, c[1] = g / a, c[2] = b / a;
  } else {
    c[0] = c[1] = c[2] = 0.0f;
  }
  c[3] = a;
  constexpr float k = 1.0f / 255.0f;
  return {c[0] * k * tint.r, c[1] * k * tint.g, c[2] * k * tint.b, c[3] * k * tint.a};
}

// The texel under (u, v) multiplied by the tint; nearest or bilinear.
inline Rgba Sample(const SoftwareTexture& t, float u, float v, const Rgba& tint) {
  if (!t.bilinear) return TexelTimes(t.texels[NearestRow(t, v) * static_cast<std::size_t>(t.width) + NearestColumn(t, u)], tint);
  return Filtered(t, TapAt(u, t.width), TapAt(v, t.height), tint);
}

inline uint32_t BlendSample(uint32_t d, const Rgba& c) { return Over(d, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)); }

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The first pixel whose centre is at or after a sub-pixel position.
int FirstPixelFrom(int64_t subpixel) { return static_cast<int>(CeilDiv(subpixel - kSubpixel / 2, kSubpixel)); }

// Attributes: r, g, b, a, u, v, as planes attr = origin + gx * x + gy * y
// over pixel centres (x + 0.5, y + 0.5).
constexpr int kAttributes = 6;

// ceil(n / d) for d > 0 as n goes down by the same step every row, kept
// exact without a division per row: n = q * d - r with 0 <= r < d.
class CeilingSteps {
 public:
  CeilingSteps() = default;
  CeilingSteps(int64_t n, int64_t d, int64_t step) : d_(d) {
    q_ = CeilDiv(n, d);
    r_ = q_ * d - n;
    stepQ_ = FloorDiv(step, d);
    stepR_ = step - stepQ_ * d;
  }
  int64_t value() const { return q_; }
  void Next() {
    // Without a branch: whether r carries over is as good as random.
    r_ += stepR_;
    const int64_t carry = r_ >= d_ ? 1 : 0;
    r_ -= carry * d_;
    q_ -= stepQ_ + carry;
  }

 private:
  int64_t d_ = 1, q_ = 0, r_ = 0, stepQ_ = 0, stepR_ = 0;
};

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

struct PixelRasterizer::Gradients {
  float dx[kAttributes];
  float dy[kAttributes];
  float origin[kAttributes];
};

void PixelRasterizer::SetTarget(const PixelBox& clip, const SoftwareTexture* texture) {
  clip_ = clip;
  texture_ = texture;
}

int64_t PixelRasterizer::SubX(float x) const { return std::llround(static_cast<double>(x) * kSubpixel); }
int64_t PixelRasterizer::SubY(float y) const { return std::llround((static_cast<double>(height_) - y) * kSubpixel); }

bool PixelRasterizer::MayReachRows(float yMin, float yMax) const {
  // Row y's centre is at height - y - 0.5; a pixel of margin covers the
  // rounding to sub-pixels and to whole pixels.
  const float lowest = static_cast<float>(height_ - clip_.y1) - 1.0f;
  const float highest = static_cast<float>(height_ - clip_.y0) + 1.0f;
  return !(yMax < lowest || yMin > highest);
}

void PixelRasterizer::Fill(const PixelBox& box, uint32_t pixel) {
  for (int y = box.y0; y < box.y1; ++y) FillRow(pixels_ + static_cast<std::size_t>(y) * width_, box.x0, box.x1, pixel);
}

void PixelRasterizer::Keep(uint32_t* pixel, uint32_t colour) {
  // A clear colour leaves any pixel as it is.
  if ((colour >> 24) == 0) return;
  if ((*pixel >> 24) == 0) {
    *pixel = colour;
  } else {
    overflow_->push_back({static_cast<uint32_t>(pixel - pixels_), colour});
  }
}

bool PixelRasterizer::MayReach(const Vertex* q) const {
  if (!MayReachRows(std::min({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y}),
                    std::max({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y})))
    return false;
  // Columns likewise: pixel x's centre is at x + 0.5, a pixel of margin.
  const float left = std::min({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  const float right = std::max({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  return !(right < static_cast<float>(clip_.x0) - 1.0f || left > static_cast<float>(clip_.x1) + 1.0f);
}

void PixelRasterizer::Composite(const Layer& layer, const PixelBox& box) {
  if (box.empty()) return;
  const std::vector<uint32_t>& firstSpan = *layer.firstSpan;
  const std::vector<LayerSpan>& spans = *layer.spans;
  for (int y = box.y0; y < box.y1; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    uint32_t* out = pixels_ + row;
    const uint32_t* in = layer.pixels + row;
    for (uint32_t s = firstSpan[static_cast<std::size_t>(y)]; s < firstSpan[static_cast<std::size_t>(y) + 1]; ++s) {
      const int x0 = std::max(spans[s].x0, box.x0), x1 = std::min(spans[s].x1, box.x1);
      for (int x = x0; x < x1; ++x) out[x] = OverPixel(out[x], in[x]);
    }
  }
  // Overflow is in pixel order (drawing order within a pixel).
  const std::vector<LayerOverflow>& overflow = *layer.overflow;
  const auto first = std::lower_bound(overflow.begin(), overflow.end(),
                                      static_cast<uint32_t>(box.y0) * static_cast<uint32_t>(width_),
                                      [](const LayerOverflow& o, uint32_t index) { return o.index < index; });
  const uint32_t end = static_cast<uint32_t>(box.y1) * static_cast<uint32_t>(width_);
  for (auto it = first; it != overflow.end() && it->index < end; ++it) {
    const int x = static_cast<int>(it->index % static_cast<uint32_t>(width_));
    if (x >= box.x0 && x < box.x1) pixels_[it->index] = OverPixel(pixels_[it->index], it->colour);
  }
}

void PixelRasterizer::Span(uint32_t* row, int x0, int x1, int y, const Gradients& g) {
  const float cy = static_cast<float>(y) + 0.5f;
  float at[kAttributes];
  for (int i = 0; i < kAttributes; ++i) at[i] = g.origin[i] + g.dy[i] * cy + g.dx[i] * (static_cast<float>(x0) + 0.5f);
  const bool oneColour = g.dx[0] == 0 && g.dx[1] == 0 && g.dx[2] == 0 && g.dx[3] == 0;
  if (!texture_) {
    if (oneColour) {
      const uint32_t r = ToByte(at[0]), gg = ToByte(at[1]), b = ToByte(at[2]), a = ToByte(at[3]);
      if (a == 255) {
        FillRow(row, x0, x1, Pack(255, r, gg, b));
      } else {
        BlendRow(row, x0, x1, r, gg, b, a);
      }
      return;
    }
    for (int x = x0; x < x1; ++x) {
      row[x] = Over(row[x], ToByte(at[0]), ToByte(at[1]), ToByte(at[2]), ToByte(at[3]));
      for (int i = 0; i < 4; ++i) at[i] += g.dx[i];
    }
    return;
  }
  if (oneColour && !texture_->bilinear) {
    // One tint: each texel gives one colour, worked out once for a run of
    // pixels that show it.
    const Rgba tint{at[0], at[1], at[2], at[3]};
    uint32_t lastTexel = 0, lastColour = 0;
    bool known = false;
    for (int x = x0; x < x1; ++x) {
      const uint32_t texel =
          texture_->texels[NearestRow(*texture_, at[5]) * static_cast<std::size_t>(texture_->width) + NearestColumn(*texture_, at[4])];
      if (!known || texel != lastTexel) {
        const Rgba c = TexelTimes(texel, tint);
        lastColour = Pack(ToByte(c.a), ToByte(c.r), ToByte(c.g), ToByte(c.b));
        lastTexel = texel;
        known = true;
      }
      row[x] = OverPixel(row[x], lastColour);
      at[4] += g.dx[4];
      at[5] += g.dx[5];
    }
    return;
  }
  for (int x = x0; x < x1; ++x) {
    row[x] = BlendSample(row[x], Sample(*texture_, at[4], at[5], {at[0], at[1], at[2], at[3]}));
    for (int i = 0; i < kAttributes; ++i) at[i] += g.dx[i];
  }
}

void PixelRasterizer::Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc) {
  if (!MayReachRows(std::min({va.position.y, vb.position.y, vc.position.y}),
                    std::max({va.position.y, vb.position.y, vc.position.y})))
    return;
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
  const PixelBox covered = box.Intersect(clip_);
  if (covered.empty()) return;

  // Attribute planes from the three vertices, in pixel units.
  const double fx[3] = {static_cast<double>(x[0]) / kSubpixel, static_cast<double>(x[1]) / kSubpixel,
                        static_cast<double>(x[2]) / kSubpixel};
  const double fy[3] = {static_cast<double>(y[0]) / kSubpixel, static_cast<double>(y[1]) / kSubpixel,
                        static_cast<double>(y[2]) / kSubpixel};
  const double det = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
  Gradients gradients;
  for (int k = 0; k < kAttributes; ++k) {
    double val[3];
    for (int i = 0; i < 3; ++i) {
      const Vertex& p = *v[i];
      const float attrs[kAttributes] = {p.color.r, p.color.g, p.color.b, p.color.a, p.uv.x, p.uv.y};
      val[i] = attrs[k];
    }
    const double gx = ((val[1] - val[0]) * (fy[2] - fy[0]) - (val[2] - val[0]) * (fy[1] - fy[0])) / det;
    const double gy = ((val[2] - val[0]) * (fx[1] - fx[0]) - (val[1] - val[0]) * (fx[2] - fx[0])) / det;
    gradients.dx[k] = static_cast<float>(gx);
    gradients.dy[k] = static_cast<float>(gy);
    gradients.origin[k] = static_cast<float>(val[0] - gx * fx[0] - gy * fy[0]);
  }

  // A plain triangle of one colour fills every row alike.
  uint32_t flat[4];
  const bool isFlat = !texture_ && gradients.dx[0] == 0 && gradients.dx[1] == 0 && gradients.dx[2] == 0 &&
                      gradients.dx[3] == 0 && gradients.dy[0] == 0 && gradients.dy[1] == 0 && gradients.dy[2] == 0 &&
                      gradients.dy[3] == 0;
  for (int i = 0; i < 4 && isFlat; ++i) flat[i] = ToByte(gradients.origin[i]);

  // Along a sloped edge the first (or last) centre inside moves row by row:
  // ceil((tie - E(x = 0, y)) / A), or for A < 0 floor(...) = -ceil(... / -A).
  const int64_t firstY = static_cast<int64_t>(covered.y0) * kSubpixel + kSubpixel / 2;
  CeilingSteps limit[3];
  for (int i = 0; i < 3; ++i)
    if (A[i] != 0) limit[i] = CeilingSteps(tie[i] - (B[i] * firstY + C[i]), A[i] > 0 ? A[i] : -A[i], B[i] * kSubpixel);
  // The edges that bound the centres inside on the left (A > 0) and the
  // right (A < 0); a horizontal edge bounds the rows.
  int left[2], right[2], lefts = 0, rights = 0, level = -1;
  for (int i = 0; i < 3; ++i) {
    if (A[i] > 0) left[lefts++] = i;
    else if (A[i] < 0) right[rights++] = i;
    else level = i;
  }
  for (int py = covered.y0; py < covered.y1; ++py) {
    int64_t lo = INT64_MIN / 4, hi = INT64_MAX / 4;  // allowed sub-pixel x of centres
    for (int k = 0; k < lefts; ++k) lo = std::max(lo, limit[left[k]].value());
    for (int k = 0; k < rights; ++k) hi = std::min(hi, -limit[right[k]].value());
    for (int k = 0; k < lefts; ++k) limit[left[k]].Next();
    for (int k = 0; k < rights; ++k) limit[right[k]].Next();
    if (level >= 0 &&
        B[level] * (static_cast<int64_t>(py) * kSubpixel + kSubpixel / 2) + C[level] < tie[level])
      continue;
    if (lo > hi) continue;
    // Centres are at px * 256 + 128; whole pixels are sub-pixels shifted
    // down by 8 (an arithmetic shift rounds towards minus infinity).
    static_assert(kSubpixel == 256);
    const int64_t firstCentre = -((kSubpixel / 2 - lo) >> 8), lastCentre = (hi - kSubpixel / 2) >> 8;
    const int x0 = std::max(covered.x0, static_cast<int>(std::clamp<int64_t>(firstCentre, -1, width_ + 1)));
    const int x1 = std::min(covered.x1, static_cast<int>(std::clamp<int64_t>(lastCentre, -2, width_)) + 1);
    if (x1 <= x0) continue;
    uint32_t* row = pixels_ + static_cast<std::size_t>(py) * width_;
    if (!isFlat) {
      Span(row, x0, x1, py, gradients);
    } else if (flat[3] == 255) {
      FillRow(row, x0, x1, Pack(255, flat[0], flat[1], flat[2]));
    } else {
      BlendRow(row, x0, x1, flat[0], flat[1], flat[2], flat[3]);
    }
  }
}

bool PixelRasterizer::Rectangle(const Vertex* q) {
  const Vertex &bl = q[0], &tl = q[1], &tr = q[2], &br = q[3];
  if (bl.position.x != tl.position.x || tr.position.x != br.position.x || bl.position.y != br.position.y ||
      tl.position.y != tr.position.y)
    return false;
  if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) return false;
  if (bl.uv.x != tl.uv.x || tr.uv.x != br.uv.x || bl.uv.y != br.uv.y || tl.uv.y != tr.uv.y) return false;
  float left = std::min(bl.position.x, tr.position.x), right = std::max(bl.position.x, tr.position.x);
  float bottom = std::min(bl.position.y, tr.position.y), top = std::max(bl.position.y, tr.position.y);
  // A filtered texture shown one texel to a pixel is moved onto whole
  // pixels and copied texel for pixel.
  bool nearest = texture_ && !texture_->bilinear;
  if (texture_ && texture_->bilinear)
    if (const std::optional<Vector2> shift = TexelForPixelShift(q, texture_->width, texture_->height)) {
      left += shift->x, right += shift->x, bottom += shift->y, top += shift->y;
      nearest = true;
    }
  if (!MayReachRows(bottom, top)) return true;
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
      uint32_t* row = pixels_ + static_cast<std::size_t>(y) * width_;
      if (overflow_) {
        for (int x = area.x0; x < area.x1; ++x) Keep(row + x, Pack(a, r, g, b));
      } else if (a == 255) {
        FillRow(row, area.x0, area.x1, Pack(255, r, g, b));
      } else {
        BlendRow(row, area.x0, area.x1, r, g, b, a);
      }
    }
    return true;
  }
  // uv along each axis is linear in the pixel centre.
  const float u0 = bl.position.x <= tr.position.x ? bl.uv.x : tr.uv.x, u1 = bl.position.x <= tr.position.x ? tr.uv.x : bl.uv.x;
  const float v0 = bl.position.y <= tr.position.y ? bl.uv.y : tr.uv.y, v1 = bl.position.y <= tr.position.y ? tr.uv.y : bl.uv.y;
  const float du = (u1 - u0) / (right - left), dv = (v1 - v0) / (top - bottom);
  if (!nearest) {
    FilteredRows(area, u0, du, left, v0, dv, bottom, bl.color);
    return true;
  }
  // Runs of pixel columns that show the same texel column, once for all rows.
  runs_.clear();
  for (int x = area.x0; x < area.x1; ++x) {
    const float u = u0 + (static_cast<float>(x) + 0.5f - left) * du;
    const int column = static_cast<int>(NearestColumn(*texture_, u));
    if (!runs_.empty() && runs_.back().column == column) {
      ++runs_.back().length;
    } else {
      runs_.push_back({column, 1});
    }
  }
  const uint32_t bytes[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  NearestRows(area, v0, dv, bottom, bytes);
  return true;
}

void PixelRasterizer::NearestRows(const PixelBox& area, float v0, float dv, float bottom, const uint32_t tint[4]) {
  const uint32_t mr = tint[0], mg = tint[1], mb = tint[2], ma = tint[3];
  // Texels copied one to a pixel in order (glyphs at their own size).
  bool oneToOne = true;
  for (std::size_t i = 0; i < runs_.size() && oneToOne; ++i)
    oneToOne = runs_[i].length == 1 && runs_[i].column == runs_[0].column + static_cast<int>(i);
  const int width = area.x1 - area.x0;
  rowColours_.resize(runs_.size());
  int lastTexelRow = -1;
  bool lastRowOpaque = false;
  const uint32_t* previous = nullptr;
  for (int y = area.y0; y < area.y1; ++y) {
    const float screenY = static_cast<float>(height_) - (static_cast<float>(y) + 0.5f);
    const int ty = static_cast<int>(NearestRow(*texture_, v0 + (screenY - bottom) * dv));
    uint32_t* out = pixels_ + static_cast<std::size_t>(y) * width_ + area.x0;
    // An opaque row does not depend on what it covers: the next row that
    // shows the same texels is a copy of it (not so in a layer, whose
    // pixels may have a colour already).
    if (ty == lastTexelRow && lastRowOpaque && !overflow_) {
      std::memcpy(out, previous, static_cast<std::size_t>(width) * sizeof(uint32_t));
      previous = out;
      continue;
    }
    const uint32_t* texels = texture_->texels.data() + static_cast<std::size_t>(ty) * texture_->width;
    if (oneToOne) {
      const uint32_t* source = texels + runs_[0].column;
      uint32_t opaque = 255;
      if (overflow_) {
        for (int i = 0; i < width; ++i) Keep(out + i, Tinted(source[i], mr, mg, mb, ma));
      } else {
        for (int i = 0; i < width; ++i) {
          const uint32_t c = Tinted(source[i], mr, mg, mb, ma);
          opaque &= c >> 24;
          out[i] = OverPixel(out[i], c);
        }
      }
      lastRowOpaque = opaque == 255;
    } else {
      if (ty != lastTexelRow) {
        uint32_t opaque = 255;
        for (std::size_t k = 0; k < runs_.size(); ++k) {
          rowColours_[k] = Tinted(texels[runs_[k].column], mr, mg, mb, ma);
          opaque &= rowColours_[k] >> 24;
        }
        lastRowOpaque = opaque == 255;
      }
      uint32_t* run = out;
      for (std::size_t k = 0; k < runs_.size(); ++k) {
        if (overflow_) {
          for (int i = 0; i < runs_[k].length; ++i) Keep(run + i, rowColours_[k]);
        } else {
          PaintRun(run, runs_[k].length, rowColours_[k]);
        }
        run += runs_[k].length;
      }
    }
    lastTexelRow = ty;
    previous = out;
  }
}

void PixelRasterizer::FilteredRows(const PixelBox& area, float u0, float du, float left, float v0, float dv,
                                   float bottom, const Color& colour) {
  const Rgba tint{colour.r, colour.g, colour.b, colour.a};
  const int width = area.x1 - area.x0;
  // Where each column samples, once for all rows.
  columns_.resize(static_cast<std::size_t>(width) * 2);
  weights_.resize(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) {
    const float u = u0 + (static_cast<float>(area.x0 + i) + 0.5f - left) * du;
    const FilterTap tap = TapAt(u, texture_->width);
    columns_[2 * i] = tap.first;
    columns_[2 * i + 1] = tap.second;
    weights_[i] = tap.weight;
  }
  for (int y = area.y0; y < area.y1; ++y) {
    const float screenY = static_cast<float>(height_) - (static_cast<float>(y) + 0.5f);
    const FilterTap row = TapAt(v0 + (screenY - bottom) * dv, texture_->height);
    uint32_t* out = pixels_ + static_cast<std::size_t>(y) * width_ + area.x0;
    for (int i = 0; i < width; ++i) {
      const FilterTap column{columns_[2 * i], columns_[2 * i + 1], weights_[i]};
      const Rgba c = Filtered(*texture_, column, row, tint);
      if (overflow_) {
        Keep(out + i, Pack(ToByte(c.a), ToByte(c.r), ToByte(c.g), ToByte(c.b)));
      } else {
        out[i] = BlendSample(out[i], c);
      }
    }
  }
}

}  // namespace velmora
