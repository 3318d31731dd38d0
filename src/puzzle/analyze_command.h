#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace velmora {

// `velmora analyze IMAGE [--reduce F]`: decodes a PNG or JPEG picture and
// writes its analysis (palette and number codes) to `out` as one line of
// JSON. F is the number of colour steps per channel, by default the game
// scene's. `args` are the arguments after "analyze". Returns the exit
// status: 0 done, 1 the picture cannot be read or decoded, 2 bad arguments.
// The largest picture analyze reads: its JSON costs about 28 bytes a pixel
// at its peak (448 MB measured for 16 megapixels), so this keeps a run
// well under 1 GiB.
inline constexpr uint64_t kMaxAnalyzePixels = 16'000'000;

int RunAnalyzeCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velmora
