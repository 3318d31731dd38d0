/*
 * Escapes bytes outside printable ASCII as \x and two hex digits, so a newline becomes \x0a. A
 * backslash in the text is kept as it is.
 */
#include "platform/core/printable.h"

namespace velmora {

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

}  // namespace velmora
