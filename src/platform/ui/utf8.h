#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Decodes UTF-8; malformed bytes become U+FFFD each.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace velmora
