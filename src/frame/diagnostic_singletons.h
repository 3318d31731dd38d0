#pragma once

#include "frame/singleton.h"

namespace velmora {

// Bound to a control of a scene: logs whether this scene's singleton is there.
class SceneSpecificSingleton : public SceneSingleton<SceneSpecificSingleton> {
 public:
  void CheckIfExists();
};

// Bound to a control of a scene: logs whether the kept singleton is there.
class TestPersistentSingleton : public PersistentSingleton<TestPersistentSingleton> {
 public:
  void CheckIfExists();
};

}  // namespace velmora
