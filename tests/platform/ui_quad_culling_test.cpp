#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/canvas_painter.h"
#include "platform/ui/mesh.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

// A label far wider than the 540 x 960 screen, crossing its right edge.
// The canvas maps one unit to one pixel from the lower-left corner, so a
// frame built for a much wider screen holds the same quads, none culled:
// it is the reference for what the real screen must keep.
class QuadCullingTest : public UiTest {
 protected:
  struct Quad {
    Vector2 min, max;
    friend bool operator==(const Quad&, const Quad&) = default;
  };

  Text& WideLabel() {
    std::string digits;
    for (int i = 0; i < 30; ++i) digits += "0123456789";
    Text& label = Widgets::MakeLabel(canvas(), "Wide", digits, 40, Color::Black(), TextAnchor::MiddleLeft,
                                     {8000, 60});
    Place(label.rectTransform(), 200, 400, 8000, 60);
    return label;
  }

  std::vector<Quad> Quads(int screenWidth) {
    DrawList list;
    CanvasPainter::BuildFrame(engine(), list, screenWidth, height_);
    std::vector<Quad> quads;
    for (const DrawList::Batch& batch : list.batches()) {
      if (!batch.texture) continue;
      for (std::size_t i = batch.firstIndex; i + 5 < batch.firstIndex + batch.indexCount; i += 6) {
        const Vertex* q = &list.vertices()[list.indices()[i]];
        quads.push_back({q[0].position, q[2].position});
      }
    }
    return quads;
  }

  static bool MeetsScreen(const Quad& q, float w, float h) {
    return q.max.x >= 0 && q.min.x <= w && q.max.y >= 0 && q.min.y <= h;
  }
};

TEST_F(QuadCullingTest, GlyphsOffTheScreenAreLeftOutAndTheRestKeptAsTheyWere) {
  WideLabel();
  Frame();
  const std::vector<Quad> all = Quads(20000);
  ASSERT_EQ(all.size(), 300u);  // every digit, nothing culled on the wide screen
  std::vector<Quad> expected;
  for (const Quad& q : all)
    if (MeetsScreen(q, static_cast<float>(width_), static_cast<float>(height_))) expected.push_back(q);
  ASSERT_GT(expected.size(), 5u);
  ASSERT_LT(expected.size(), 40u);
  EXPECT_EQ(Quads(width_), expected);
}

TEST_F(QuadCullingTest, ARunOfGlyphsOffTheScreenIsPassedOverUpToTheFirstGlyphOfTheNext) {
  // The label moved so that the first glyph of its second run of quads
  // starts half a pixel left of the screen: the whole first run is off it,
  // and the kept glyphs are the moved ones from that glyph on.
  Text& label = WideLabel();
  Frame();
  const std::vector<Quad> all = Quads(20000);
  ASSERT_EQ(all.size(), 300u);
  const std::size_t next = QuadRuns::kQuadsPerRun;
  const float shift = -0.5f - all[next].min.x;
  for (std::size_t i = 0; i < next; ++i) ASSERT_LT(all[i].max.x + shift, -0.25f);
  Place(label.rectTransform(), 200 + shift, 400, 8000, 60);
  Frame();
  ASSERT_TRUE(label.meshQuadRuns().quadList);
  const std::vector<Quad> kept = Quads(width_);
  std::size_t shown = 0;
  for (const Quad& q : all) shown += q.min.x + shift <= static_cast<float>(width_) - 0.25f && q.max.x + shift >= 0 ? 1 : 0;
  ASSERT_EQ(kept.size(), shown);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_NEAR(kept[i].min.x, all[next + i].min.x + shift, 0.01f) << i;
    EXPECT_NEAR(kept[i].max.x, all[next + i].max.x + shift, 0.01f) << i;
  }
}

TEST(QuadRunsTest, BoundsOfEachRunOfQuadsAndWhichMeshesAreQuadLists) {
  UIMesh mesh;
  const std::size_t quads = QuadRuns::kQuadsPerRun * 2 + 5;
  for (std::size_t i = 0; i < quads; ++i) {
    const float x = static_cast<float>(i) * 10.0f, y = static_cast<float>(i % 3);
    mesh.AddRect({x, y}, {x + 8.0f, y + 20.0f}, Color::White());
  }
  QuadRuns runs = QuadRuns::Of(mesh);
  ASSERT_TRUE(runs.quadList);
  ASSERT_EQ(runs.runs.size(), 3u);
  const float step = static_cast<float>(QuadRuns::kQuadsPerRun) * 10.0f;
  for (std::size_t r = 0; r < 3; ++r) {
    const std::size_t last = std::min(quads, (r + 1) * QuadRuns::kQuadsPerRun) - 1;
    EXPECT_EQ(runs.runs[r].lo.x, step * static_cast<float>(r));
    EXPECT_EQ(runs.runs[r].hi.x, static_cast<float>(last) * 10.0f + 8.0f);
    EXPECT_EQ(runs.runs[r].lo.y, 0.0f);
    EXPECT_EQ(runs.runs[r].hi.y, 22.0f);
    EXPECT_TRUE(runs.runs[r].finite);
  }
  // A position that is no number keeps its run from being passed over.
  mesh.vertices[QuadRuns::kQuadsPerRun * 4 + 1].position.y = std::nanf("");
  runs = QuadRuns::Of(mesh);
  EXPECT_TRUE(runs.runs[0].finite);
  EXPECT_FALSE(runs.runs[1].finite);
  EXPECT_TRUE(runs.runs[2].finite);
  // Triangles, or quads indexed another way, are no quad list.
  UIMesh fan;
  for (int i = 0; i < 4; ++i) fan.AddVertex({{static_cast<float>(i), 0, 0}, Color::White(), {0, 0}});
  fan.AddTriangle(0, 1, 2);
  fan.AddTriangle(0, 2, 3);
  EXPECT_TRUE(QuadRuns::Of(fan).quadList);
  fan.indices[4] = 3, fan.indices[5] = 2;
  EXPECT_FALSE(QuadRuns::Of(fan).quadList);
  fan.AddTriangle(0, 1, 2);
  EXPECT_FALSE(QuadRuns::Of(fan).quadList);
  EXPECT_TRUE(QuadRuns::Of(fan).runs.empty());
}

TEST_F(QuadCullingTest, CollapsedGlyphsAreDropped) {
  Text& label = WideLabel();
  label.ForceMeshUpdate();
  auto& vertices = label.textInfo().meshInfo[0].vertices;
  // The first two digits shrink to a point, the third to a vertical line.
  for (int k = 0; k < 8; ++k) vertices[k] = vertices[0];
  vertices[8 + 2] = vertices[8 + 1];
  vertices[8 + 3] = vertices[8 + 0];
  label.UpdateVertexData();
  Frame();
  const std::vector<Quad> kept = Quads(width_);
  for (const Quad& q : kept) {
    EXPECT_GT(q.max.x, q.min.x);
    EXPECT_GT(q.max.y, q.min.y);
  }
  std::vector<Quad> wide = Quads(20000);
  std::erase_if(wide, [&](const Quad& q) {
    return q.max.x <= q.min.x || q.max.y <= q.min.y ||
           !MeetsScreen(q, static_cast<float>(width_), static_cast<float>(height_));
  });
  EXPECT_EQ(kept, wide);
}

TEST_F(QuadCullingTest, GlyphsOutsideTheClipRectangleAreLeftOut) {
  // A masked viewport of 100 x 100 pixels in the middle of the label.
  RectTransform& viewport = Widgets::MakeRect(canvas(), "Viewport", {100, 100});
  Place(viewport, 300, 380, 100, 100);
  viewport.gameObject().AddComponent<RectMask2D>();
  Text& label = Widgets::MakeLabel(viewport.gameObject(), "Wide", std::string(100, '8'), 40, Color::Black(),
                                   TextAnchor::MiddleLeft, {3000, 60});
  label.rectTransform().Place({0, 0}, {-100, 20}, {3000, 60});
  Frame();
  const std::vector<Quad> kept = Quads(width_);
  ASSERT_FALSE(kept.empty());
  for (const Quad& q : kept) EXPECT_TRUE(q.max.x >= 300 && q.min.x <= 400) << q.min.x << ".." << q.max.x;
  // What is inside still shows: a digit's ink in the viewport.
  backend().RenderNow();
  bool ink = false;
  for (int x = 300; x < 400 && !ink; ++x)
    for (int y = 400; y < 460 && !ink; ++y) ink = backend().PixelAt(x, height_ - 1 - y).r < 0.5f;
  EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace velmora::testing
