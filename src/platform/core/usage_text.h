#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora {

// A usage message from the forms of one or more commands, one form a line:
// "usage: " before the first, aligned blanks before the others. Each command
// declares its form once, beside its entry point, and every message that
// shows it is made here from that declaration.
std::string UsageText(std::initializer_list<std::string_view> forms);

}  // namespace velmora
