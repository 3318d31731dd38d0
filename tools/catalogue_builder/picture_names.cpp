/*
 * Turns an emoji's list name into a tile's title, moving a flag's prefix behind its country.
 */
#include "tools/catalogue_builder/picture_names.h"

#include <cctype>

namespace velmora::tools {

std::string EmojiDisplayName(std::string_view shortName) {
  constexpr std::string_view kFlagPrefix = "flag: ";
  std::string name = shortName.starts_with(kFlagPrefix) ? std::string(shortName.substr(kFlagPrefix.size())) + " flag"
                                                        : std::string(shortName);
  // Only an ASCII first byte is raised; changing one byte of a longer UTF-8 letter could break it.
  if (!name.empty() && static_cast<unsigned char>(name[0]) < 0x80)
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace velmora::tools
