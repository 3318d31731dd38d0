#pragma once

#include <string>

namespace velmora::SharedFileNames {

// The names a finished picture goes by where it leaves the game as a file of
// its own (a download, a shared file): "velmora-<name>.png" and
// "velmora-<name>-replay.gif", <name> being its progress file's name
// without the extension (the catalogue ID, or the identifier of an imported
// or finished picture), with anything but letters, digits, '-', '_' and '.'
// turned into '-'.
std::string Picture(const std::string& progressPath);
std::string Replay(const std::string& progressPath);

}  // namespace velmora::SharedFileNames
