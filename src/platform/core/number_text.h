#pragma once

#include <string_view>

namespace velmora {

// Reads the whole text as a finite decimal number ("0.5", "-3", "1e-2"):
// no blanks, no leading '+', no hexadecimal, no "inf" or "nan". Returns
// false, leaving out as it was, when the text is anything else.
bool ParseFiniteFloat(std::string_view text, float& out);

}  // namespace velmora
