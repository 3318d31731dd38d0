#pragma once

namespace velmora {

class Engine;
class Scene;
enum class LoadSceneMode;

// Runs the singleton initialisation pass over every newly loaded scene,
// after its objects exist and before any of them starts.
class SingletonExecutionManager {
 public:
  // Registers the start-up hook with the engine; call before Boot().
  static void Install(Engine& engine);

 private:
  static void OnRuntimeInitialization();
  static void Initialize();
  static void SceneLoaded_Handler(Scene& scene, LoadSceneMode mode);
};

}  // namespace velmora
