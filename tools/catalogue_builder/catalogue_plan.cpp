#include "tools/catalogue_builder/catalogue_plan.h"

#include <cstdio>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace velmora::tools {
namespace {

// Subgroups of the emoji list grouped into the library's categories.
const std::map<std::string, std::string>& SubgroupCategories() {
  static const std::map<std::string, std::string> table = [] {
    const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
        {"Animals", {"animal-mammal"}},
        {"Birds", {"animal-bird"}},
        {"Sea life & reptiles", {"animal-marine", "animal-amphibian", "animal-reptile"}},
        {"Bugs", {"animal-bug"}},
        {"Plants", {"plant-flower", "plant-other"}},
        {"Fruit & veg", {"food-fruit", "food-vegetable"}},
        {"Food", {"food-prepared", "food-asian", "food-marine"}},
        {"Sweets & drinks", {"food-sweet", "drink", "dishware"}},
        {"Faces",
         {"face-smiling", "face-affection", "face-tongue", "face-hand", "face-neutral-skeptical", "face-sleepy",
          "face-unwell", "face-hat", "face-glasses", "face-concerned", "face-negative", "face-costume", "cat-face",
          "monkey-face"}},
        {"Hearts", {"heart", "emotion"}},
        {"People",
         {"hand-fingers-open", "hand-fingers-partial", "hand-single-finger", "hand-fingers-closed", "hands",
          "hand-prop", "body-parts", "person", "person-gesture", "person-role", "person-fantasy", "person-activity",
          "person-sport", "person-resting", "family", "person-symbol"}},
        {"Places",
         {"place-map", "place-geographic", "place-building", "place-religious", "place-other", "hotel"}},
        {"Travel", {"transport-ground", "transport-water", "transport-air"}},
        {"Sky & weather", {"sky & weather", "time"}},
        {"Sports & games", {"event", "award-medal", "sport", "game", "arts & crafts"}},
        {"Music", {"sound", "music", "musical-instrument"}},
        {"Clothing", {"clothing"}},
        {"Objects",
         {"phone", "computer", "light & video", "book-paper", "money", "mail", "writing", "office", "lock", "tool",
          "science", "medical", "household", "other-object"}},
        {"Symbols",
         {"transport-sign", "warning", "arrow", "religion", "zodiac", "av-symbol", "gender", "math", "punctuation",
          "currency", "other-symbol", "keycap", "alphanum", "geometric"}},
        {"Flags", {"flag", "country-flag", "subdivision-flag"}},
    };
    std::map<std::string, std::string> t;
    for (const auto& [category, subgroups] : groups)
      for (const char* subgroup : subgroups) t[subgroup] = category;
    return t;
  }();
  return table;
}

// FNV-1a, 64 bits: the same on every machine and build.
uint64_t StableHash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

constexpr std::size_t kOpenAtStart = 6;  // the first tiles of a category are never locked

}  // namespace

std::string CategoryOf(const EmojiEntry& emoji) {
  const auto& table = SubgroupCategories();
  const auto it = table.find(emoji.subgroup);
  return it == table.end() ? std::string() : it->second;
}

const std::vector<std::string>& CategoryOrder() {
  static const std::vector<std::string> order = {
      kPopular, kNew,      "Animals",        "Birds",         "Sea life & reptiles", "Bugs",   "Plants",
      "Fruit & veg", "Food", "Sweets & drinks", "Faces",      "Hearts",              "People", "Places",
      "Travel",  "Sky & weather", "Sports & games", "Music", "Clothing",           "Objects", "Symbols",
      "Flags"};
  return order;
}

const std::vector<std::string>& PopularNames() {
  static const std::vector<std::string> names = {
      "fox",           "cat face",         "dog face",        "panda",          "unicorn",
      "lion",          "tiger face",       "koala",           "rabbit face",    "frog",
      "owl",           "penguin",          "parrot",          "flamingo",       "peacock",
      "butterfly",     "lady beetle",      "honeybee",        "turtle",         "tropical fish",
      "dolphin",       "octopus",          "spouting whale",  "sunflower",      "cherry blossom",
      "rose",          "tulip",            "cactus",          "palm tree",      "mushroom",
      "strawberry",    "watermelon",       "cherries",        "pineapple",      "peach",
      "avocado",       "pizza",            "hamburger",       "doughnut",       "shortcake",
      "ice cream",     "cupcake",          "lollipop",        "bubble tea",     "rainbow",
      "sun with face", "first quarter moon face", "snowman without snow", "star",      "rocket",
      "house with garden", "castle",       "carousel horse",  "teddy bear",     "red heart",
      "sparkling heart", "smiling face with heart-eyes", "party popper", "wrapped gift", "guitar",
      "crown",         "gem stone",        "balloon",         "four leaf clover"};
  return names;
}

std::string PictureId(const std::vector<char32_t>& codePoints, int cells) {
  std::string id = "emoji";
  for (const char32_t c : codePoints) {
    if (c == 0xFE0F) continue;
    char hex[16];
    std::snprintf(hex, sizeof hex, "-%x", static_cast<unsigned>(c));
    id += hex;
  }
  return id + "-" + std::to_string(cells);
}

bool LockedById(std::string_view id) { return StableHash(id) % 100 < 24; }

std::string PlanCategories(std::vector<PlannedPicture>& pictures, std::vector<CatalogueCategoryEntry>& categories) {
  std::unordered_map<std::string, std::vector<std::string>> members;
  std::unordered_map<std::string, const PlannedPicture*> byName;
  for (PlannedPicture& p : pictures) {
    p.entry.locked = LockedById(p.entry.id);
    byName.emplace(p.emoji->name, &p);
    if (const std::string category = CategoryOf(*p.emoji); !category.empty()) members[category].push_back(p.entry.id);
    if (p.emoji->versionTenths >= kNewSinceVersion) members[kNew].push_back(p.entry.id);
  }
  for (const std::string& name : PopularNames()) {
    const auto it = byName.find(name);
    if (it == byName.end()) return "the hand-picked picture \"" + name + "\" is not in the emoji list";
    members[kPopular].push_back(it->second->entry.id);
  }

  std::unordered_set<std::string> open(members[kNew].begin(), members[kNew].end());
  categories.clear();
  for (const std::string& name : CategoryOrder()) {
    std::vector<std::string>& ids = members[name];
    if (ids.empty()) continue;
    for (std::size_t i = 0; i < ids.size() && i < kOpenAtStart; ++i) open.insert(ids[i]);
    categories.push_back({name, std::move(ids)});
  }
  for (PlannedPicture& p : pictures)
    if (open.contains(p.entry.id)) p.entry.locked = false;
  return {};
}

}  // namespace velmora::tools
