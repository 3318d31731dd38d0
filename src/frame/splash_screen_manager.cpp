/*
 * Starts the wait at the start step and reads DontLoadScene only once it ends, so setting the flag
 * meanwhile still prevents the load.
 */
#include "frame/splash_screen_manager.h"

#include "platform/scene/engine.h"

namespace velmora {

void SplashScreenManager::Start() { StartTask(LoadAfterDelay()); }

void SplashScreenManager::LoadNextScene() { engine().LoadScene(nextSceneName); }

Task SplashScreenManager::LoadAfterDelay() {
  co_await Seconds{loadSceneBackupDelay};
  if (!DontLoadScene) LoadNextScene();
}

}  // namespace velmora
