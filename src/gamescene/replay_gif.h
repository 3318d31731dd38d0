#pragma once

#include <cstdint>
#include <vector>

#include "gamescene/time_lapse.h"

namespace velmora {

// The time-lapse of a finished picture as an animated GIF that any viewer
// plays: square, enlarged with the same point resize as the saved PNG, from
// the grey picture to the finished one, looping.
namespace ReplayGif {

struct Options {
  int size = 256;             // width and height in pixels
  int frames = 60;            // frames in all, the first and the last included (at least 2)
  int frameDelay = 5;         // centiseconds each frame but the last shows
  int lastFrameDelay = 250;   // centiseconds the finished picture stays
};

inline constexpr const char* kFileName = "replay.gif";
inline constexpr const char* kMimeType = "image/gif";

// Half-transparent pixels (the unpainted greys) are shown over white; clear
// pixels stay clear. Throws std::invalid_argument for an empty time-lapse
// or bad options, std::runtime_error when the GIF cannot be written.
std::vector<uint8_t> Encode(const TimeLapse& lapse, const Options& options = {});

}  // namespace ReplayGif
}  // namespace velmora
