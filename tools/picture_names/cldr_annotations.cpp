/*
 * Reads emoji names out of CLDR annotation text and keys them by catalogue picture ID.
 * ReadSpokenNames finds each spoken entry, turns its emoji into an ID with EmojiPictureId and
 * tidies the name with CapitalizeFirst. NamesOfLikeNamedPictures then joins two such maps, English
 * and translated, through the shared IDs to name other pictures.
 */
#include "tools/picture_names/cldr_annotations.h"

#include <cstdio>
#include <vector>

#include "platform/ui/utf8.h"

namespace velmora::tools {
namespace {

// XML's five entities; anything else stays as written.
std::string Unescape(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  // One pass from left to right, and replaced text is not read again: "&amp;lt;" becomes "&lt;",
  // not "<".
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&')
      for (const auto& [entity, c] : kEntities)
        if (text.substr(i, entity.size()) == entity) {
          out += c;
          i += entity.size();
          replaced = true;
          break;
        }
    if (!replaced) out += text[i++];
  }
  return out;
}

// The code points of UTF-8 text; false for a malformed sequence.
bool Decode(std::string_view text, std::u32string& out) {
  // The replacement character is taken as the sign of a bad sequence, so text that really contains
  // U+FFFD is refused as well.
  out = DecodeUtf8(text);
  return out.find(U'\uFFFD') == std::u32string::npos;
}

// Skin tones and hair styles: the catalogue keeps none of these variants.
bool IsVariant(const std::string& id) {
  for (const char* part : {"-1f3fb", "-1f3fc", "-1f3fd", "-1f3fe", "-1f3ff", "-1f9b0", "-1f9b1", "-1f9b2", "-1f9b3"}) {
    const std::size_t at = id.find(part);
    // Each part is six characters long and must end the ID or meet the next dash, so it matches a
    // whole code point and not the start of a longer one.
    if (at != std::string::npos && (at + 6 == id.size() || id[at + 6] == '-')) return true;
  }
  return false;
}

// Changes A to Z only, whatever the locale, and leaves the bytes of other UTF-8 letters whole.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::map<std::string, std::string> NamesOfLikeNamedPictures(const std::map<std::string, std::string>& pictures,
                                                            const std::map<std::string, std::string>& english,
                                                            const std::map<std::string, std::string>& translated) {
  std::map<std::string, std::string> emojiByName;  // "" where two share the name
  for (const auto& [id, name] : english) {
    const auto [it, added] = emojiByName.emplace(LowerAscii(name), id);
    // The entry is emptied, not erased, so a third emoji of the same name still finds it taken and
    // the name stays ambiguous.
    if (!added) it->second.clear();
  }
  std::map<std::string, std::string> names;
  for (const auto& [id, name] : pictures) {
    if (id.starts_with("emoji-")) continue;
    const auto emoji = emojiByName.find(LowerAscii(name));
    if (emoji == emojiByName.end() || emoji->second.empty()) continue;
    // An emoji without a name in the language gives the picture no entry.
    if (const auto found = translated.find(emoji->second); found != translated.end()) names[id] = found->second;
  }
  return names;
}

std::string EmojiPictureId(std::string_view emoji) {
  std::u32string codes;
  if (!Decode(emoji, codes) || codes.empty()) return {};
  std::string id = "emoji";
  for (const char32_t c : codes) {
    // The same emoji may be written with or without this selector; dropping it gives both one ID,
    // so U+2764 U+FE0F becomes "emoji-2764".
    if (c == 0xFE0F) continue;
    char hex[16];
    std::snprintf(hex, sizeof hex, "-%x", static_cast<unsigned>(c));
    id += hex;
  }
  return id;
}

std::string CapitalizeFirst(std::string_view name) {
  std::u32string codes;
  if (!Decode(name, codes) || codes.empty()) return std::string(name);
  // Works on code points because a first letter such as "ё" takes two bytes in UTF-8. Malformed
  // text has already been returned unchanged.
  codes[0] = UpperCaseOf(codes[0]);
  return EncodeUtf8(codes);
}

std::map<std::string, std::string> ReadSpokenNames(std::string_view xml) {
  std::map<std::string, std::string> names;
  // These are matched as plain text, not parsed as XML, so attribute order and double quotes must
  // be exactly as here. kTts starts with the quote that closes cp.
  constexpr std::string_view kOpen = "<annotation cp=\"", kTts = "\" type=\"tts\">", kClose = "</annotation>";
  for (std::size_t at = xml.find(kOpen); at != std::string_view::npos; at = xml.find(kOpen, at + 1)) {
    const std::size_t cpStart = at + kOpen.size();
    const std::size_t cpEnd = xml.find('"', cpStart);
    // Entries without the tts type hold no spoken name and are passed over.
    if (cpEnd == std::string_view::npos || xml.substr(cpEnd, kTts.size()) != kTts) continue;
    const std::size_t nameStart = cpEnd + kTts.size();
    const std::size_t nameEnd = xml.find(kClose, nameStart);
    // With no closing tag from here on, no later entry could be complete either.
    if (nameEnd == std::string_view::npos) break;
    const std::string name = Unescape(xml.substr(nameStart, nameEnd - nameStart));
    // "↑↑↑" stands for the parent locale's name: none of its own.
    if (name.empty() || name == "\xE2\x86\x91\xE2\x86\x91\xE2\x86\x91") continue;
    // Entities are undone before the ID is made, or the characters of "&amp;" would each become a
    // code point in it.
    const std::string id = EmojiPictureId(Unescape(xml.substr(cpStart, cpEnd - cpStart)));
    if (!id.empty() && !IsVariant(id)) names[id] = CapitalizeFirst(name);
  }
  return names;
}

}  // namespace velmora::tools
