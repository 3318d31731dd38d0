#pragma once

#include <memory>

namespace velmora {

class SoundPlayer;

// Opens the default audio device through SDL and plays the game's sounds
// on it with a Mixer (float samples at the device's rate). Returns nullptr
// when there is no audio device: the game then runs silently (logged at
// level information, nothing the player needs to act on).
std::shared_ptr<SoundPlayer> OpenSdlSound();

}  // namespace velmora
