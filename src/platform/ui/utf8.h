#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Decodes UTF-8; malformed bytes become U+FFFD each.
std::u32string DecodeUtf8(std::string_view text);
// Encodes code points as UTF-8.
std::string EncodeUtf8(std::u32string_view codePoints);

// The capital and the small letter of a letter of the alphabets the game
// speaks (Latin with Latin-1 and Latin Extended-A, Greek, Cyrillic); any
// other code point stays as it is.
char32_t UpperCaseOf(char32_t c);
char32_t LowerCaseOf(char32_t c);

}  // namespace velmora
