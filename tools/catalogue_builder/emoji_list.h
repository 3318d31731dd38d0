#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::tools {

// One emoji of Unicode's emoji-test.txt.
struct EmojiEntry {
  std::vector<char32_t> codePoints;
  std::string group;
  std::string subgroup;
  std::string name;
  int versionTenths = 0;  // the Emoji version it came with, E13.1 as 131
};

// The fully-qualified emoji of the list in its order, without the ones
// that carry a skin tone or a hair style (their plain form is kept) and
// without the components themselves.
std::vector<EmojiEntry> ParseEmojiTest(std::string_view text);

// The code points as UTF-8.
std::string ToUtf8(const std::vector<char32_t>& codePoints);

}  // namespace velmora::tools
