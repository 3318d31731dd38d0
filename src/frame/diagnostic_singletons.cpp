/*
 * Logs one line from each of two singletons, showing that a control's call reached it.
 */
#include "frame/diagnostic_singletons.h"

#include "platform/core/log.h"

namespace velmora {

void SceneSpecificSingleton::CheckIfExists() { Log::Info("SceeSpecific exists "); }

void TestPersistentSingleton::CheckIfExists() { Log::Info("Exists"); }

}  // namespace velmora
