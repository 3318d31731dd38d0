/*
 * Gives the second emoji style its file names and IDs and decides which emoji take part. An emoji
 * is meant to pass two separate tests, one on its library category and one on its list name; both
 * are exact, case-sensitive lookups in fixed sets.
 */
#include "tools/catalogue_builder/emoji_svg.h"

#include <cstdio>
#include <set>

#include "tools/catalogue_builder/catalogue_plan.h"

namespace velmora::tools {
namespace {
constexpr char32_t kPresentationSelector = 0xFE0F;
}  // namespace

std::string EmojiSvgFileName(const std::vector<char32_t>& codePoints) {
  std::string name;
  for (const char32_t c : codePoints) {
    if (c == kPresentationSelector) continue;
    char hex[12];
    // Pads to at least four digits, so U+0023 becomes "0023", while longer values such as 1F98A
    // keep their five.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
    name += (name.empty() ? "" : "-") + std::string(hex);
  }
  return name + ".svg";
}

std::string EmojiSvgId(const std::vector<char32_t>& codePoints) {
  // Swaps the prefix of the first style's ID, "emoji-1f98a" becoming "emojione-1f98a", so both
  // styles share one spelling of the code points.
  return "emojione-" + PictureId(codePoints).substr(std::string_view("emoji-").size());
}

// A category missing from the set, the empty one included, gives false, so a new or renamed
// category stays out of this style until it is added here.
bool TakesSecondEmojiStyle(const std::string& category) {
  static const std::set<std::string> taken = {
      "Animals",       "Birds",    "Sea life & reptiles", "Bugs",   "Plants",         "Fruit & veg",
      "Food",          "Sweets & drinks", "Landscapes",   "Places", "Vehicles",       "Sky & weather",
      "Holidays",      "Sports & games",  "Music",        "Clothing", "Objects"};
  return taken.contains(category);
}

// Names must be spelled as in the emoji list; one that matches no emoji simply has no effect.
bool LeftOutOfSecondStyle(const std::string& name) {
  // Looked at on contact sheets: cards and gambling, sound-control icons,
  // grey office papers, and copies of another drawing of this style turned
  // or in another paint.
  static const std::set<std::string> leftOut = {
      "love hotel", "slot machine", "joker", "mahjong red dragon", "flower playing cards", "muted speaker",
      "speaker low volume", "speaker medium volume", "speaker high volume", "bell with slash", "level slider",
      "control knobs", "mobile phone with arrow", "keyboard", "magnifying glass tilted right", "newspaper",
      "rolled-up newspaper", "page with curl", "card index", "yen banknote", "euro banknote", "pound banknote",
      "money with wings", "credit card", "e-mail", "incoming envelope", "envelope with arrow", "outbox tray",
      "inbox tray", "closed mailbox with lowered flag", "open mailbox with raised flag",
      "open mailbox with lowered flag", "oncoming bus", "oncoming police car", "oncoming taxi",
      "oncoming automobile", "hourglass not done", "airplane departure", "airplane arrival"};
  return leftOut.contains(name);
}

}  // namespace velmora::tools
