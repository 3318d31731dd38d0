#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace velmora {

// `velmora catalogue`: prints the picture catalogue as one line of JSON,
// {"categories": [{"name", "ids"}], "pictures": [{"id", "size", "colours",
// "locked"}]}, categories in display order ("New" as stored; the game
// shuffles it every run).
// `velmora catalogue --export ID OUT.png`: writes one picture as a PNG.
// Returns the exit status: 0 done, 1 a missing or damaged catalogue, an
// unknown picture or a file that cannot be written, 2 bad arguments.
int RunCatalogueCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                        const std::filesystem::path& folder);

}  // namespace velmora
