#pragma once

#include <vector>

#include "platform/audio/sound_names.h"

namespace velmora {

// The game's sounds, made at start-up from a few sine partials, a sweep
// and a little noise under short envelopes: no sound files to ship. Each
// is mono float samples in [-1, 1] at the given rate; every sound but the
// finish chime lasts at most kShortSoundSeconds.
namespace SoundSynth {

inline constexpr float kShortSoundSeconds = 0.15f;
inline constexpr float kFinishSeconds = 1.8f;

std::vector<float> Make(Sound sound, int sampleRate);

}  // namespace SoundSynth

}  // namespace velmora
