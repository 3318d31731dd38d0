#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/pixel_rasterizer.h"

namespace velmora {
namespace {

// Triangles are filled by pixel centre: a centre inside is covered, one on
// an edge two triangles share is covered by exactly one of them. Half-
// transparent triangles show it: a pixel blended twice comes out darker
// than one blended once.
constexpr int kSize = 96;
constexpr uint32_t kBlack = 0xff000000u;
constexpr uint32_t kOnce = 0xfe808080u;  // white at alpha 128 over opaque black

Vertex At(float x, float y) { return {{x, y}, {1.0f, 1.0f, 1.0f, 128.0f / 255.0f}, {0.0f, 0.0f}}; }

struct Canvas {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, kBlack);
  PixelRasterizer rasterizer{pixels.data(), kSize, kSize};
  Canvas() { rasterizer.SetTarget({0, 0, kSize, kSize}, nullptr); }
  // The pixel whose centre is (x + 0.5, y + 0.5) in screen units (y up).
  uint32_t CentreAt(int x, int y) const { return pixels[static_cast<std::size_t>(kSize - 1 - y) * kSize + x]; }
};

// Whether a point is inside a convex polygon by more than `margin` pixels.
bool DeepInside(const std::vector<Vector2>& polygon, Vector2 p, float margin) {
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float cross = dx * (p.y - a.y) - dy * (p.x - a.x);  // > 0: left of a -> b
    if (cross / std::hypot(dx, dy) <= margin) return false;
  }
  return true;
}

// Fans of thin triangles around a centre, as round controls are made (some
// with horizontal and vertical edges, centres on sub-pixel and whole
// positions, either winding): every pixel is blended at most once, and
// every pixel well inside the outline is blended.
TEST(PixelRasterizerTriangleTest, AFanCoversEachPixelInsideItsOutlineExactlyOnce) {
  std::mt19937 random(23);
  std::uniform_real_distribution<float> place(30.0f, 66.0f), reach(8.0f, 29.0f), turn(0.0f, 1.0f);
  for (int fan = 0; fan < 24; ++fan) {
    const bool whole = fan % 3 == 0;
    const Vector2 centre = whole ? Vector2{48.0f, 48.0f} : Vector2{place(random), place(random)};
    const float radius = whole ? 24.0f : reach(random);
    const int segments = fan % 4 == 0 ? 4 : 16 + fan * 5;
    const float start = fan % 4 == 0 ? 0.0f : turn(random);
    std::vector<Vector2> rim;
    for (int i = 0; i < segments; ++i) {
      const float a = start + 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
      rim.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    Canvas canvas;
    for (int i = 0; i < segments; ++i) {
      const Vector2 a = rim[static_cast<std::size_t>(i)], b = rim[static_cast<std::size_t>((i + 1) % segments)];
      if (fan % 2 == 0) {
        canvas.rasterizer.Triangle(At(centre.x, centre.y), At(a.x, a.y), At(b.x, b.y));
      } else {
        canvas.rasterizer.Triangle(At(centre.x, centre.y), At(b.x, b.y), At(a.x, a.y));
      }
    }
    int covered = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const uint32_t pixel = canvas.CentreAt(x, y);
        ASSERT_TRUE(pixel == kBlack || pixel == kOnce) << "fan " << fan << " pixel " << x << "," << y << " " << std::hex << pixel;
        const Vector2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        if (DeepInside(rim, c, 0.01f)) {
          EXPECT_EQ(pixel, kOnce) << "fan " << fan << " pixel " << x << "," << y;
        }
        if (!DeepInside(rim, c, -0.01f)) {
          EXPECT_EQ(pixel, kBlack) << "fan " << fan << " pixel " << x << "," << y;
        }
        covered += pixel == kOnce ? 1 : 0;
      }
    EXPECT_GT(covered, 100) << "fan " << fan;
  }
}

// A grid of squares, each cut along a diagonal, with corners on whole and
// half pixels: together they cover every pixel of the grid once.
TEST(PixelRasterizerTriangleTest, TrianglesSharingEdgesOnPixelCentresLeaveNoGapAndNoOverlap) {
  for (const float origin : {10.0f, 10.5f, 10.25f}) {
    Canvas canvas;
    const float side = 7.5f;
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column) {
        const float x0 = origin + side * static_cast<float>(column), y0 = origin + side * static_cast<float>(row);
        const float x1 = x0 + side, y1 = y0 + side;
        if ((row + column) % 2 == 0) {
          canvas.rasterizer.Triangle(At(x0, y0), At(x0, y1), At(x1, y1));
          canvas.rasterizer.Triangle(At(x0, y0), At(x1, y1), At(x1, y0));
        } else {
          canvas.rasterizer.Triangle(At(x0, y1), At(x1, y1), At(x1, y0));
          canvas.rasterizer.Triangle(At(x0, y1), At(x1, y0), At(x0, y0));
        }
      }
    const float end = origin + side * 8.0f;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        const bool inside = cx > origin && cx < end && cy > origin && cy < end;
        const bool outside = cx < origin || cx > end || cy < origin || cy > end;
        const uint32_t pixel = canvas.CentreAt(x, y);
        ASSERT_TRUE(pixel == kBlack || pixel == kOnce) << origin << ": " << x << "," << y;
        if (inside) {
          EXPECT_EQ(pixel, kOnce) << origin << ": " << x << "," << y;
        }
        if (outside) {
          EXPECT_EQ(pixel, kBlack) << origin << ": " << x << "," << y;
        }
      }
  }
}

}  // namespace
}  // namespace velmora
