#include "tools/picture_names/cldr_annotations.h"

#include <cstdio>
#include <vector>

#include "platform/ui/utf8.h"
#include "tools/catalogue_builder/emoji_list.h"

namespace velmora::tools {
namespace {

// XML's five entities; anything else stays as written.
std::string Unescape(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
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
  out = DecodeUtf8(text);
  return out.find(U'\uFFFD') == std::u32string::npos;
}

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;                        // Latin-1: à .. þ
  if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178) {
    // Latin Extended-A pairs capitals and small letters: even/odd, or odd/even from Ĺ to Ň and Ź to Ž.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return oddPairs ? (c % 2 == 0 ? c - 1 : c) : (c % 2 == 1 ? c - 1 : c);
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;                      // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                                    // Cyrillic а .. я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;                                    // ѐ .. џ
  return c;
}

// Skin tones and hair styles: the catalogue keeps none of these variants.
bool IsVariant(const std::string& id) {
  for (const char* part : {"-1f3fb", "-1f3fc", "-1f3fd", "-1f3fe", "-1f3ff", "-1f9b0", "-1f9b1", "-1f9b2", "-1f9b3"}) {
    const std::size_t at = id.find(part);
    if (at != std::string::npos && (at + 6 == id.size() || id[at + 6] == '-')) return true;
  }
  return false;
}

}  // namespace

std::string EmojiPictureId(std::string_view emoji) {
  std::u32string codes;
  if (!Decode(emoji, codes) || codes.empty()) return {};
  std::string id = "emoji";
  for (const char32_t c : codes) {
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
  codes[0] = Upper(codes[0]);
  return ToUtf8(std::vector<char32_t>(codes.begin(), codes.end()));
}

std::map<std::string, std::string> ReadSpokenNames(std::string_view xml) {
  std::map<std::string, std::string> names;
  constexpr std::string_view kOpen = "<annotation cp=\"", kTts = "\" type=\"tts\">", kClose = "</annotation>";
  for (std::size_t at = xml.find(kOpen); at != std::string_view::npos; at = xml.find(kOpen, at + 1)) {
    const std::size_t cpStart = at + kOpen.size();
    const std::size_t cpEnd = xml.find('"', cpStart);
    if (cpEnd == std::string_view::npos || xml.substr(cpEnd, kTts.size()) != kTts) continue;
    const std::size_t nameStart = cpEnd + kTts.size();
    const std::size_t nameEnd = xml.find(kClose, nameStart);
    if (nameEnd == std::string_view::npos) break;
    const std::string name = Unescape(xml.substr(nameStart, nameEnd - nameStart));
    // "↑↑↑" stands for the parent locale's name: none of its own.
    if (name.empty() || name == "\xE2\x86\x91\xE2\x86\x91\xE2\x86\x91") continue;
    const std::string id = EmojiPictureId(Unescape(xml.substr(cpStart, cpEnd - cpStart)));
    if (!id.empty() && !IsVariant(id)) names[id] = CapitalizeFirst(name);
  }
  return names;
}

}  // namespace velmora::tools
