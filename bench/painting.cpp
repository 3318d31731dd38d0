// Speed of painting on a 256 x 256 picture: one fast drag frame that marks
// a 100-pixel segment (markers shown, pixels filled, the batch committed
// with one upload when the pool wraps), and one frame of the view camera's
// pinch.
#include <benchmark/benchmark.h>

#include "frame/singleton_execution_manager.h"
#include "gamescene/puzzle_connections.h"
#include "painting/camera_controller.h"
#include "painting/draw_controller.h"
#include "painting/draw_sprite.h"
#include "painting/ui_image_event_controller.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

constexpr int kSize = 256;

// The three pointers stay null until the scene callback has run, which the constructor's Boot and
// first Step see to. That callback captures this, so the object must stay where it was built.
struct PaintingScene {
  Engine engine;
  TextureManager* model = nullptr;
  DrawController* draw = nullptr;
  CameraController* view = nullptr;

  PaintingScene() {
    // The scene has no palette; its start-up complaints are not the point here.
    Log::SetEcho(Log::Echo::None);
    engine.input().SetScreenSize(1080, 1920);
    engine.RegisterScene("SampleScene", [this](Scene& scene) {
      model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
      ConnectPuzzleToScene(*model);
      RasterPtr picture = Raster::Create(kSize, kSize, PixelFormat::RGBA32);
      // One flat colour puts all 256 * 256 = 65536 pixels under colour index 0, the index both the
      // constructor and the drag benchmark rely on.
      picture->Fill(Color(0.25f, 0.5f, 0.75f, 1.0f));
      model->texture = picture;
      GameObject* eye = scene.CreateRoot("ViewCamera");
      Transform::Ensure(*eye);
      Camera* camera = eye->AddComponent<Camera>();
      view = eye->AddComponent<CameraController>();
      view->selectedCamera = camera;
      GameObject* world = scene.CreateRoot("Picture");
      Widgets::MakeWorldCanvas(*world, camera);
      Image& layer = Widgets::MakePanel(*world, "Colored", Color::White(), 0.0f, {8.0f, 8.0f});
      layer.gameObject().AddComponent<UIImageEventController>();
      RectTransform& markers = Widgets::MakeRect(*world, "Markers", {1.0f, 1.0f});
      // A 1 x 1 rect scaled by 8 spans the same 8 x 8 units as the panel above.
      markers.SetLocalScale({8.0f, 8.0f, 1.0f});
      draw = scene.CreateRoot("DrawController")->AddComponent<DrawController>();
      draw->drawSprite = DrawSprite::Template();
      draw->container = &markers.gameObject();
    });
    SingletonExecutionManager::Install(engine);
    engine.Boot("SampleScene");
    engine.Step(1.0f / 60.0f);
    model->activeColorIndex = 0;  // painting fills the pixels it marks
  }
};

void BM_DragSegmentOf100Pixels(benchmark::State& state) {
  PaintingScene scene;
  int row = 0;
  for (auto _ : state) {
    const float y = static_cast<float>(row);
    // Both ends count: x runs from 0 to 99, which makes 100 pixels.
    scene.draw->DrawLine({0.0f, y}, {99.0f, y});
    row = (row + 1) % kSize;
    // Each row is drawn once per pass, so 256 segments mark 25600 pixels before row 0 comes round
    // again. The fill state and the colour's count are then put back, untimed, so the next pass
    // meets unfilled pixels again.
    if (row == 0) {
      state.PauseTiming();
      scene.model->fillMatrix.assign(kSize, std::vector<bool>(kSize, false));
      scene.model->colors[0]->count = kSize * kSize;
      state.ResumeTiming();
    }
  }
  // The count as it stands at the end, not divided by the iterations.
  state.counters["uploads"] = static_cast<double>(scene.model->coloredTexture->applyCount());
}
BENCHMARK(BM_DragSegmentOf100Pixels);

void BM_PinchFrame(benchmark::State& state) {
  PaintingScene scene;
  InputState& input = scene.engine.input();
  float spread = 0.0f;
  for (auto _ : state) {
    // Runs 1, 2, ... 201 and then restarts at 0, so the touches stay on the 1080-pixel-wide
    // screen: at 201 they are at x = 801 and x = 199.
    spread = spread > 200.0f ? 0.0f : spread + 1.0f;
    // The fingers move apart by one pixel each around a fixed midpoint of x = 500, so their gap is
    // 200 + 2 * spread.
    input.SetTouches({{0, {600.0f + spread, 960.0f}, {1.0f, 0.0f}, TouchPhase::Moved},
                      {1, {400.0f - spread, 960.0f}, {-1.0f, 0.0f}, TouchPhase::Moved}});
    scene.engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_PinchFrame);

}  // namespace
}  // namespace velmora
