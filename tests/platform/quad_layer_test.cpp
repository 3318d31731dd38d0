// A large quad batch drawn from its layer gives the pixels of the batch
// drawn quad by quad: one-to-one, enlarged and filtered glyph-like quads,
// quads that overlap in translucent pixels, a clip, frames drawn anew and
// frames drawn only where a texture changed.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/band_workers.h"
#include "platform/render/quad_layer.h"
#include "platform/render/software_renderer.h"

namespace velmora::testing {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct Scene {
  RasterPtr atlas = Raster::Create(64, 32);
  RasterPtr backdrop = Raster::Create(16, 16);

  explicit Scene(FilterMode filter) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Glyph-like texels: white, clear around the edges, coverage inside.
    for (int y = 0; y < atlas->height(); ++y)
      for (int x = 0; x < atlas->width(); ++x)
        atlas->SetPixel(x, y, {1, 1, 1, (x % 8 == 0 || y % 8 == 0) ? 0.0f : unit(random)});
    atlas->SetFilterMode(filter);
    atlas->Apply();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) backdrop->SetPixel(x, y, {unit(random), unit(random), unit(random), 1});
    backdrop->Apply();
  }

  // A picture under a grid of glyph quads (a few thousand), some pairs
  // overlapping, in translucent colours, `scale` times the glyphs' size,
  // moved by `shift`; a panel over them.
  // With `culled`, quads wholly off the screen are left out, as the canvas
  // painter leaves them out.
  DrawList Frame(float scale, Vector2 shift, std::optional<Rect> clip = std::nullopt, bool culled = false) const {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    DrawList list;
    list.SetClearColor({0.95f, 0.95f, 0.96f, 1});
    list.AddRect(backdrop, {10, 10, 700, 1200}, Color::White());
    list.SetClip(clip);
    for (int row = 0; row < 60; ++row)
      for (int column = 0; column < 80; ++column) {
        const float x = shift.x + column * 18.0f * scale / 2.0f, y = shift.y + row * 21.3f * scale / 2.0f;
        const float u = static_cast<float>((row + column) % 8) / 8.0f, v = static_cast<float>(row % 4) / 4.0f;
        const Color tint{unit(random), unit(random), unit(random), 0.5f + 0.5f * unit(random)};
        if (culled && (x + 12.0f * scale < 0 || y + 12.0f * scale < 0 || x > kWidth || y > kHeight)) continue;
        list.AddRect(atlas, {x, y, 8.0f * scale, 8.0f * scale}, tint, {u, v}, {u + 0.125f, v + 0.25f});
        // Every fifth glyph has a neighbour reaching into it.
        if ((row * 80 + column) % 5 == 0)
          list.AddRect(atlas, {x + 3.0f * scale, y + 2.0f, 8.0f * scale, 8.0f * scale}, tint, {u, v},
                       {u + 0.125f, v + 0.25f});
      }
    list.SetClip(std::nullopt);
    list.AddRect(nullptr, {0, 1100, 720, 180}, {0.2f, 0.3f, 0.8f, 0.7f});
    return list;
  }
};

std::vector<uint32_t> DrawnQuadByQuad(const DrawList& list) {
  SoftwareRenderer plain(kWidth, kHeight);
  plain.SetQuadLayerUsed(false);
  plain.Submit(list);
  return plain.pixels();
}

struct Case {
  const char* name;
  FilterMode filter;
  float scale;
  Vector2 shift;
  bool clipped;
};

TEST(QuadLayerTest, FramesFromTheLayerAreThePixelsOfTheQuads) {
  const Case cases[] = {
      {"one to one", FilterMode::Bilinear, 1.0f, {20.0f, 30.0f}, false},
      {"one to one, half-pixel place", FilterMode::Bilinear, 1.0f, {20.5f, 30.25f}, false},
      {"enlarged, nearest", FilterMode::Point, 2.5f, {7.3f, 11.6f}, false},
      {"enlarged, filtered", FilterMode::Bilinear, 1.7f, {3.1f, 5.9f}, false},
      {"clipped", FilterMode::Bilinear, 1.0f, {20.0f, 30.0f}, true},
  };
  for (const int threads : {1, 3}) {
    BandWorkers::SetThreads(threads);
    for (const Case& c : cases) {
      const Scene scene(c.filter);
      const DrawList list =
          scene.Frame(c.scale, c.shift, c.clipped ? std::optional<Rect>(Rect{100, 200, 401, 603}) : std::nullopt);
      const std::vector<uint32_t> expected = DrawnQuadByQuad(list);
      SoftwareRenderer layered(kWidth, kHeight);
      layered.Submit(list);  // first seen: drawn quad by quad
      EXPECT_FALSE(layered.stats().layerUsed) << c.name;
      for (int frame = 0; frame < 3; ++frame) {
        layered.Forget();
        layered.Submit(list);
        EXPECT_TRUE(layered.stats().layerUsed) << c.name << ", frame " << frame;
        EXPECT_EQ(layered.stats().layerBuilt, frame == 0) << c.name;
        ASSERT_EQ(layered.pixels(), expected) << c.name << ", " << threads << " threads, frame " << frame;
      }
    }
  }
  BandWorkers::SetThreads(0);
}

TEST(QuadLayerTest, AChangedBatchIsDrawnQuadByQuadUntilItRepeats) {
  const Scene scene(FilterMode::Bilinear);
  SoftwareRenderer layered(kWidth, kHeight);
  layered.Submit(scene.Frame(1.0f, {20, 30}));
  layered.Forget();
  layered.Submit(scene.Frame(1.0f, {20, 30}));
  ASSERT_TRUE(layered.stats().layerUsed);
  const DrawList moved = scene.Frame(2.0f, {24, 30});
  layered.Submit(moved);
  EXPECT_FALSE(layered.stats().layerUsed);
  EXPECT_EQ(layered.pixels(), DrawnQuadByQuad(moved));
  layered.Submit(moved);
  EXPECT_TRUE(layered.stats().reused) << "the same frame again is kept as it is";
  EXPECT_TRUE(layered.stats().layerBuilt) << "while it is kept, the batch goes into the layer";
  layered.Forget();
  layered.Submit(moved);
  EXPECT_TRUE(layered.stats().layerUsed);
  EXPECT_FALSE(layered.stats().layerBuilt);
  EXPECT_EQ(layered.pixels(), DrawnQuadByQuad(moved));
}

// A pan moves every glyph by the same whole pixels, give or take the float
// noise of the view's move (which rounds a glyph half a pixel off onto the
// next pixel), or by less than a pixel; glyphs come into view and leave it.
// The layer moves with them and draws the strip that came into view and the
// glyphs that rounded differently: the pixels of the frame drawn quad by quad.
TEST(QuadLayerTest, APanMovesTheLayerAndDrawsOnlyWhatCameIntoView) {
  const Scene scene(FilterMode::Bilinear);
  // Rows 20 and 40 of glyphs sit on half pixels at first.
  const Vector2 path[] = {{-40.3f, -60.5f},     {-33.3f, -60.5f},    {-33.3f, -47.5001f}, {-52.3001f, -21.4999f},
                          {-52.45f, -21.4999f}, {-70.4499f, 5.5001f}, {-69.45f, 9.50002f}, {-330.45f, 9.5f},
                          {-329.45f, 9.5f},     {-328.45f, 9.5f}};
  for (const bool clipped : {false, true}) {
    const std::optional<Rect> clip = clipped ? std::optional<Rect>(Rect{50, 80, 600, 900}) : std::nullopt;
    SoftwareRenderer layered(kWidth, kHeight);
    layered.Submit(scene.Frame(1.0f, path[0], clip, true));
    layered.Forget();
    layered.Submit(scene.Frame(1.0f, path[0], clip, true));
    ASSERT_TRUE(layered.stats().layerBuilt);
    int moves = 0;
    for (std::size_t i = 1; i < std::size(path); ++i) {
      const DrawList list = scene.Frame(1.0f, path[i], clip, true);
      layered.Submit(list);
      moves += layered.stats().layerMoved ? 1 : 0;
      ASSERT_EQ(layered.pixels(), DrawnQuadByQuad(list)) << "step " << i << (clipped ? ", clipped" : "");
    }
    EXPECT_EQ(moves, static_cast<int>(std::size(path)) - 1) << (clipped ? "clipped" : "");
  }
}

TEST(QuadLayerTest, APictureAppliedAgainRedrawsItsAreaWithTheLayerOverIt) {
  Scene scene(FilterMode::Bilinear);
  const DrawList list = scene.Frame(1.0f, {20, 30});
  SoftwareRenderer layered(kWidth, kHeight);
  layered.Submit(list);
  layered.Forget();
  layered.Submit(list);
  ASSERT_TRUE(layered.stats().layerUsed);
  // A few texels of the picture under the glyphs change.
  scene.backdrop->SetPixel(3, 4, {0.1f, 0.9f, 0.2f, 1});
  scene.backdrop->ApplyArea({3, 4, 1, 1});
  layered.Submit(list);
  EXPECT_TRUE(layered.stats().partial);
  EXPECT_TRUE(layered.stats().layerUsed);
  EXPECT_EQ(layered.pixels(), DrawnQuadByQuad(list));
}

TEST(QuadLayerTest, SmallBatchesAreNotLayered) {
  const Scene scene(FilterMode::Bilinear);
  DrawList list;
  for (std::size_t i = 0; i + 1 < QuadLayer::kFewestQuads; ++i)
    list.AddRect(scene.atlas, {static_cast<float>(i % 40) * 18.0f, static_cast<float>(i / 40) * 20.0f, 8, 8},
                 Color::White(), {0, 0}, {0.125f, 0.25f});
  SoftwareRenderer layered(kWidth, kHeight);
  layered.Submit(list);
  layered.Forget();
  layered.Submit(list);
  EXPECT_FALSE(layered.stats().layerUsed);
}

}  // namespace
}  // namespace velmora::testing
