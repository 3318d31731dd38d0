#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "frame/singleton_execution_manager.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/puzzle_connections.h"
#include "painting/camera_controller.h"
#include "painting/draw_controller.h"
#include "painting/draw_sprite.h"
#include "painting/ui_image_event_controller.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui.h"
#include "puzzle/texture_manager.h"

namespace velmora::testing {

// Writes what the headless input cannot script (a press and release within
// one frame, a third finger, the secondary button) into the next frame's
// input, after the backend's own input.
class InputOverride : public FrameSystem {
 public:
  std::function<void(InputState&)> next;
  void ReadInput(Engine& engine) override {
    if (!next) return;
    auto write = std::move(next);
    next = nullptr;
    write(engine.input());
  }
};

// Colours that the colour reduction keeps as they are.
inline const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
inline const Color kBlue(0.0f, 0.25f, 0.75f, 1.0f);
inline const Color kGreen(0.25f, 0.75f, 0.25f, 1.0f);

// A picture of one colour.
inline RasterPtr MakePlainPicture(int width, int height, const Color& color = kRed) {
  RasterPtr picture = Raster::Create(width, height, PixelFormat::RGBA32);
  picture->Fill(color);
  return picture;
}

// How the game scene's picture view is set up for a test.
struct ViewSetup {
  RasterPtr picture;
  // Screen pixels per picture pixel at the starting zoom.
  float screenPixelsPerPixel = 8.0f;
  // Pivot of the picture element (the element covers the same area for any pivot).
  Vector2 pivot{0.5f, 0.5f};
  // Picture pixels (from the centre) that the camera may travel each way.
  float boundsInPixels = -1.0f;  // < 0: half the picture
  int32_t poolSize = PaintingSettings::kPoolSize;
  bool markerTemplate = true;
};

// The game scene's picture view on a 540 x 960 headless screen: a view
// camera (orthographic size 5, so 96 screen pixels per world unit) with its
// CameraController and bound objects, the picture element in a world-space
// canvas centred on the world origin carrying the UIImageEventController,
// the marker container over it, the puzzle model and the DrawController,
// and a screen-space panel along the bottom edge that takes presses.
class PaintingScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kCameraSize = 5.0f;
  static constexpr float kPixelsPerUnit = 960.0f / (2.0f * kCameraSize);

  void Boot(const ViewSetup& setup) {
    setup_ = setup;
    backend = std::make_unique<HeadlessBackend>(engine, 540, 960);
    backend->renderEveryFrame = false;
    engine.AddSystem(override_);
    EventSystem::Install(engine);
    engine.RegisterScene("SampleScene", [this](Scene& scene) { Build(scene); });
    SingletonExecutionManager::Install(engine);
    ASSERT_TRUE(engine.Boot("SampleScene"));
    Frame();
  }

  // One palette button per entry, the first one activated, as the palette
  // does when the scene starts.
  void CreateButtons() {
    GameObject* content = engine.CreateObject("Palette");
    for (const ColorDataPtr& entry : model->colors) {
      auto* button = content->CreateChild("ColorButton")->AddComponent<ColorButtonUI>();
      button->colorData = entry;
      model->colorButtons.push_back(button);
    }
    if (!model->colorButtons.empty()) model->colorButtons.front()->OnActivate();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  // The screen position of the centre of a picture pixel now.
  Vector2 At(PixelPosition pixel) const {
    const auto screen = events->GetScreenPosition(pixel);
    EXPECT_TRUE(screen.has_value()) << "pixel " << pixel.x << ", " << pixel.y;
    return screen.value_or(Vector2{});
  }
  // The screen position of a pixel centre outside the picture (or inside).
  Vector2 Beyond(float x, float y) const {
    const float side = pictureWorldSize();
    const Vector3 world{(x + 0.5f) / static_cast<float>(width()) * side - side * 0.5f,
                        (y + 0.5f) / static_cast<float>(height()) * side * aspect() - side * aspect() * 0.5f, 0.0f};
    return camera->WorldToScreenPoint(world).xy();
  }

  HeadlessInput& input() { return backend->input(); }
  void WriteInput(std::function<void(InputState&)> write) { override_->next = std::move(write); }

  int width() const { return setup_.picture->width(); }
  int height() const { return setup_.picture->height(); }
  float aspect() const { return static_cast<float>(height()) / static_cast<float>(width()); }
  // Width of the picture element in world units.
  float pictureWorldSize() const {
    return static_cast<float>(width()) * setup_.screenPixelsPerPixel / kPixelsPerUnit;
  }
  // Markers that are shown now.
  std::vector<DrawSprite*> ShownMarkers() const {
    std::vector<DrawSprite*> shown;
    for (const auto& marker : draw->drawSprites)
      if (marker && marker->gameObject().activeSelf()) shown.push_back(marker.get());
    return shown;
  }

  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  TextureManager* model = nullptr;
  Camera* camera = nullptr;
  CameraController* view = nullptr;
  UIImageEventController* events = nullptr;
  DrawController* draw = nullptr;
  Image* picture = nullptr;
  Image* coloredLayer = nullptr;
  GameObject* markerContainer = nullptr;
  GameObject* lowerLeft = nullptr;
  GameObject* upperRight = nullptr;
  Image* bottomPanel = nullptr;

 private:
  void Build(Scene& scene) {
    model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
    ConnectPuzzleToScene(*model);
    model->texture = setup_.picture;
    model->colorReduceFactor = 8.0f;

    const float side = pictureWorldSize();
    const float reach = setup_.boundsInPixels < 0.0f
                            ? side * 0.5f
                            : setup_.boundsInPixels * side / static_cast<float>(width());
    lowerLeft = scene.CreateRoot("LowerLeft");
    Transform::Ensure(*lowerLeft).SetPosition({-reach, -reach * aspect(), 0.0f});
    upperRight = scene.CreateRoot("UpperRight");
    Transform::Ensure(*upperRight).SetPosition({reach, reach * aspect(), 0.0f});

    GameObject* eye = scene.CreateRoot("Main Camera");
    Transform::Ensure(*eye);
    camera = eye->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    view = eye->AddComponent<CameraController>();
    view->selectedCamera = camera;
    view->LowerLeft = lowerLeft;
    view->UpperRight = upperRight;

    GameObject* world = scene.CreateRoot("Picture");
    Widgets::MakeWorldCanvas(*world, camera);
    const Vector2 size{side, side * aspect()};
    picture = &Widgets::MakePanel(*world, "SourceImage", Color::White(), 0.0f, size);
    picture->SetTexture(setup_.picture);
    RectTransform& rect = picture->rectTransform();
    rect.SetPivot(setup_.pivot);
    rect.SetAnchoredPosition({(setup_.pivot.x - 0.5f) * size.x, (setup_.pivot.y - 0.5f) * size.y});
    events = picture->gameObject().AddComponent<UIImageEventController>();

    coloredLayer = &Widgets::MakePanel(*world, "ColoredImage", Color::White(), 0.0f, size);
    coloredLayer->raycastTarget = false;
    model->coloredImage = coloredLayer;

    RectTransform& markers = Widgets::MakeRect(*world, "Markers", {1.0f, 1.0f});
    markers.SetLocalScale({size.x, size.y, 1.0f});
    markerContainer = &markers.gameObject();

    draw = scene.CreateRoot("DrawController")->AddComponent<DrawController>();
    if (setup_.markerTemplate) draw->drawSprite = DrawSprite::Template();
    draw->container = markerContainer;
    draw->poolSize = setup_.poolSize;

    GameObject* ui = scene.CreateRoot("Canvas");
    Widgets::MakeScreenCanvas(*ui, 0, {540.0f, 960.0f});
    bottomPanel = &Widgets::MakePanel(*ui, "Palette", Color::White(), 0.0f, {540.0f, 120.0f});
    bottomPanel->rectTransform().Place({0.5f, 0.0f}, {0.0f, 0.0f}, {540.0f, 120.0f});
  }

  ViewSetup setup_;
  std::shared_ptr<InputOverride> override_ = std::make_shared<InputOverride>();
};

}  // namespace velmora::testing
