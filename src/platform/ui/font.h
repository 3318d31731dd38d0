#pragma once

#include <filesystem>

namespace velmora {

// The fonts of text labels: DejaVuSans.ttf and DejaVuSans-Bold.ttf, looked up
// in a folder the app passes in (the build copies them into
// <asset dir>/fonts). Without a call to SetDirectory, the folder named by the
// environment variable VELMORA_FONT_DIR or Debian's
// /usr/share/fonts/truetype/dejavu is used. When no font can be opened,
// labels lay out as empty quads and one error line is logged.
namespace Fonts {
// Returns false (and logs) when the folder does not hold the regular font.
bool SetDirectory(const std::filesystem::path& folder);
std::filesystem::path directory();
bool Available();
}  // namespace Fonts

}  // namespace velmora
