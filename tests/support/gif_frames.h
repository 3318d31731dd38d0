#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::testing {

// An animated GIF decoded back with giflib: every frame as the viewer shows
// it (frames drawn over the ones before), RGBA with rows from the top;
// clear pixels are (0, 0, 0, 0).
struct DecodedGif {
  int width = 0;
  int height = 0;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<int> delays;  // centiseconds
  bool loops = false;
  std::string error;  // set when the bytes are no GIF giflib reads
};
DecodedGif DecodeGif(const std::vector<uint8_t>& bytes);

}  // namespace velmora::testing
