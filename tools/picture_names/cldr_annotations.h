#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velmora::tools {

// The spoken short names ("tts") of CLDR's emoji annotations, as Debian's
// unicode-cldr-core ships them (common/annotations/LANG.xml and
// common/annotationsDerived/LANG.xml), by the catalogue's picture ID of the
// emoji ("emoji-1f98a": lower-case hex code points without FE0F), without
// the skin-tone and hair variants the catalogue leaves out.
std::map<std::string, std::string> ReadSpokenNames(std::string_view xml);

// Names for pictures that are not emoji (clip art) whose English name is an
// emoji's English spoken name, ignoring case ("Owl", "Hot air balloon"):
// that emoji's name in the language, by the picture's ID. `pictures` maps
// IDs to English names; `english` and `translated` are ReadSpokenNames of
// the two languages. A name two emoji share in English is left alone.
std::map<std::string, std::string> NamesOfLikeNamedPictures(const std::map<std::string, std::string>& pictures,
                                                            const std::map<std::string, std::string>& english,
                                                            const std::map<std::string, std::string>& translated);

// "emoji-1f1ef-1f1f5" for the UTF-8 of an emoji; empty for text that is not UTF-8.
std::string EmojiPictureId(std::string_view emoji);

// The name with its first letter in capitals, as a tile shows names
// ("renard" -> "Renard", "ёжик" -> "Ёжик"): Latin, Greek and Cyrillic letters.
std::string CapitalizeFirst(std::string_view name);

}  // namespace velmora::tools
