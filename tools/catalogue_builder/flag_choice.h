#pragma once

#include <set>
#include <string>

namespace velmora::tools {

// Flags is a category of its own holding at most this many flags.
inline constexpr int kMaxFlags = 100;

// The countries and regions whose flags the library keeps, by the emoji
// list's names ("flag: Japan"): the most populous and most visited, every
// continent, and the four of the United Kingdom.
const std::set<std::string>& ChosenFlags();

}  // namespace velmora::tools
