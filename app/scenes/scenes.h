#pragma once

#include <functional>
#include <string>

#include "frame/scene_names.h"

namespace velmora {

class Engine;
class GameObject;
class Scene;

inline constexpr const char* kSplashScene = SceneNames::kSplash;
inline constexpr const char* kMenuScene = SceneNames::kMenu;
inline constexpr const char* kGameScene = SceneNames::kGame;
inline constexpr const char* kImportScene = SceneNames::kImport;

// Choices of a run that the scenes' settings follow.
struct SceneOptions {
  // Shows the on-screen log (information, assert, error and exception lines).
  bool debugOverlay = false;
  // Heavy work (the import editor's pictures) runs on worker threads; false
  // runs it inside the frame that asks, for runs with made-up frame time.
  bool backgroundWork = true;
  // False where the app cannot end itself (the browser): the menu has no
  // close button and the back key there only closes popups.
  bool canEndApp = true;
  // Set where the game can take the whole screen on request (the browser):
  // the menu offers a button for it.
  std::function<void()> enterFullscreen = {};
  // Seconds the start-up picture was already on screen before the game
  // started (the browser page shows it while the game downloads): the
  // start-up scene stays only for the rest of its time.
  float splashShownBefore = 0.0f;
  // The language of the run (a code of Languages()); empty: the stored
  // choice, else the system's language.
  std::string language = {};
};

// The builders of the app's scenes, one per scene name.
void BuildSplashScene(Scene& scene, const SceneOptions& options);
void BuildMenuScene(Scene& scene, const SceneOptions& options = {});
// The in-game photo picker on the menu's popup canvas.
void BuildPhotoPicker(GameObject& canvas, const SceneOptions& options);
// The game's camera screen (live view, capture) on the menu's popup canvas.
void BuildCameraView(GameObject& canvas);
void BuildImportScene(Scene& scene, const SceneOptions& options);

// Registers the builders of the app's scenes with the engine.
void RegisterScenes(Engine& engine, const SceneOptions& options = {});

}  // namespace velmora
