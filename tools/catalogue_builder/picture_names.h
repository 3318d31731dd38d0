#pragma once

#include <string>
#include <string_view>

namespace velmora::tools {

// The name a tile shows for an emoji, from its short name in the emoji
// list: the first letter in capitals ("fox" -> "Fox"), and a flag named by
// its country first ("flag: Japan" -> "Japan flag").
std::string EmojiDisplayName(std::string_view shortName);

}  // namespace velmora::tools
