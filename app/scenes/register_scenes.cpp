#include "app/scenes/scenes.h"

#include "frame/persistent_canvas.h"
#include "platform/scene/engine.h"

namespace velmora {

void RegisterScenes(Engine& engine) {
  engine.RegisterScene(kSplashScene, [](Scene& scene) {
    scene.CreateRoot("PersistentCanvas")->AddComponent<PersistentCanvas>();
    scene.CreateRoot("SplashScreen");
  });
  for (const char* name : {kMenuScene, kGameScene, kImportScene})
    engine.RegisterScene(name, [](Scene& scene) { scene.CreateRoot("Placeholder"); });
}

}  // namespace velmora
