#pragma once

#include "platform/core/service_registry.h"

namespace velmora {

// The registry of the device services (gallery, share sheet, photo picker,
// camera, rewarded-video network). Unlike the engine's own services they
// belong to the process: a run installs them before its engine starts, and
// the command line and tests read them after it ended. Each service's
// Install and Current go through it.
ServiceRegistry& DeviceServices();

}  // namespace velmora
