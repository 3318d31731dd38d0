/*
 * Builds triangle meshes for ellipses and rounded rectangles with soft edges, and cuts finished
 * meshes down to a rectangle or a pie sector. AddShape traces the outline at several insets with
 * Loop, and AddStrip joins neighbouring rings point by point, which works because the rings of one
 * shape have equal counts and the same order. The soft edge is a fade in vertex alpha between two
 * such rings. Both ClipToRect and ClipRadial come down to repeated ClipHalfPlane calls, which
 * replace the mesh they are given.
 */
#include "platform/ui/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::ShapeMesh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Blends colour and uv along with the position, so a cut through a soft edge keeps its fade and
// its texture mapping.
UIVertex Mix(const UIVertex& a, const UIVertex& b, float t) {
  auto lerp = [t](float x, float y) { return x + (y - x) * t; };
  return {{lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y), lerp(a.position.z, b.position.z)},
          {lerp(a.color.r, b.color.r), lerp(a.color.g, b.color.g), lerp(a.color.b, b.color.b),
           lerp(a.color.a, b.color.a)},
          {lerp(a.uv.x, b.uv.x), lerp(a.uv.y, b.uv.y)}};
}

// The outline of a shape moved inwards by `inset` (outwards when negative).
std::vector<Vector2> Loop(ImageShape shape, const Rect& r, float radius, float inset, int segments) {
  std::vector<Vector2> points;
  if (shape == ImageShape::Ellipse) {
    const Vector2 c = r.center();
    // Stops at zero, so a large inset collapses the ellipse to its centre instead of turning it
    // inside out.
    const float rx = std::max(r.width * 0.5f - inset, 0.0f);
    const float ry = std::max(r.height * 0.5f - inset, 0.0f);
    for (int i = 0; i < segments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return points;
  }
  // Corner centres stay where the unmoved corners have them; the radius
  // shrinks with the inset (a sharp corner once it reaches zero).
  const float reach = std::max(radius, inset);
  // With radius 10, an inset of -0.5 keeps the centres and gives arcs of 10.5; an inset of 12
  // gives a sharp corner 12 units in from both sides.
  const float cr = std::max(radius - inset, 0.0f);
  const float x0 = r.xMin() + reach, x1 = r.xMax() - reach;
  const float y0 = r.yMin() + reach, y1 = r.yMax() - reach;
  const Vector2 centres[4] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  // Runs counterclockwise from the bottom-right corner, with segments + 1 points per corner even
  // when the radius is zero and they coincide. AddRoundedInterior finds the arcs by that count.
  // The straight sides come from joining one corner's last point to the next corner's first.
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
    for (int i = 0; i <= segments; ++i) {
      const float a = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      points.push_back({centres[corner].x + cr * std::cos(a), centres[corner].y + cr * std::sin(a)});
    }
  }
  return points;
}

uint32_t AddLoop(UIMesh& mesh, const std::vector<Vector2>& loop, float alpha, const UvMap& uv) {
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (Vector2 p : loop) mesh.AddVertex({{p.x, p.y, 0}, {1, 1, 1, alpha}, uv(p)});
  return first;
}

// The solid inside of a rounded rectangle inset by `inset`: three
// axis-aligned quads (a cross) and a fan in each corner, whose arcs are the
// corner runs of the loop starting at vertex `loop`. Rectangles keep large
// panels cheap to fill.
void AddRoundedInterior(UIMesh& mesh, const Rect& r, float radius, float inset, int segments, uint32_t loop,
                        const UvMap& uv) {
  const float reach = std::max(radius, inset);
  const float x0 = r.xMin() + inset, x1 = r.xMax() - inset, y0 = r.yMin() + inset, y1 = r.yMax() - inset;
  const float cx0 = r.xMin() + reach, cx1 = r.xMax() - reach, cy0 = r.yMin() + reach, cy1 = r.yMax() - reach;
  const Color solid{1, 1, 1, 1};
  auto quad = [&](float ax, float ay, float bx, float by) {
    // Drops empty parts of the cross. With radius 0 the side quads have no width and the middle
    // one covers the whole inside.
    if (bx <= ax || by <= ay) return;
    mesh.AddRect({ax, ay}, {bx, by}, solid, uv({ax, ay}), uv({bx, by}));
  };
  quad(cx0, y0, cx1, y1);
  quad(x0, cy0, cx0, cy1);
  quad(cx1, cy0, x1, cy1);
  const Vector2 centres[4] = {{cx1, cy0}, {cx1, cy1}, {cx0, cy1}, {cx0, cy0}};
  for (int corner = 0; corner < 4; ++corner) {
    const uint32_t centre = mesh.AddVertex({{centres[corner].x, centres[corner].y, 0}, solid, uv(centres[corner])});
    // Reuses the ring's vertices for the arc, so the fan meets the soft edge without a gap. With 4
    // segments, corner 2 starts at loop + 10.
    const uint32_t first = loop + static_cast<uint32_t>(corner * (segments + 1));
    for (int i = 0; i < segments; ++i)
      mesh.AddTriangle(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
  }
}

// Joins two rings of n vertices, starting at a and b, with two triangles per step; the modulo
// closes the last step back to the first point.
void AddStrip(UIMesh& mesh, uint32_t a, uint32_t b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto j = static_cast<uint32_t>((i + 1) % n);
    const auto k = static_cast<uint32_t>(i);
    mesh.AddTriangle(a + k, b + k, b + j);
    mesh.AddTriangle(a + k, b + j, a + j);
  }
}

}  // namespace

Vector2 UvMap::operator()(Vector2 p) const {
  // A rectangle without width or height maps to the start of uv instead of dividing by zero.
  // Points outside it are not clamped, so the outermost ring reaches slightly past uv.
  const float u = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
  const float v = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}

void AddShape(UIMesh& mesh, ImageShape shape, const Rect& rect, float radius, float outline, float pixelSize,
              const UvMap& uv) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const float px = pixelSize > 0.0f ? pixelSize : 1.0f;
  const float half = px * 0.5f;
  // A larger radius would make the corner centres cross over.
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  int segments;
  if (shape == ImageShape::Ellipse) {
    const float perimeterPx = kPi * (rect.width + rect.height) / px;
    segments = std::clamp(static_cast<int>(perimeterPx / 6.0f), 16, 128);
  } else {
    // A radius of 24 pixels gets 8 segments per corner. The lower limit of 1 keeps the division in
    // Loop valid for sharp corners.
    segments = std::clamp(static_cast<int>(std::ceil(radius / px / 3.0f)), 1, 16);
  }
  // The count depends on the shape and segments, not on the inset, so n holds for each ring below.
  const std::size_t n = Loop(shape, rect, radius, 0.0f, segments).size();
  // Alpha goes from 0 half a pixel outside the true edge to 1 half a pixel inside, a fade one
  // pixel wide centred on the edge.
  const uint32_t outerSoft = AddLoop(mesh, Loop(shape, rect, radius, -half, segments), 0.0f, uv);
  const uint32_t outerSolid = AddLoop(mesh, Loop(shape, rect, radius, half, segments), 1.0f, uv);
  AddStrip(mesh, outerSolid, outerSoft, n);
  const float maxInset = std::min(rect.width, rect.height) * 0.5f;
  // An outline that leaves no room for a hole falls through to the filled shape: in a 20 unit
  // square with pixel size 1, an outline of 10 fails 10.5 < 10. An outline of 3 is solid from 0.5
  // to 2.5 units deep and has faded out at 3.5.
  if (outline > 0.0f && outline + half < maxInset) {
    const uint32_t innerSolid = AddLoop(mesh, Loop(shape, rect, radius, outline - half, segments), 1.0f, uv);
    const uint32_t innerSoft = AddLoop(mesh, Loop(shape, rect, radius, outline + half, segments), 0.0f, uv);
    AddStrip(mesh, innerSolid, outerSolid, n);
    AddStrip(mesh, innerSoft, innerSolid, n);
    return;
  }
  if (shape == ImageShape::RoundedRectangle) {
    AddRoundedInterior(mesh, rect, radius, half, segments, outerSolid, uv);
    return;
  }
  const Vector2 c = rect.center();
  const uint32_t centre = mesh.AddVertex({{c.x, c.y, 0}, {1, 1, 1, 1}, uv(c)});
  // A single fan from the centre fills the ellipse because it is convex.
  for (std::size_t i = 0; i < n; ++i)
    mesh.AddTriangle(centre, outerSolid + static_cast<uint32_t>(i), outerSolid + static_cast<uint32_t>((i + 1) % n));
}

// Keeps the part on the side the normal points to, including points exactly on the line. The
// result is built separately because the source is still being read, and its triangles no longer
// share vertices.
void ClipHalfPlane(UIMesh& mesh, Vector2 point, Vector2 normal) {
  UIMesh out;
  auto side = [&](const UIVertex& v) {
    return (v.position.x - point.x) * normal.x + (v.position.y - point.y) * normal.y;
  };
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const UIVertex tri[3] = {mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                             mesh.vertices[mesh.indices[t + 2]]};
    std::vector<UIVertex> poly;
    for (int i = 0; i < 3; ++i) {
      const UIVertex& a = tri[i];
      const UIVertex& b = tri[(i + 1) % 3];
      const float da = side(a), db = side(b);
      if (da >= 0.0f) poly.push_back(a);
      // The edge crosses the line where the signed distance is zero: da 3 and db -1 give t = 0.75.
      // The differing signs keep da - db away from zero.
      if ((da >= 0.0f) != (db >= 0.0f)) poly.push_back(Mix(a, b, da / (da - db)));
    }
    if (poly.size() < 3) continue;
    const uint32_t first = out.AddVertex(poly[0]);
    for (std::size_t i = 1; i < poly.size(); ++i) out.AddVertex(poly[i]);
    // A cut triangle leaves a convex polygon of three or four points, so a fan from the first one
    // gives one or two triangles.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i)
      out.AddTriangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
  }
  mesh = std::move(out);
}

void ClipToRect(UIMesh& mesh, const Rect& keep) {
  // The normals point inwards, and each pass cuts what the one before it left.
  ClipHalfPlane(mesh, keep.min(), {1, 0});
  ClipHalfPlane(mesh, keep.min(), {0, 1});
  ClipHalfPlane(mesh, keep.max(), {-1, 0});
  ClipHalfPlane(mesh, keep.max(), {0, -1});
}

void ClipRadial(UIMesh& mesh, Vector2 center, float fraction, bool clockwise) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction >= 1.0f) return;
  if (fraction <= 0.0f) {
    mesh.Clear();
    return;
  }
  // The sweep is cut into quarter turns, each a convex wedge between two
  // lines through the centre; angles run from the top.
  const float sign = clockwise ? -1.0f : 1.0f;
  auto dir = [&](float turns) {
    // Zero turns points straight up; a quarter turn points right when clockwise and left
    // otherwise.
    const float a = 0.5f * kPi + sign * turns * 2.0f * kPi;
    return Vector2{std::cos(a), std::sin(a)};
  };
  UIMesh result;
  // Two half planes bound a wedge only for sweeps of up to half a turn, hence the quarters. A
  // fraction of 0.6 gives wedges 0 to 0.25, 0.25 to 0.5 and 0.5 to 0.6.
  for (int q = 0; q < 4; ++q) {
    const float from = 0.25f * static_cast<float>(q);
    if (from >= fraction) break;
    const float to = std::min(fraction, from + 0.25f);
    // Each wedge is cut from a fresh copy, since clipping overwrites its input.
    UIMesh part = mesh;
    const Vector2 d0 = dir(from), d1 = dir(to);
    // Keep what lies after d0 and before d1 in the sweep direction.
    ClipHalfPlane(part, center, Vector2{-d0.y, d0.x} * sign);
    ClipHalfPlane(part, center, Vector2{d1.y, -d1.x} * sign);
    const auto base = static_cast<uint32_t>(result.vertices.size());
    result.vertices.insert(result.vertices.end(), part.vertices.begin(), part.vertices.end());
    // The part's indices count from zero, so they move up by the vertices already collected.
    for (uint32_t i : part.indices) result.indices.push_back(base + i);
  }
  mesh = std::move(result);
}

}  // namespace velmora::ShapeMesh
