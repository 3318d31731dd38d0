/*
 * Draws single-colour icons from coordinates in code and keeps the finished rasters for reuse.
 * Make looks up the kind, size and colour; on a miss it creates a square raster, clears it, has
 * Draw put the shape on it through a Pen, then applies and stores it. Draw knows only grid
 * coordinates, while Pen scales positions, radii and stroke widths by one factor, so an icon keeps
 * its proportions at different sizes.
 */
#include "platform/ui/icons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <numbers>
#include <vector>

#include "platform/ui/vector_painter.h"

namespace velmora {
namespace {

// Icons are drawn on a 24 x 24 grid (y up) scaled to the raster.
class Pen {
 public:
  // The scale comes from the width alone, which fits because Make creates square rasters. At 48
  // pixels s_ is 2, so grid point (12, 12) lands on (24, 24) and the default stroke of 2 becomes 4
  // pixels wide.
  Pen(Raster& r, const Color& c) : painter_(r), color_(c), s_(static_cast<float>(r.width()) / 24.0f) {}
  Vector2 P(float x, float y) const { return {x * s_, y * s_}; }
  void Line(float x0, float y0, float x1, float y1, float w = 2.0f) { painter_.StrokeLine(P(x0, y0), P(x1, y1), w * s_, color_); }
  // Points are in grid units and are scaled here, so callers must not pass them through P first.
  // To close an outline, repeat its first point at the end, as the Bucket case does.
  void Poly(std::initializer_list<Vector2> pts, float w = 2.0f) {
    std::vector<Vector2> scaled;
    for (Vector2 p : pts) scaled.push_back(P(p.x, p.y));
    painter_.StrokePolyline(scaled, w * s_, color_);
  }
  void Fill(std::initializer_list<Vector2> pts) {
    std::vector<Vector2> scaled;
    for (Vector2 p : pts) scaled.push_back(P(p.x, p.y));
    painter_.FillPolygon(scaled, color_);
  }
  void Circle(float x, float y, float r, float w = 2.0f) { painter_.StrokeCircle(P(x, y), r * s_, w * s_, color_); }
  void Disc(float x, float y, float r) { painter_.FillCircle(P(x, y), r * s_, color_); }
  // Takes two opposite corners in grid units, lower left first in the calls below, not a corner
  // and a size.
  void Box(float x0, float y0, float x1, float y1, float radius, float w = 2.0f) {
    painter_.StrokeRoundedRect(P(x0, y0), P(x1, y1), radius * s_, w * s_, color_);
  }
  void FillBox(float x0, float y0, float x1, float y1, float radius) {
    painter_.FillRoundedRect(P(x0, y0), P(x1, y1), radius * s_, color_);
  }

 private:
  VectorPainter painter_;
  Color color_;
  float s_;
};

// There is no default case: a kind without a case of its own draws nothing and leaves the raster
// as Make cleared it.
void Draw(IconKind kind, Pen& p) {
  switch (kind) {
    case IconKind::Back:
      p.Poly({{14, 5}, {7, 12}, {14, 19}});
      p.Line(7.5f, 12, 19, 12);
      break;
    case IconKind::Close:
      p.Line(6, 6, 18, 18);
      p.Line(6, 18, 18, 6);
      break;
    case IconKind::Fullscreen:
      p.Poly({{5, 10}, {5, 5}, {10, 5}});
      p.Poly({{14, 5}, {19, 5}, {19, 10}});
      p.Poly({{19, 14}, {19, 19}, {14, 19}});
      p.Poly({{10, 19}, {5, 19}, {5, 14}});
      break;
    case IconKind::Check:
      p.Poly({{5, 12.5f}, {10, 7.5f}, {19, 16.5f}});
      break;
    case IconKind::Plus:
      p.Line(12, 5, 12, 19);
      p.Line(5, 12, 19, 12);
      break;
    case IconKind::Minus:
      p.Line(5, 12, 19, 12);
      break;
    case IconKind::Menu:
      p.Line(5, 7, 19, 7);
      p.Line(5, 12, 19, 12);
      p.Line(5, 17, 19, 17);
      break;
    case IconKind::Home:
      p.Poly({{4, 11}, {12, 19}, {20, 11}});
      p.Poly({{6.5f, 12}, {6.5f, 5}, {17.5f, 5}, {17.5f, 12}});
      break;
    case IconKind::Gallery:
      p.Box(3.5f, 4.5f, 20.5f, 19.5f, 2.5f);
      p.Poly({{4.5f, 7}, {9.5f, 13}, {13, 9.5f}, {15, 11.5f}, {19.5f, 7}});
      p.Disc(15.5f, 15.5f, 1.8f);
      break;
    case IconKind::Camera:
      p.Box(3, 5, 21, 17, 2.5f);
      p.Poly({{8, 17}, {9.5f, 19.5f}, {14.5f, 19.5f}, {16, 17}});
      p.Circle(12, 11, 3.5f);
      break;
    case IconKind::Bucket:
      p.Poly({{5, 13}, {11, 19}, {18, 12}, {12, 6}, {5, 13}});
      // Starts at (8, 16), the midpoint of the edge from (5, 13) to (11, 19), so the stroke rises
      // from the outline.
      p.Line(8, 16, 8, 22 - 2);
      p.Disc(19.5f, 7, 2.0f);
      p.Line(19.5f, 9, 19.5f, 10.5f, 1.5f);
      break;
    case IconKind::Wand:
      p.Line(4, 4, 15, 15, 2.5f);
      p.Line(17, 17, 20, 20, 1.8f);
      p.Line(18.5f, 3.5f, 18.5f, 8.5f, 1.6f);
      p.Line(16, 6, 21, 6, 1.6f);
      p.Line(7, 17.5f, 7, 20.5f, 1.4f);
      p.Line(5.5f, 19, 8.5f, 19, 1.4f);
      break;
    case IconKind::ZoomIn:
    case IconKind::ZoomOut:
      p.Circle(10.5f, 13.5f, 6);
      // The handle starts about 6.4 units from the lens centre, just past the radius of 6, so it
      // joins the ring without entering the lens.
      p.Line(15, 9, 20, 4, 2.5f);
      p.Line(7.5f, 13.5f, 13.5f, 13.5f);
      // Both zoom icons share the lens, handle and horizontal bar; only ZoomIn adds the upright
      // that turns the bar into a plus.
      if (kind == IconKind::ZoomIn) p.Line(10.5f, 10.5f, 10.5f, 16.5f);
      break;
    case IconKind::Find:
      p.Circle(12, 12, 6.5f);
      // The four arms reach one unit inside the ring: its lowest point is at 12 - 6.5 = 5.5, and
      // this arm ends at 6.5.
      p.Line(12, 2, 12, 6.5f);
      p.Line(12, 17.5f, 12, 22);
      p.Line(2, 12, 6.5f, 12);
      p.Line(17.5f, 12, 22, 12);
      p.Disc(12, 12, 1.8f);
      break;
    case IconKind::Play:
      p.Circle(12, 12, 9);
      p.Fill({{10, 8}, {10, 16}, {16.5f, 12}});
      break;
    case IconKind::Lock:
      p.FillBox(5, 3.5f, 19, 13, 2.0f);
      p.Poly({{8, 13}, {8, 16}, {9.2f, 18.8f}, {12, 20}, {14.8f, 18.8f}, {16, 16}, {16, 13}});
      break;
    case IconKind::Share:
      p.Disc(18, 18, 2.5f);
      p.Disc(6, 12, 2.5f);
      p.Disc(18, 6, 2.5f);
      p.Line(6, 12, 18, 18, 1.8f);
      p.Line(6, 12, 18, 6, 1.8f);
      break;
    case IconKind::Save:
      // With y up, going from 20 to 8 points the arrow downwards, into the open tray drawn last.
      p.Line(12, 20, 12, 8);
      p.Poly({{7, 13}, {12, 8}, {17, 13}});
      p.Poly({{4, 8}, {4, 4}, {20, 4}, {20, 8}});
      break;
    case IconKind::Trash:
      p.Line(4, 18, 20, 18);
      p.Poly({{9, 18}, {9.5f, 20}, {14.5f, 20}, {15, 18}});
      p.Poly({{6, 18}, {7, 4}, {17, 4}, {18, 18}});
      p.Line(10, 7, 10, 15, 1.5f);
      p.Line(14, 7, 14, 15, 1.5f);
      break;
    case IconKind::Star: {
      std::vector<Vector2> pts;
      for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, counter-clockwise from the top, alternate between outer
        // radius 9.5 and inner radius 4. For i = 0 the angle is 90 degrees, giving (12, 21); for i
        // = 1 it is 126 degrees, giving about (9.6, 14.7).
        const float a = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
        const float r = i % 2 == 0 ? 9.5f : 4.0f;
        pts.push_back({12 + r * std::cos(a), 11.5f + r * std::sin(a)});
      }
      // Fill takes an initializer_list, which cannot be made from a vector, so the points are
      // listed singly. Change this list together with the loop count.
      p.Fill({pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
      break;
    }
    case IconKind::Palette:
      p.Circle(12, 12, 8.5f);
      p.Disc(8.5f, 14, 1.6f);
      p.Disc(12, 16.5f, 1.6f);
      p.Disc(15.5f, 14, 1.6f);
      p.Disc(13.5f, 8, 2.2f);
      break;
    case IconKind::Brush:
      p.Line(19, 19, 10, 10, 2.5f);
      p.Fill({{10.5f, 10.5f}, {7.5f, 12}, {4, 5}, {11, 8.5f}});
      break;
    case IconKind::Flame:
      // A drop of fire: a round base rising to a point, leaning a little.
      p.Disc(12, 9.5f, 6.5f);
      // The corners at y 10.5 lie about 6.48 units from the disc's centre, just within its radius
      // of 6.5, so the sides run into the round base without a step. The tip at x 13.5 gives the
      // lean.
      p.Fill({{5.6f, 10.5f}, {9, 17}, {13.5f, 22}, {14, 17.5f}, {18.4f, 10.5f}});
      break;
    case IconKind::Calendar:
      p.Box(4, 3.5f, 20, 19, 2.5f);
      // The header band has the outline's left, right and top edges and the same corner radius, so
      // the two must be changed together.
      p.FillBox(4, 14.5f, 20, 19, 2.5f);
      p.Line(8, 21, 8, 17);
      p.Line(16, 21, 16, 17);
      p.Disc(8.5f, 10, 1.3f);
      p.Disc(12, 10, 1.3f);
      p.Disc(15.5f, 10, 1.3f);
      p.Disc(8.5f, 6.5f, 1.3f);
      p.Disc(12, 6.5f, 1.3f);
      break;
    case IconKind::Info:
      p.Circle(12, 12, 9);
      p.Line(12, 7, 12, 12.5f);
      p.Disc(12, 16, 1.4f);
      break;
    case IconKind::Settings:
      // Eight teeth around a ring.
      for (int i = 0; i < 8; ++i) {
        const float a = std::numbers::pi_v<float> * 0.25f * static_cast<float>(i);
        // Each tooth runs outwards from radius 6.5 to 9.5 at steps of 45 degrees; for i = 1 it
        // goes from about (16.6, 16.6) to (18.7, 18.7).
        p.Line(12 + 6.5f * std::cos(a), 12 + 6.5f * std::sin(a), 12 + 9.5f * std::cos(a), 12 + 9.5f * std::sin(a),
               3.0f);
      }
      p.Circle(12, 12, 5.5f, 2.5f);
      break;
  }
}

}  // namespace

namespace Icons {
RasterPtr Make(IconKind kind, int size, const Color& color) {
  // Screens ask for the same few icons again and again (every build of a
  // scene, every tile): each is drawn once and kept for the run.
  using Key = std::tuple<int, int, float, float, float, float>;
  static std::map<Key, RasterPtr> drawn;
  const Key key{static_cast<int>(kind), size, color.r, color.g, color.b, color.a};
  // Looking up a new key inserts a null entry, which fails the test and is filled in below. A
  // raster that has been released is drawn again and replaced. Callers asking for the same key
  // share one raster, so changing its pixels changes the icon for all of them.
  if (const RasterPtr& shared = drawn[key]; shared && !shared->released()) return shared;
  // A size of zero or less still gives a 1 x 1 raster. The key keeps the size as requested, so 0
  // and 1 have separate entries.
  auto raster = Raster::Create(std::max(size, 1), std::max(size, 1), PixelFormat::RGBA32);
  // The clear background carries the icon's own red, green and blue, so bilinear filtering at the
  // edges fades only the alpha and does not mix in another colour.
  raster->Fill(Color{color.r, color.g, color.b, 0.0f});
  raster->SetFilterMode(FilterMode::Bilinear);
  Pen pen(*raster, color);
  Draw(kind, pen);
  raster->Apply();
  drawn[key] = raster;
  return raster;
}
}  // namespace Icons

}  // namespace velmora
