#pragma once

#include "frame/singleton.h"

namespace velmora {

// The canvas object that survives scene changes; the loading screen sits on it.
class PersistentCanvas : public PersistentSingleton<PersistentCanvas> {};

}  // namespace velmora
