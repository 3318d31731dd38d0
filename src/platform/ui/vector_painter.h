#pragma once

#include <span>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "platform/core/vector.h"

namespace velmora {

// Draws anti-aliased shapes into a raster (for icons and decorations drawn
// by the program). Coordinates are pixels of the raster, y up, (0, 0) its
// lower-left corner; shapes are blended over what is there. Call Apply on
// the raster when done.
class VectorPainter {
 public:
  explicit VectorPainter(Raster& target) : target_(target) {}

  void FillCircle(Vector2 center, float radius, const Color& color);
  void StrokeCircle(Vector2 center, float radius, float width, const Color& color);
  void FillRoundedRect(Vector2 min, Vector2 max, float radius, const Color& color);
  void StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, const Color& color);
  // A line with round ends.
  void StrokeLine(Vector2 from, Vector2 to, float width, const Color& color);
  void StrokePolyline(std::span<const Vector2> points, float width, const Color& color);
  // A convex or concave polygon (even-odd rule).
  void FillPolygon(std::span<const Vector2> points, const Color& color);

 private:
  template <typename Coverage>
  void Paint(Vector2 min, Vector2 max, const Color& color, Coverage coverage);
  Raster& target_;
};

}  // namespace velmora
