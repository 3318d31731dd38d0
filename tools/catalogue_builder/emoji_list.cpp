/*
 * Turns the text of emoji-test.txt into entries, one per emoji that is kept. The group and
 * subgroup headings are remembered while the lines are read and copied into the entries below
 * them, so the order of the lines matters. Lines that do not fit the form are passed over without
 * an error.
 */
#include "tools/catalogue_builder/emoji_list.h"

#include <charconv>
#include <sstream>

#include "platform/ui/utf8.h"

namespace velmora::tools {
namespace {

// The five skin tones U+1F3FB to U+1F3FF and the four hair components U+1F9B0 to U+1F9B3.
bool IsSkinToneOrHair(char32_t c) { return (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0x1F9B0 && c <= 0x1F9B3); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads hex words separated by blanks, "0023 FE0F 20E3" giving three code points. Fails on a word
// that is not wholly hex, on a value above 10FFFF and on an empty field; `out` may then hold the
// words read so far.
bool ParseCodePoints(std::string_view field, std::vector<char32_t>& out) {
  std::istringstream words{std::string(field)};
  std::string word;
  while (words >> word) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (ec != std::errc() || end != word.data() + word.size() || value > 0x10FFFF) return false;
    out.push_back(static_cast<char32_t>(value));
  }
  return !out.empty();
}

// "# 🦊 E3.0 fox" -> version 30 and the name "fox".
void ParseComment(std::string_view comment, EmojiEntry& entry) {
  // The emoji itself stands before the version, so the first " E" starts the version even if the
  // name has another one. Where no version can be read, the entry keeps version 0 and an empty
  // name.
  const std::size_t e = comment.find(" E");
  if (e == std::string_view::npos) return;
  std::string_view rest = comment.substr(e + 2);
  int major = 0, minor = 0;
  auto [dot, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), major);
  if (ec != std::errc() || dot == rest.data() + rest.size() || *dot != '.') return;
  auto [after, ec2] = std::from_chars(dot + 1, rest.data() + rest.size(), minor);
  if (ec2 != std::errc()) return;
  // Assumes a one-digit minor number: E13.1 gives 13 * 10 + 1 = 131.
  entry.versionTenths = major * 10 + minor;
  entry.name = std::string(Trim(std::string_view(after, rest.data() + rest.size() - after)));
}

}  // namespace

std::vector<EmojiEntry> ParseEmojiTest(std::string_view text) {
  std::vector<EmojiEntry> entries;
  std::string group, subgroup;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.starts_with("# group:")) {
      group = std::string(Trim(line.substr(8)));
      continue;
    }
    if (line.starts_with("# subgroup:")) {
      subgroup = std::string(Trim(line.substr(11)));
      continue;
    }
    // Headings start with '#' too, so they have to be handled before this skip.
    if (line.empty() || line.front() == '#') continue;
    const std::size_t semicolon = line.find(';');
    // The first '#' ends the status field; the keycap emoji "#" has another one later in its
    // comment.
    const std::size_t hash = line.find('#');
    if (semicolon == std::string_view::npos || hash == std::string_view::npos || hash < semicolon) continue;
    if (Trim(line.substr(semicolon + 1, hash - semicolon - 1)) != "fully-qualified") continue;
    EmojiEntry entry;
    if (!ParseCodePoints(line.substr(0, semicolon), entry.codePoints)) continue;
    bool variant = false;
    // One such code point anywhere in the sequence is enough to drop the emoji.
    for (const char32_t c : entry.codePoints) variant = variant || IsSkinToneOrHair(c);
    if (variant || group == "Component") continue;
    entry.group = group;
    entry.subgroup = subgroup;
    ParseComment(line.substr(hash + 1), entry);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string ToUtf8(const std::vector<char32_t>& codePoints) {
  return EncodeUtf8(std::u32string_view(codePoints.data(), codePoints.size()));
}

}  // namespace velmora::tools
