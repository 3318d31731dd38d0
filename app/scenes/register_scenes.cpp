#include "app/scenes/scenes.h"

#include "app/scenes/game_scene.h"
#include "frame/persistent_canvas.h"
#include "platform/scene/engine.h"

namespace velmora {

void RegisterScenes(Engine& engine) {
  engine.RegisterScene(kSplashScene, [](Scene& scene) {
    scene.CreateRoot("PersistentCanvas")->AddComponent<PersistentCanvas>();
    scene.CreateRoot("SplashScreen");
  });
  engine.RegisterScene(kGameScene, [](Scene& scene) { GameScene::Build(scene, nullptr); });
  for (const char* name : {kMenuScene, kImportScene})
    engine.RegisterScene(name, [](Scene& scene) { scene.CreateRoot("Placeholder"); });
}

}  // namespace velmora
