#include "tools/catalogue_builder/emoji_variants.h"

#include <algorithm>
#include <set>

namespace velmora::tools {
namespace {

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kFemale = 0x2640, kMale = 0x2642;
constexpr char32_t kMan = 0x1F468, kWoman = 0x1F469, kPerson = 0x1F9D1;

// Single pictures whose neutral form is another emoji: man, woman, boy,
// girl (child), old man, old woman (older person), two holding hands
// (people holding hands), Mrs. Claus (Santa Claus), and the kiss and
// couple with heart of two named people (their plain forms).
const std::set<std::vector<char32_t>>& NamedCopies() {
  static const std::set<std::vector<char32_t>> copies = {
      {kMan},    {kWoman},  {0x1F466}, {0x1F467}, {0x1F474}, {0x1F475},
      {0x1F46B}, {0x1F46C}, {0x1F46D}, {0x1F936}, {kPerson, kJoiner, 0x1F384},
  };
  return copies;
}

std::vector<char32_t> WithoutSelectors(const std::vector<char32_t>& codePoints) {
  std::vector<char32_t> out;
  for (const char32_t c : codePoints)
    if (c != 0xFE0F) out.push_back(c);
  return out;
}

}  // namespace

std::vector<bool> GenderAndFamilyCopies(const std::vector<EmojiEntry>& emoji) {
  std::set<std::vector<char32_t>> present;
  for (const EmojiEntry& e : emoji) present.insert(WithoutSelectors(e.codePoints));
  std::vector<bool> copies(emoji.size(), false);
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    const std::vector<char32_t> cps = WithoutSelectors(emoji[i].codePoints);
    if (NamedCopies().contains(cps)) {
      copies[i] = true;
      continue;
    }
    // "man running": the neutral emoji followed by a joiner and a gender sign.
    const auto sign = std::find_if(cps.begin(), cps.end(), [](char32_t c) { return c == kFemale || c == kMale; });
    if (sign != cps.end() && sign != cps.begin() && *(sign - 1) == kJoiner) {
      std::vector<char32_t> neutral(cps.begin(), sign - 1);
      neutral.insert(neutral.end(), sign + 1, cps.end());
      if (present.contains(neutral)) {
        copies[i] = true;
        continue;
      }
    }
    // "woman cook": man or woman joined to what the person does, whose
    // person form exists.
    if (cps.size() >= 3 && (cps[0] == kMan || cps[0] == kWoman) && cps[1] == kJoiner) {
      std::vector<char32_t> neutral = cps;
      neutral[0] = kPerson;
      if (present.contains(neutral)) {
        copies[i] = true;
        continue;
      }
    }
    // Families, kisses and couples of named people: the plain family, kiss
    // and couple with heart stand for them.
    if (emoji[i].subgroup == "family" && cps.size() > 1 && (cps[0] == kMan || cps[0] == kWoman)) copies[i] = true;
  }
  return copies;
}

}  // namespace velmora::tools
