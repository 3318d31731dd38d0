#pragma once

#include <filesystem>

namespace velmora {

// The folder of the game's run-time assets (fonts, catalogue), found from
// where the running program is: "assets" beside it (the build tree), else
// the install's data folder from its folder ("../share/velmora" for the
// usual layout: an installed copy), else the build's
// own asset folder (programs elsewhere in the build, such as tests).
std::filesystem::path AssetFolder();

// The same search from a given program path (tests use it).
std::filesystem::path AssetFolderFor(const std::filesystem::path& program);

}  // namespace velmora
