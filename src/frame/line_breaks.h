#pragma once

#include <string>
#include <string_view>

#include "platform/ui/text.h"

namespace velmora {

// Breaks text into lines no wider than maxWidth (local units) for a label of
// the given font size and style: blanks between words become line breaks
// where a line would grow too wide. A single word wider than maxWidth keeps
// its own line; line breaks already in the text stay.
std::string BreakLines(std::string_view text, float maxWidth, float fontSize, FontStyle style);

}  // namespace velmora
