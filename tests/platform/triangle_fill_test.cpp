/*
 * Draws the same triangles through SDL_RenderGeometry and through TriangleFill::Draw and demands
 * identical pixels. The random, clipped and fan cases fill a random background, build a flat list
 * of three vertices per triangle, send it through DrawBoth and then expect Differences() to be
 * zero. The degenerate case has no SDL side: it calls TriangleFill alone and compares the surface
 * with a copy taken beforehand.
 */
#include "platform/sdl/triangle_fill.h"

#include <cmath>
#include <vector>

#include "sdl_reference.h"

namespace velmora::testing {
namespace {

class TriangleFillTest : public SdlReference {
 protected:
  SDL_Color RandomColor() {
    // Braced initialisation evaluates its parts from left to right, so the random numbers are
    // drawn in a fixed order: red, green, blue, alpha.
    return {static_cast<Uint8>(Int(0, 255)), static_cast<Uint8>(Int(0, 255)), static_cast<Uint8>(Int(0, 255)), Alpha()};
  }

  // Triangles around random centres, some reaching past the surface, some
  // of one colour, some with a colour per corner.
  std::vector<SDL_Vertex> RandomTriangles(int count, float reach) {
    std::vector<SDL_Vertex> vertices;
    for (int t = 0; t < count; ++t) {
      // Centres may lie up to 20 pixels outside. With reach 12, a centre at x = -20 puts the
      // corners at x = -8 or less, so some triangles miss the surface entirely.
      const float cx = Real(-20.0f, kWidth + 20.0f), cy = Real(-20.0f, kHeight + 20.0f);
      const bool uniform = Int(0, 1) == 0;
      const SDL_Color one = RandomColor();
      for (int k = 0; k < 3; ++k)
        vertices.push_back({{cx + Real(-reach, reach), cy + Real(-reach, reach)}, uniform ? one : RandomColor(), {0, 0}});
    }
    return vertices;
  }

  // Draws with SDL_RenderGeometry (each triangle its own vertices, as the
  // renderer submits them) and with TriangleFill, under an optional clip.
  void DrawBoth(const std::vector<SDL_Vertex>& vertices, const SDL_Rect* clip) {
    // Set on every call, because a null clip turns clipping off and so removes the rectangle an
    // earlier draw left on the renderer.
    SDL_RenderSetClipRect(renderer_, clip);
    std::vector<int> indices(vertices.size());
    // The indices simply count 0, 1, 2, ..., so no two triangles share a vertex and both sides see
    // the same corners in the same order.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // Draw takes a rectangle by value, so a null clip has to become the whole surface here.
    TriangleFill::Draw(own_, clip ? *clip : SDL_Rect{0, 0, kWidth, kHeight}, vertices.data(), vertices.size());
  }
};

TEST_F(TriangleFillTest, RandomTrianglesMatchSdlPixelForPixel) {
  struct Case {
    const char* name;
    int triangles;
    float reach;
  };
  for (const Case& c : {Case{"small", 30, 12.0f}, Case{"large", 6, 150.0f}, Case{"slivers", 40, 3.0f}}) {
    for (int round = 0; round < 40; ++round) {
      SCOPED_TRACE(::testing::Message() << c.name << " round " << round);
      RandomBackground();
      DrawBoth(RandomTriangles(c.triangles, c.reach), nullptr);
      ASSERT_EQ(Differences(), 0);
    }
  }
}

TEST_F(TriangleFillTest, ClipRectangleLimitsBothAlike) {
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    RandomBackground();
    // The clip can reach past the surface or miss it: x = -10 with width 1 covers just column -10,
    // and then neither side may draw anything.
    const SDL_Rect clip{Int(-10, 100), Int(-10, 80), Int(1, 120), Int(1, 90)};
    DrawBoth(RandomTriangles(15, 60.0f), &clip);
    ASSERT_EQ(Differences(), 0);
  }
}

// Shapes as the UI builds them: a fan of one colour and a soft rim whose
// outer corners are clear, both turning either way.
TEST_F(TriangleFillTest, SoftEdgedFanMatchesSdl) {
  for (bool reversed : {false, true}) {
    RandomBackground();
    std::vector<SDL_Vertex> vertices;
    const SDL_Color solid{40, 90, 200, 255}, clear{40, 90, 200, 0};
    const float cx = 80.3f, cy = 60.7f;
    const int segments = 48;
    for (int i = 0; i < segments; ++i) {
      const float a0 = 6.2831853f * static_cast<float>(i) / segments;
      // The end angle of one segment is computed just like the start angle of the next, so
      // neighbouring segments meet in the same corner points.
      const float a1 = 6.2831853f * static_cast<float>(i + 1) / segments;
      const SDL_FPoint in0{cx + 40.0f * std::cos(a0), cy + 40.0f * std::sin(a0)};
      const SDL_FPoint in1{cx + 40.0f * std::cos(a1), cy + 40.0f * std::sin(a1)};
      const SDL_FPoint out0{cx + 41.0f * std::cos(a0), cy + 41.0f * std::sin(a0)};
      const SDL_FPoint out1{cx + 41.0f * std::cos(a1), cy + 41.0f * std::sin(a1)};
      // Each segment is one wedge of the fan plus the rim's four-sided piece, split along in0 to
      // out1. Solid and clear differ in alpha alone, so it fades from 255 to 0 over the one pixel
      // between radius 40 and 41.
      std::vector<SDL_Vertex> tris = {{{cx, cy}, solid, {}}, {in0, solid, {}},  {in1, solid, {}},
                                      {in0, solid, {}},      {out0, clear, {}}, {out1, clear, {}},
                                      {in0, solid, {}},      {out1, clear, {}}, {in1, solid, {}}};
      // Swapping the second and third corner turns a triangle the other way round while it covers
      // the same area.
      if (reversed)
        for (std::size_t t = 0; t < tris.size(); t += 3) std::swap(tris[t + 1], tris[t + 2]);
      vertices.insert(vertices.end(), tris.begin(), tris.end());
    }
    DrawBoth(vertices, nullptr);
    EXPECT_EQ(Differences(), 0) << (reversed ? "counter-clockwise" : "clockwise");
  }
}

TEST_F(TriangleFillTest, DegenerateAndFarOffTrianglesDrawNothing) {
  RandomBackground();
  const SDL_Color red{255, 0, 0, 255};
  const std::vector<SDL_Vertex> vertices = {
      {{10, 10}, red, {}},     {{50, 10}, red, {}},     {{90, 10}, red, {}},      // a line
      {{20, 20}, red, {}},     {{20, 20}, red, {}},     {{20, 20}, red, {}},      // a point
      {{-900, -900}, red, {}}, {{-800, -900}, red, {}}, {{-900, -800}, red, {}},  // off the surface
      {{INFINITY, 5}, red, {}}, {{5, 5}, red, {}},     {{5, INFINITY}, red, {}}, // not numbers
      {{NAN, 5}, red, {}},     {{60, 5}, red, {}},      {{5, 60}, red, {}},
  };
  // Copied after the background is filled and before Draw runs, so a pixel that differs was
  // changed by Draw.
  SDL_Surface* before = SDL_DuplicateSurface(own_);
  TriangleFill::Draw(own_, SDL_Rect{0, 0, kWidth, kHeight}, vertices.data(), vertices.size());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Pixel(own_, x, y), Pixel(before, x, y)) << x << "," << y;
  SDL_FreeSurface(before);
}

}  // namespace
}  // namespace velmora::testing
