/*
 * Checks TexelForPixelShift, which returns the small move that puts a quad onto whole pixels, or
 * nothing if the quad is not an upright rectangle shown at one texel to a pixel. A table pairs
 * quads and texture sizes with the expected shift.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/render/texel_snap.h"

namespace velmora::testing {
namespace {

// A quad BL, TL, TR, BR over [x, x + w] x [y, y + h] showing uv [u0, u1] x [0, 1].
std::array<Vertex, 4> Quad(float x, float y, float w, float h, float u0 = 0, float u1 = 1) {
  const Color c = Color::White();
  return {Vertex{{x, y}, c, {u0, 0}}, Vertex{{x, y + h}, c, {u0, 1}}, Vertex{{x + w, y + h}, c, {u1, 1}},
          Vertex{{x + w, y}, c, {u1, 0}}};
}

struct SnapCase {
  const char* what;
  std::array<Vertex, 4> quad;
  int textureWidth, textureHeight;
  // No value means the quad must be left alone, which differs from a shift of {0, 0}: that quad
  // qualifies but already sits on whole pixels.
  std::optional<Vector2> shift;
};

TEST(TexelSnapTest, OnlyQuadsShownOneTexelToAPixelMoveOntoWholePixels) {
  std::array<Vertex, 4> skewed = Quad(10.4f, 20.0f, 8, 12);
  // Moves the top left corner alone, so the left side slants.
  skewed[1].position.x += 0.5f;
  // The shift goes to the nearest whole pixel: 10.4 to 10 is -0.4, and 20.7 to 21 is +0.3. For the
  // atlas, u from 0.25 to 0.5 of 32 texels is 8 texels on 8 pixels, so it counts as one to one.
  const SnapCase cases[] = {
      {"a glyph between pixels", Quad(10.4f, 20.7f, 8, 12), 8, 12, Vector2{-0.4f, 0.3f}},
      {"a glyph on whole pixels", Quad(10, 20, 8, 12), 8, 12, Vector2{0, 0}},
      {"one glyph of an atlas", Quad(3.6f, 5.2f, 8, 12, 0.25f, 0.5f), 32, 12, Vector2{0.4f, -0.2f}},
      {"a texture enlarged", Quad(10.4f, 20.7f, 16, 24), 8, 12, std::nullopt},
      {"a texture shrunk", Quad(10.4f, 20.7f, 4, 12), 8, 12, std::nullopt},
      {"a quad that is no rectangle", skewed, 8, 12, std::nullopt},
  };
  for (const SnapCase& c : cases) {
    const std::optional<Vector2> shift = TexelForPixelShift(c.quad.data(), c.textureWidth, c.textureHeight);
    ASSERT_EQ(shift.has_value(), c.shift.has_value()) << c.what;
    // Both are empty at this point, so there is nothing to compare.
    if (!shift) continue;
    EXPECT_NEAR(shift->x, c.shift->x, 1e-4f) << c.what;
    EXPECT_NEAR(shift->y, c.shift->y, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace velmora::testing
