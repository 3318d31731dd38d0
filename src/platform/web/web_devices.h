#pragma once

namespace velmora {

// Installs the browser's gallery (downloads), share sheet (Web Share API or
// downloads), gallery picker and camera (the file chooser) for the run. The
// rewarded-video stand-in needs nothing of the browser and stays as it is.
void InstallWebDevices();

}  // namespace velmora
