/*
 * Maps each scene name to a lambda that runs its builder on the scene the engine passes in.
 */
#include "app/scenes/game_scene.h"
#include "app/scenes/scenes.h"
#include "platform/scene/engine.h"

namespace velmora {

void RegisterScenes(Engine& engine, const SceneOptions& options) {
  // Options are captured by copy, because the default argument is a temporary that ends with the
  // registering call.
  engine.RegisterScene(kSplashScene, [options](Scene& scene) { BuildSplashScene(scene, options); });
  engine.RegisterScene(kMenuScene, [options](Scene& scene) { BuildMenuScene(scene, options); });
  engine.RegisterScene(kGameScene, [](Scene& scene) { GameScene::Build(scene, nullptr); });
  engine.RegisterScene(kImportScene, [options](Scene& scene) { BuildImportScene(scene, options); });
}

}  // namespace velmora
