#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

// The game's sounds: a painted cell, a tap on another colour, a finished
// colour, a fill tool used, the finished picture (the chime under its
// time-lapse).
enum class Sound { Paint, Wrong, ColourDone, Tool, Finish };

inline constexpr std::array<Sound, 5> kAllSounds{Sound::Paint, Sound::Wrong, Sound::ColourDone, Sound::Tool,
                                                 Sound::Finish};

// The name a sound log writes for it.
constexpr std::string_view SoundName(Sound sound) {
  switch (sound) {
    case Sound::Paint: return "paint";
    case Sound::Wrong: return "wrong";
    case Sound::ColourDone: return "colour-done";
    case Sound::Tool: return "tool";
    case Sound::Finish: return "finish";
  }
  return "";
}

}  // namespace velmora
