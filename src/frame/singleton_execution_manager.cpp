#include "frame/singleton_execution_manager.h"

#include "frame/personal_utility.h"
#include "frame/singleton.h"

namespace velmora {

void SingletonExecutionManager::Install(Engine& engine) {
  engine.AddStartupHook([] { OnRuntimeInitialization(); });
}

void SingletonExecutionManager::OnRuntimeInitialization() {
  Initialize();
  if (Engine* engine = Engine::Current()) engine->sceneLoaded.Subscribe(&SceneLoaded_Handler);
}

void SingletonExecutionManager::Initialize() {
  // Destruction is deferred to the end of the frame, so the list stays valid
  // while duplicates remove their own objects.
  for (SingletonComponent* singleton : PersonalUtility::FindComponentsInScene<SingletonComponent>())
    singleton->Initialize();
}

void SingletonExecutionManager::SceneLoaded_Handler(Scene&, LoadSceneMode) { Initialize(); }

}  // namespace velmora
