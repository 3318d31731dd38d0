#pragma once

#include "platform/core/service_registry.h"

namespace velmora {

// The device services a run cannot go without — the gallery, the share
// sheet and the rewarded-video network — as the desktop's stand-ins, each
// provided only where the run has not provided its own. The photo picker
// and the camera have no such stand-in: a run without them tells the
// player there is nothing to pick from.
void ProvideDeviceDefaults(ServiceRegistry& services);

}  // namespace velmora
