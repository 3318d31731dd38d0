#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kAnalyzeUsage = "velmora analyze IMAGE [--reduce F]";

// `velmora analyze IMAGE [--reduce F]`: decodes a PNG or JPEG picture and
// writes its analysis (palette and number codes) to `out` as one line of
// JSON. F is the number of colour steps per channel, by default the game
// scene's. `args` are the arguments after "analyze". Returns the exit
// status: 0 done, 1 the picture cannot be read or decoded, 2 bad arguments.
// The largest picture analyze reads, and the most colours it lists: its
// codes are written as they go, so a run costs about 8 bytes a pixel besides
// the file and stays well under 1 GiB; past the colour bound it refuses
// (status 1) as soon as the next colour appears.
inline constexpr uint64_t kMaxAnalyzePixels = 16'000'000;
inline constexpr std::size_t kMaxAnalyzeColors = 65'536;

int RunAnalyzeCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velmora
