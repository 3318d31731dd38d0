#pragma once

#include <string>

#include "frame/singleton.h"
#include "platform/scene/task.h"

namespace velmora {

// The start-up scene's manager: after loadSceneBackupDelay seconds of game
// time it loads nextSceneName (the menu), unless DontLoadScene is set.
class SplashScreenManager : public SceneSingleton<SplashScreenManager> {
 public:
  std::string nextSceneName;
  float loadSceneBackupDelay = 0.0f;
  bool DontLoadScene = false;

  // Loads nextSceneName now, whatever DontLoadScene says.
  void LoadNextScene();

 protected:
  void Start() override;

 private:
  Task LoadAfterDelay();
};

}  // namespace velmora
