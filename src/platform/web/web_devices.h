#pragma once

#include "platform/core/service_registry.h"

namespace velmora {

// Provides the browser's gallery (downloads), share sheet (Web Share API or
// downloads), gallery picker and camera (the file chooser) to the run's
// services. The rewarded-video stand-in needs nothing of the browser and
// stays the local one.
void ProvideWebDevices(ServiceRegistry& services);

}  // namespace velmora
