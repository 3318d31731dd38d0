#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "frame/singleton_execution_manager.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/puzzle_connections.h"
#include "painting/draw_controller.h"
#include "painting/game_manager.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "puzzle/texture_manager.h"

namespace velmora::testing {

// Counts how often its object is shown.
class ShowCounter : public Component {
 public:
  int shown = 0;

 protected:
  void OnEnable() override { ++shown; }
};

// The exact 1/8 steps used by the test pictures (they reduce to themselves).
inline const Color kA(0.25f, 0.5f, 0.75f, 1.0f);
inline const Color kB(0.5f, 0.25f, 0.125f, 1.0f);
inline const Color kC(0.75f, 0.75f, 0.25f, 1.0f);

// The colour a raster of `format` gives back after storing `color` in bytes.
inline Color Stored(const Color& color, PixelFormat format = PixelFormat::ARGB32) {
  Raster one(1, 1, format);
  one.SetPixel(0, 0, color);
  return one.GetPixel(0, 0);
}

// A 4 x 3 picture, columns from the left, each listed from the bottom up:
//   x=0: A A black   x=1: B white A   x=2: C B clear   x=3: A C B
// Palette in order of first appearance: A (4 pixels), B (3), C (2).
inline RasterPtr MakeSmallPicture() {
  const Color columns[4][3] = {
      {kA, kA, Color::Black()}, {kB, Color::White(), kA}, {kC, kB, Color::Clear()}, {kA, kC, kB}};
  RasterPtr picture = Raster::Create(4, 3, PixelFormat::RGBA32);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) picture->SetPixel(x, y, columns[x][y]);
  return picture;
}

// A game scene holding the puzzle model and the singletons it calls on
// completion, booted and stepped once so that the model has started.
class PuzzleScene : public ::testing::Test {
 protected:
  void Boot(RasterPtr picture, bool withCompletionTargets = true) {
    engine.RegisterScene("SampleScene", [=, this](Scene& scene) {
      model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
      ConnectPuzzleToScene(*model);
      model->texture = picture;
      model->colorReduceFactor = 8.0f;
      model->blackAndWhiteTexImage = scene.CreateRoot("Picture")->AddComponent<Image>();
      model->grayscaleImage = scene.CreateRoot("GreyLayer")->AddComponent<Image>();
      model->coloredImage = scene.CreateRoot("ColouredLayer")->AddComponent<Image>();
      if (!withCompletionTargets) return;
      game = scene.CreateRoot("GameManager")->AddComponent<GameManager>();
      scene.CreateRoot("DrawController")->AddComponent<DrawController>();
      GameObject* panel = scene.CreateRoot("FinishScreen");
      finishShown = panel->AddComponent<ShowCounter>();
      panel->SetActive(false);
      sceneManager = scene.CreateRoot("GameSceneManager")->AddComponent<GameSceneManager>();
      sceneManager->finishScreen = panel;
      finishPanel = panel;
    });
    SingletonExecutionManager::Install(engine);
    ASSERT_TRUE(engine.Boot("SampleScene"));
    engine.Step(kFrame);
  }

  // One palette button per entry, in palette order, and the first one
  // activated, as the palette does when the scene starts. Buttons the scene
  // start already made are used as they are.
  void CreateButtons() {
    if (model->colorButtons.empty()) {
      GameObject* content = engine.CreateObject("Palette");
      for (const ColorDataPtr& entry : model->colors) {
        auto* button = content->CreateChild("ColorButton")->AddComponent<ColorButtonUI>();
        button->colorData = entry;
        model->colorButtons.push_back(button);
      }
    }
    buttons = model->colorButtons;
    if (!buttons.empty()) buttons.front()->OnActivate();
  }

  int finishOpenings() const { return finishShown ? finishShown->shown : 0; }

  static constexpr float kFrame = 1.0f / 60.0f;
  Engine engine;
  TextureManager* model = nullptr;
  GameManager* game = nullptr;
  GameSceneManager* sceneManager = nullptr;
  ShowCounter* finishShown = nullptr;
  Ref<GameObject> finishPanel;
  std::vector<Ref<ColorButtonUI>> buttons;
};

}  // namespace velmora::testing
