/*
 * Draws antialiased shapes into a raster by measuring, at each pixel centre, the distance to the
 * shape's edge. Each drawing method supplies a bounding box and a distance formula; Paint visits
 * the pixels of that box, and Coverage turns distance into opacity. Distances are negative inside
 * and positive outside, in pixels, and strokes come from taking the distance to a centre line
 * minus half the width.
 */
#include "platform/ui/vector_painter.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// Makes a ramp one pixel wide across the edge: -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping to the segment's ends gives strokes round caps. A segment of zero length is treated
  // as the point a, which avoids dividing by zero.
  const float t = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

// Measures to a box shrunk by the radius, then subtracts the radius to round its corners. For a
// box from 0 to 10 with radius 2, the point (11, 5) has qx = 3 and qy = -3, so the result is 3 - 2
// = 1.
float RoundedBoxDistance(Vector2 p, Vector2 min, Vector2 max, float radius) {
  const Vector2 c = (min + max) * 0.5f;
  const Vector2 half = (max - min) * 0.5f;
  // A radius above half the shorter side would turn the inner box inside out.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const float qx = std::fabs(p.x - c.x) - (half.x - radius);
  const float qy = std::fabs(p.y - c.y) - (half.y - radius);
  const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

// Blends the colour over the target wherever coverage is above zero. The box must contain the
// whole shape, as nothing beyond it and its small margin is visited.
template <typename CoverageFn>
void VectorPainter::Paint(Vector2 min, Vector2 max, const Color& color, CoverageFn coverage) {
  // The extra pixel leaves room for the soft edge, and the limits keep the loops inside the
  // raster.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
  const int x1 = std::min(target_.width() - 1, static_cast<int>(std::ceil(max.x + 1)));
  const int y1 = std::min(target_.height() - 1, static_cast<int>(std::ceil(max.y + 1)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float k = coverage(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      if (k <= 0.0f) continue;
      const float a = color.a * k;
      const Color dst = target_.GetPixel(x, y);
      // Colours are not premultiplied, so mix divides by the resulting alpha: 0.5 over 0.5 gives
      // 0.75, and white over black then gives 0.5 / 0.75, about 0.67.
      const float outA = a + dst.a * (1.0f - a);
      if (outA <= 0.0f) continue;
      auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
      target_.SetPixel(x, y, {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
    }
  }
}

void VectorPainter::FillCircle(Vector2 center, float radius, const Color& color) {
  const Vector2 r{radius, radius};
  Paint(center - r, center + r, color, [&](Vector2 p) { return Coverage(Vector2::Distance(p, center) - radius); });
}

void VectorPainter::StrokeCircle(Vector2 center, float radius, float width, const Color& color) {
  const Vector2 r{radius + width, radius + width};
  Paint(center - r, center + r, color, [&](Vector2 p) {
    // The absolute value folds both sides of the circle together, making a ring that extends half
    // the width each way.
    return Coverage(std::fabs(Vector2::Distance(p, center) - radius) - width * 0.5f);
  });
}

void VectorPainter::FillRoundedRect(Vector2 min, Vector2 max, float radius, const Color& color) {
  Paint(min, max, color, [&](Vector2 p) { return Coverage(RoundedBoxDistance(p, min, max, radius)); });
}

void VectorPainter::StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, const Color& color) {
  const Vector2 w{width, width};
  Paint(min - w, max + w, color, [&](Vector2 p) {
    return Coverage(std::fabs(RoundedBoxDistance(p, min, max, radius)) - width * 0.5f);
  });
}

void VectorPainter::StrokeLine(Vector2 from, Vector2 to, float width, const Color& color) {
  const Vector2 w{width, width};
  const Vector2 lo{std::min(from.x, to.x), std::min(from.y, to.y)};
  const Vector2 hi{std::max(from.x, to.x), std::max(from.y, to.y)};
  Paint(lo - w, hi + w, color, [&](Vector2 p) { return Coverage(SegmentDistance(p, from, to) - width * 0.5f); });
}

void VectorPainter::StrokePolyline(std::span<const Vector2> points, float width, const Color& color) {
  if (points.size() < 2) return;
  Vector2 lo = points[0], hi = points[0];
  for (Vector2 p : points) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  const Vector2 w{width, width};
  // One pass over the union, so joints are not blended twice.
  Paint(lo - w, hi + w, color, [&](Vector2 p) {
    float d = SegmentDistance(p, points[0], points[1]);
    // The nearest segment decides, which makes the whole line one shape.
    for (std::size_t i = 2; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
    return Coverage(d - width * 0.5f);
  });
}

void VectorPainter::FillPolygon(std::span<const Vector2> points, const Color& color) {
  if (points.size() < 3) return;
  Vector2 lo = points[0], hi = points[0];
  for (Vector2 p : points) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  Paint(lo, hi, color, [&](Vector2 p) {
    bool inside = false;
    float d = SegmentDistance(p, points.back(), points[0]);
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vector2 a = points[i], b = points[j];
      // Flips once per edge crossed by a ray towards positive x, so an odd count means inside. The
      // first test also rules out horizontal edges, whose height would be a zero divisor.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      d = std::min(d, SegmentDistance(p, a, b));
    }
    // The edge distance has no sign of its own; the crossing test supplies it.
    return Coverage(inside ? -d : d);
  });
}

}  // namespace velmora
