/*
 * Sorts the catalogue's pictures into the library's categories and decides which of them start
 * locked. PlanCategories drives it all: it takes a lock for each picture from a hash of its id,
 * gathers ids per category through CategoryOf, adds the newest and the hand-picked ones, then
 * lists the categories in display order and reopens the pictures that must not be locked. The
 * tables and the hash depend on nothing but this code, so the same pictures in the same order give
 * the same plan. Categories are joined to the tables by exact name, so a renamed category has to
 * change in every table that mentions it.
 */
#include "tools/catalogue_builder/catalogue_plan.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace velmora::tools {
namespace {

// Subgroups of the emoji list grouped into the library's categories.
const std::map<std::string, std::string>& SubgroupCategories() {
  // Built once, on the first call, and shared by later calls as a constant.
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
        {"Hearts", {"heart"}},
        // People by what they do first; hands and the body's outer parts last.
        {"People",
         {"person", "person-role", "person-fantasy", "person-activity", "person-sport", "person-resting", "family",
          "person-symbol", "person-gesture", "hand-fingers-open", "hand-fingers-partial", "hand-single-finger",
          "hand-fingers-closed", "hands", "hand-prop", "body-parts"}},
        {"Landscapes", {"place-geographic"}},
        {"Places", {"place-map", "place-building", "place-religious", "place-other", "hotel"}},
        {"Vehicles", {"transport-ground", "transport-water", "transport-air"}},
        {"Sky & weather", {"sky & weather"}},
        {"Holidays", {"event"}},
        {"Sports & games", {"award-medal", "sport", "game", "arts & crafts"}},
        {"Music", {"sound", "music", "musical-instrument"}},
        {"Clothing", {"clothing"}},
        {"Objects",
         {"time", "phone", "computer", "light & video", "book-paper", "money", "mail", "writing", "office", "lock",
          "tool", "science", "medical", "household", "other-object"}},
        {"Symbols",
         {"emotion", "transport-sign", "warning", "arrow", "religion", "zodiac", "av-symbol", "gender", "math",
          "punctuation", "currency", "other-symbol", "keycap", "alphanum", "geometric"}},
        {"Flags", {"flag", "country-flag", "subdivision-flag"}},
    };
    // Turned round for lookup by subgroup. A subgroup listed under two categories would end up in
    // the later one, because the assignment overwrites.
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
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // give different hashes on different platforms. The multiplication below wraps modulo 2^64, as
    // unsigned arithmetic does.
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

constexpr std::size_t kOpenAtStart = 6;  // the first tiles of a category are never locked

// Emoji whose subgroup is not where a player would look for them.
const std::map<std::string, std::string>& NameCategories() {
  // Keys must equal the emoji's name byte for byte, capitals and accents included. A key that
  // matches no emoji raises no error: the emoji just stays in its subgroup's category.
  static const std::map<std::string, std::string> table = {
      {"sauropod", "Dinosaurs"},          {"T-Rex", "Dinosaurs"},           {"mammoth", "Dinosaurs"},
      {"dragon", "Fantasy"},              {"dragon face", "Fantasy"},       {"unicorn", "Fantasy"},
      {"night with stars", "Landscapes"}, {"sunrise over mountains", "Landscapes"},
      {"sunrise", "Landscapes"},          {"sunset", "Landscapes"},         {"cityscape", "Landscapes"},
      {"cityscape at dusk", "Landscapes"}, {"foggy", "Landscapes"},         {"bridge at night", "Landscapes"},
      {"milky way", "Landscapes"},        {"rainbow", "Sky & weather"},     {"Santa Claus", "Holidays"},
      {"snowman", "Holidays"},            {"snowman without snow", "Holidays"}, {"ghost", "Holidays"},
      {"birthday cake", "Holidays"},      {"menorah", "Holidays"},          {"diya lamp", "Holidays"},
      {"love letter", "Holidays"},        {"heart with ribbon", "Holidays"}, {"piñata", "Holidays"},
      {"bouquet", "Holidays"},            {"egg", "Holidays"},              {"hatching chick", "Holidays"},
      {"mirror ball", "Holidays"},        {"nesting dolls", "Holidays"},    {"reminder ribbon", "Symbols"},
      {"anatomical heart", "Objects"},    {"lungs", "Objects"},             {"brain", "Objects"},
      {"tooth", "Objects"},               {"bone", "Objects"},              {"mechanical arm", "Objects"},
      {"mechanical leg", "Objects"},      {"kiss mark", "Hearts"},          {"fire", "Sky & weather"},
  };
  return table;
}

}  // namespace

// The name table is asked first, so it overrides the subgroup: "unicorn" goes to Fantasy whatever
// its subgroup says. An unlisted subgroup gives an empty string, which PlanCategories takes as no
// category of its own.
std::string CategoryOf(const EmojiEntry& emoji) {
  if (const auto named = NameCategories().find(emoji.name); named != NameCategories().end()) return named->second;
  const auto& table = SubgroupCategories();
  const auto it = table.find(emoji.subgroup);
  return it == table.end() ? std::string() : it->second;
}

// The order in which PlanCategories emits categories, and also the full set it can emit: pictures
// gathered under a name absent from here appear in no category under that name.
const std::vector<std::string>& CategoryOrder() {
  static const std::vector<std::string> order = {
      kPopular,   kNew,       "Holidays", "Animals", "Birds",    "Sea life & reptiles", "Bugs",
      "Dinosaurs", "Plants",  "Fruit & veg", "Food", "Sweets & drinks", "Landscapes",   "Places",
      "Vehicles", "Sky & weather", "Fantasy", "Faces", "Hearts",         "People",       "Sports & games",
      "Music",    "Clothing", "Objects", "Symbols",    "Flags"};
  return order;
}

// The order here is the order within the popular category. Each name must have a picture or at
// least stand in the emoji list, otherwise PlanCategories stops with an error, so a misspelt name
// is noticed.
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

// Unlike the emoji names above, an id with no picture is skipped without an error.
const std::vector<std::string>& PopularClipArt() {
  static const std::vector<std::string> ids = {
      "clip-acquila-architetto-franc-02", "clip-gallo-di-profilo-archite-01", "clip-gufo-civetta-architetto-01",
      "clip-emperor-penguin-ralf-ste-01", "clip-quattro-farfalle-archite-01", "clip-coccinella-architetto-fr-01",
      "clip-caterpillar-david-wislon-01", "clip-bee1-mimooh-01", "clip-dolphin-01",
      "clip-orca-matthew-gates-r", "clip-paesaggio-marino-archite-01", "clip-seahorse",
      "clip-dinosauro-architetto-fra-01", "clip-tiger-graig-ryan-smith-01", "clip-cavallo-architetto-franc-05",
      "clip-happy-monkey-benji-park-01", "clip-pecora-architetto-france-01", "clip-sleeping-bear-under-sta-02",
      "clip-gatto-cat-architetto-fra-02", "clip-red-eye-frog-mirko-maisc-01", "clip-turtle-jurgen-gaeremyn-01",
      "clip-strawberry-01", "clip-pesca-architetto-frances-01", "clip-bananas-nicu-buculei-01",
      "clip-grapes-01", "clip-watermelon-james-kilfige-01", "clip-pie-cherry",
      "clip-birthday-cake", "clip-torta-architetto-frances-01", "clip-gelato-all-39-italiana-a-01",
      "clip-cone-alt1", "clip-teiera-tazza-architetto-01", "clip-pizza-cheese",
      "clip-chicken-burger", "clip-pancakes-ganson", "clip-sun-flower-ganson",
      "clip-tulips-ganson", "clip-sakura-dave-pena-01", "clip-fall-coloured-tree-geral-01",
      "clip-cacuts-01", "clip-mushroom", "clip-christmas-tree-01",
      "clip-mazzo-di-fiori-architett-01", "clip-casa-dei-sogni-architett-01", "clip-ch-teau-fort-01",
      "clip-lighthouse-matthew-gates", "clip-home5", "clip-big-house-01",
      "clip-beach-trip-ganson", "clip-fire-engine-romus-01", "clip-pallone-aerestatico-arch-01",
      "clip-boat-jarno-vasamaa1", "clip-sailing-kids", "clip-trattore-architetto-fran-01",
      "clip-rocket", "clip-easter-jorkon-01", "clip-jingle-bells-01"};
  return ids;
}

std::string PictureId(const std::vector<char32_t>& codePoints) {
  std::string id = "emoji";
  for (const char32_t c : codePoints) {
    // U+FE0F only asks for the colour form of the character before it, so it is left out of the
    // id: 2764 FE0F becomes "emoji-2764", the same as 2764 alone.
    if (c == 0xFE0F) continue;
    char hex[16];
    std::snprintf(hex, sizeof hex, "-%x", static_cast<unsigned>(c));
    id += hex;
  }
  return id;
}

// The remainder runs from 0 to 99, so about 24 in 100 ids are locked: 23 locks, 24 does not. A
// change to the hash, the limit or the form of the ids changes which pictures are locked.
bool LockedById(std::string_view id) { return StableHash(id) % 100 < 24; }

// A category set on the picture itself wins over the one derived from its emoji; with neither, the
// result is empty.
std::string CategoryOf(const PlannedPicture& picture) {
  if (!picture.category.empty()) return picture.category;
  return picture.emoji ? CategoryOf(*picture.emoji) : std::string();
}

// Returns an empty string on success, otherwise a message. On failure categories is left as it
// was, but the locked flags have already been rewritten from the hash.
std::string PlanCategories(std::vector<PlannedPicture>& pictures, std::vector<CatalogueCategoryEntry>& categories,
                           const std::vector<EmojiEntry>* emojiList) {
  std::unordered_map<std::string, std::vector<std::string>> members;
  std::unordered_map<std::string, const PlannedPicture*> byName;
  std::unordered_set<std::string> ids;
  for (PlannedPicture& p : pictures) {
    p.entry.locked = LockedById(p.entry.id);
    ids.insert(p.entry.id);
    // The pointers stay valid because the vector is not resized here. For a repeated name the
    // first picture is kept.
    if (p.emoji) byName.emplace(p.emoji->name, &p);
    // Ids are added in the order of pictures, which therefore also decides which ones come first
    // in a category and stay open.
    if (const std::string category = CategoryOf(p); !category.empty()) members[category].push_back(p.entry.id);
  }

  std::vector<const PlannedPicture*> newest;
  for (const PlannedPicture& p : pictures) newest.push_back(&p);
  // Stable, so pictures with an equal added value keep their input order and the choice of the
  // newest is repeatable.
  std::stable_sort(newest.begin(), newest.end(),
                   [](const PlannedPicture* a, const PlannedPicture* b) { return a->entry.added > b->entry.added; });
  for (std::size_t i = 0; i < newest.size() && i < kNewCount; ++i) members[kNew].push_back(newest[i]->entry.id);

  std::vector<std::string> emoji, clipArt;
  for (const std::string& name : PopularNames()) {
    const auto it = byName.find(name);
    if (it != byName.end()) {
      emoji.push_back(it->second->entry.id);
      continue;
    }
    // A picked emoji may have been left out of the catalogue, which is fine as long as the list
    // knows it. Without a list, any picked name lacking a picture is an error.
    const bool listed = emojiList && std::any_of(emojiList->begin(), emojiList->end(),
                                                 [&](const EmojiEntry& e) { return e.name == name; });
    if (!listed) return "the hand-picked picture \"" + name + "\" is not in the emoji list";
  }
  for (const std::string& id : PopularClipArt())
    if (ids.contains(id)) clipArt.push_back(id);
  // Emoji and clip art alternate until the shorter list runs out: with two emoji and three clip
  // arts the order is e0, c0, e1, c1, c2. The open tiles at the front thus show both kinds.
  for (std::size_t i = 0; i < std::max(emoji.size(), clipArt.size()); ++i) {
    if (i < emoji.size()) members[kPopular].push_back(emoji[i]);
    if (i < clipArt.size()) members[kPopular].push_back(clipArt[i]);
  }

  // All the newest pictures are open, not just the first few. The ids are copied here, before the
  // loop below moves the lists away.
  std::unordered_set<std::string> open(members[kNew].begin(), members[kNew].end());
  categories.clear();
  for (const std::string& name : CategoryOrder()) {
    std::vector<std::string>& list = members[name];
    if (list.empty()) continue;
    for (std::size_t i = 0; i < list.size() && i < kOpenAtStart; ++i) open.insert(list[i]);
    categories.push_back({name, std::move(list)});
  }
  // The lock belongs to the picture, not to its place in a category, so one opened through the
  // popular category is open in its own as well. In a category of ten, the first six open and the
  // other four keep their hashed lock unless another category opens them. This step only unlocks.
  for (PlannedPicture& p : pictures)
    if (open.contains(p.entry.id)) p.entry.locked = false;
  return {};
}

}  // namespace velmora::tools
