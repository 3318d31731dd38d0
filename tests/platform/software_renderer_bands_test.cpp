// The software renderer draws large frames in horizontal bands on several
// threads: the pixels must be those of one thread drawing the whole frame.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/band_workers.h"
#include "platform/render/software_renderer.h"
#include "support/child_process.h"

namespace velmora::testing {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Restores the default number of drawing threads after each test.
class BandsTest : public ::testing::Test {
 protected:
  void TearDown() override { BandWorkers::SetThreads(0); }

  // A frame of everything the renderer draws differently: enlarged and
  // one-to-one textures (nearest and filtered, tinted, translucent),
  // plain and translucent rectangles, shaded and textured triangles,
  // quads that are not rectangles, clip rectangles; many of them across
  // the bands' edges.
  DrawList BusyFrame() {
    std::mt19937 random(7);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto colour = [&] { return Color{real(0, 1), real(0, 1), real(0, 1), real(0, 1) < 0.5f ? 1.0f : real(0, 1)}; };
    for (int i = 0; i < 4; ++i) {
      RasterPtr texture = Raster::Create(5 + 13 * i, 7 + 9 * i);
      for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
          texture->SetPixel(x, y, {real(0, 1), real(0, 1), real(0, 1), (x + y) % 3 ? 1.0f : real(0, 1)});
      texture->SetFilterMode(i % 2 ? FilterMode::Bilinear : FilterMode::Point);
      texture->Apply();
      textures.push_back(texture);
    }
    DrawList list;
    list.SetClearColor({0.9f, 0.92f, 0.95f, 1});
    for (int i = 0; i < 400; ++i) {
      const RasterPtr& texture = textures[static_cast<std::size_t>(i) % textures.size()];
      const bool textured = i % 3 != 0;
      list.SetClip(i % 7 == 0 ? std::optional<Rect>(Rect{real(0, 500), real(0, 900), real(100, 900), real(100, 1500)})
                              : std::nullopt);
      const float x = real(-50, kWidth), y = real(-50, kHeight);
      switch (i % 5) {
        case 0:
        case 1: {
          // Enlarged, or one texel to a pixel.
          const float scale = i % 2 ? 1.0f : real(1, 30);
          list.AddRect(textured ? texture : nullptr, {x, y, texture->width() * scale, texture->height() * scale},
                       i % 4 ? Color::White() : colour());
          break;
        }
        case 2:
          list.AddRect(nullptr, {x, y, real(1, 400), real(1, 400)}, colour());
          break;
        case 3: {
          const Vertex v[3] = {{{x, y}, colour(), {0, 0}},
                               {{x + real(-300, 300), y + real(-300, 300)}, colour(), {1, 0}},
                               {{x + real(-300, 300), y + real(-300, 300)}, colour(), {0.5f, 1}}};
          const uint32_t indices[3] = {0, 1, 2};
          list.AddTriangles(textured ? texture : nullptr, v, indices);
          break;
        }
        default: {
          const Color c = colour();
          const Vertex q[4] = {{{x, y}, c, {0, 0}},
                               {{x + 20, y + 200}, c, {0, 1}},
                               {{x + 220, y + 180}, c, {1, 1}},
                               {{x + 190, y - 10}, c, {1, 0}}};
          list.AddQuads(textured ? texture : nullptr, q);
          break;
        }
      }
    }
    return list;
  }

  std::vector<uint32_t> Drawn(const DrawList& list, int threads) {
    BandWorkers::SetThreads(threads);
    SoftwareRenderer renderer(kWidth, kHeight);
    renderer.Submit(list);
    return renderer.pixels();
  }

  std::vector<RasterPtr> textures;
};

TEST_F(BandsTest, AFrameDrawnInBandsEqualsTheFrameDrawnByOneThread) {
  const DrawList list = BusyFrame();
  const std::vector<uint32_t> alone = Drawn(list, 1);
  for (int threads : {2, 3, 4, 7}) {
    SCOPED_TRACE(threads);
    const std::vector<uint32_t> shared = Drawn(list, threads);
    ASSERT_EQ(shared.size(), alone.size());
    int differing = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) differing += shared[i] != alone[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  // The frame is far from blank, so the comparison covers real drawing.
  int background = 0;
  for (uint32_t p : alone) background += p == alone.front() ? 1 : 0;
  EXPECT_LT(background, static_cast<int>(alone.size()) / 2);
}

TEST_F(BandsTest, AForkedChildDrawsWithThreadsOfItsOwn) {
  const DrawList list = BusyFrame();
  BandWorkers::SetThreads(4);
  SoftwareRenderer parent(kWidth, kHeight);
  parent.Submit(list);  // the parent's workers run
  const ChildEnd end = RunInChild(
      [&] {
        SoftwareRenderer child(kWidth, kHeight);
        child.Submit(list);
        EXPECT_EQ(child.pixels(), parent.pixels());
      },
      ChildLimits::Alarm(30));
  EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
  EXPECT_EQ(end.status, 0);
}

}  // namespace
}  // namespace velmora::testing
