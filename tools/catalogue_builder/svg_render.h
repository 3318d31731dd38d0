#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "pixelart/pixel_image.h"

namespace velmora::tools {

// Renders an SVG file with librsvg onto a transparent square of `side`
// pixels, fitted and centred (straight, not premultiplied, alpha). None
// when the file cannot be read or rendered; `error` then says why.
std::optional<pixelart::PixelImage> RenderSvg(const std::filesystem::path& file, int side, std::string* error);

}  // namespace velmora::tools
