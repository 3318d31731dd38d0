#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace velmora {

bool ParseFiniteFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  float value = 0.0f;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
#else
  // Standard libraries without floating-point from_chars (the WebAssembly
  // toolchain's): strtof in the C locale, held to the same form.
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) return false;
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
#endif
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace velmora
