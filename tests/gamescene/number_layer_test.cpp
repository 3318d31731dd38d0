// The picture's numbers drawn from the renderer's layer look exactly as the
// numbers drawn glyph by glyph: whole 1080 x 1920 screenshots of the game
// scene compared pixel for pixel over a sample of zooms (numbers faded in
// part and in full), view positions between pixels, a changed selection
// and a pan, for pictures of one-, two- and three-digit numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/scenes.h"
#include "painting/camera_controller.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/render/software_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/transform.h"
#include "puzzle/texture_manager.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// side x side cells in blocks of 4 x 4 of `colours` colours of 1/8 steps.
RasterPtr BlockPicture(int side, int colours) {
  RasterPtr picture = Raster::Create(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      const int n = 1 + ((x / 4) * 7 + (y / 4) * 13) % colours * 2;
      picture->SetPixel(x, y, Color(static_cast<float>(n % 9) / 8.0f, static_cast<float>(n / 9 % 9) / 8.0f,
                                    static_cast<float>(n / 81) / 8.0f, 1.0f));
    }
  return picture;
}

class NumberLayerTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    DataFolder::Override(data.path());
    SetUpGameEngine(engine);
    const int side = GetParam();
    const RasterPtr picture = BlockPicture(side, side >= 128 ? 200 : 40);
    engine.RegisterScene(kGameScene, [picture](Scene& scene) { GameScene::Build(scene, picture); });
    backend = std::make_unique<HeadlessBackend>(engine, 1080, 1920);
    ASSERT_TRUE(engine.Boot(kGameScene));
    Run("wait 40\n");  // the labels placed and coloured
  }
  void TearDown() override { DataFolder::ClearOverride(); }

  void Run(const std::string& text) {
    ParsedScript parsed = ParseScript(text);
    ASSERT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
    ScriptError error;
    ASSERT_EQ(RunScript(*backend, parsed.commands, kFrame, &error), 0) << error.line << ": " << error.message;
  }
  SoftwareRenderer& renderer() { return static_cast<SoftwareRenderer&>(backend->renderer()); }

  // The view at zoom t (0 closest, 1 farthest) centred on (x, y) world units.
  void View(float t, float x, float y) {
    CameraController* view = CameraController::Instance();
    view->selectedCamera->orthographicSize = view->MINSCALE + (view->MAXSCALE - view->MINSCALE) * t;
    Transform::Ensure(view->gameObject()).SetPosition({x, y, 0.0f});
  }

  // The frame drawn anew with the layer (after the frames that make it) and
  // drawn anew glyph by glyph: the same pixels.
  void ExpectLayerLooksLikeGlyphs(const std::string& what) {
    for (int i = 0; i < 3; ++i) {
      renderer().Forget();
      engine.Step(kFrame);
    }
    renderer().Forget();
    engine.Step(kFrame);
    const bool layered = renderer().stats().layerUsed;
    const std::vector<uint32_t> fromLayer = renderer().pixels();
    renderer().SetQuadLayerUsed(false);
    renderer().Forget();
    engine.Step(kFrame);
    renderer().SetQuadLayerUsed(true);
    EXPECT_EQ(fromLayer, renderer().pixels()) << what;
    shownLayered += layered ? 1 : 0;
  }

  testing::TempDir data;
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  int shownLayered = 0;
};

TEST_P(NumberLayerTest, NumbersFromTheLayerArePixelForPixelTheGlyphs) {
  struct Sample {
    float t, x, y;
  };
  // Closest to farthest; centred, and off-centre between pixels.
  const Sample samples[] = {{0.0f, 0.0f, 0.0f},     {0.0f, 0.37f, -1.213f}, {0.125f, -0.71f, 0.29f},
                            {0.25f, 0.0f, 0.0f},    {0.375f, 1.05f, 0.66f}, {0.5f, 0.0f, 0.0f},
                            {0.75f, -0.3f, 0.2f}};
  for (const Sample& s : samples) {
    View(s.t, s.x, s.y);
    ExpectLayerLooksLikeGlyphs("zoom " + std::to_string(s.t) + " at " + std::to_string(s.x) + ", " +
                               std::to_string(s.y));
  }
  // Another colour selected: its numbers stand out in another colour.
  View(0.125f, 0.2f, 0.1f);
  Run("tap @ColorButton[1]\nwait 3\n");
  ExpectLayerLooksLikeGlyphs("after a new selection");
  EXPECT_GE(shownLayered, 4) << "the numbers came from the layer at most of the zooms";
}

// Panning at a fixed zoom moves the numbers by whole pixels: the layer
// follows them, drawing only what came into view, and every frame looks as
// the glyphs drawn one by one.
TEST_P(NumberLayerTest, APanLooksLikeTheGlyphsFrameByFrame) {
  const float t = 0.125f;
  View(t, 0.1f, -0.2f);
  for (int i = 0; i < 2; ++i) {
    renderer().Forget();
    engine.Step(kFrame);
  }
  const bool layered = renderer().stats().layerUsed;
  CameraController* view = CameraController::Instance();
  const float perPixel = 2.0f * view->selectedCamera->orthographicSize / 1920.0f;
  const int steps[][2] = {{5, 0}, {0, -7}, {13, 4}, {-3, 9}, {40, -25}, {1, 1}, {-60, 0}};
  Vector3 at{0.1f, -0.2f, 0.0f};
  int moved = 0;
  for (const auto& step : steps) {
    at = at + Vector3{static_cast<float>(step[0]) * perPixel, static_cast<float>(step[1]) * perPixel, 0.0f};
    Transform::Ensure(view->gameObject()).SetPosition(at);
    engine.Step(kFrame);
    moved += renderer().stats().layerMoved ? 1 : 0;
    const std::vector<uint32_t> fromLayer = renderer().pixels();
    renderer().SetQuadLayerUsed(false);
    renderer().Forget();
    engine.Step(kFrame);
    renderer().SetQuadLayerUsed(true);
    ASSERT_EQ(fromLayer, renderer().pixels()) << "after moving by " << step[0] << ", " << step[1];
    renderer().Forget();
    engine.Step(kFrame);  // the layer's own frame again, so the next move follows it
  }
  // Small pictures' numbers at this zoom are glyphs drawn larger than their
  // texels, whose pixels a move between pixels changes: those are drawn
  // anew. A large picture's glyphs are shown one texel to a pixel.
  if (GetParam() >= 128) {
    EXPECT_TRUE(layered) << "a large picture's numbers come from the layer";
    EXPECT_GE(moved, 4) << "the layer followed most moves";
  }
}

INSTANTIATE_TEST_SUITE_P(PictureSides, NumberLayerTest, ::testing::Values(32, 64, 128));

}  // namespace
}  // namespace velmora
