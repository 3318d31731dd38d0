#pragma once

#include <ostream>
#include <span>
#include <string>

namespace velmora {

// `velmora convert PHOTO --grid N [--colours K | --levels F] [--crop X,Y,SIZE] -o OUT.png`:
// turns a photo into a puzzle picture as the import editor does, writes it
// as a PNG and prints one line of JSON (grid, colours, mean colour error).
// The crop is in the photo's pixels, X from the left and Y from the top.
// `args` are the arguments after "convert". Returns the exit status: 0 done,
// 1 the photo cannot be read or the result cannot be written, 2 bad arguments.
int RunConvertCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velmora
