#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The text with every byte that a terminal would not show as itself (control
// bytes, DEL, bytes of 0x80 and above) written as \xNN, so that a message
// quoting a binary file never sends raw bytes to the terminal.
std::string Printable(std::string_view text);

}  // namespace velmora
