/*
 * Decides which seasonal collections a day shows and which pictures each one holds, all from one
 * table built on first use. InPeriod tests a date against a collection's period, while
 * CollectionHolds and CollectionHoldsPicture match a picture by its emoji code points or by whole
 * words. AddSeasonalCollections writes the result into the catalogue for every collection,
 * whatever the date.
 */
#include "library/seasons.h"

#include <algorithm>
#include <cctype>

#include "library/image_data_holder.h"
#include "platform/core/i18n/translation.h"

namespace velmora {
namespace {

using Kind = SeasonPeriod::Kind;

// Both ends belong to the period. A start later in the year than the end means that it runs over
// New Year.
SeasonPeriod Fixed(int fromMonth, int fromDay, int toMonth, int toDay) {
  SeasonPeriod p;
  p.kind = Kind::Fixed;
  p.fromMonth = fromMonth;
  p.fromDay = fromDay;
  p.toMonth = toMonth;
  p.toDay = toDay;
  return p;
}

// Counts days on both sides of the Sunday, which belongs to the period itself: 14 before and 1
// after make 16 days.
SeasonPeriod AroundEaster(int before, int after) {
  SeasonPeriod p;
  p.kind = Kind::Easter;
  p.daysBefore = before;
  p.daysAfter = after;
  return p;
}

SeasonPeriod AroundDates(int before, int after, std::vector<LocalDate> dates) {
  SeasonPeriod p;
  p.kind = Kind::Dated;
  p.daysBefore = before;
  p.daysAfter = after;
  p.dates = std::move(dates);
  return p;
}

std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::string word;
  // The loop has no condition of its own because the closing zero must still pass through the
  // body: it ends the last word just as a space does. Doubled spaces give no empty words.
  for (const char* c = text;; ++c) {
    if (*c == ' ' || *c == '\0') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*c == '\0') break;
    } else {
      word += *c;
    }
  }
  return words;
}

std::vector<SeasonalCollection> MakeTable() {
  std::vector<SeasonalCollection> t;
  // The pieces of a long literal are joined with nothing between them, so each piece but the last
  // must end in a space. Without it two code points would fuse into one word that matches neither.
  auto add = [&](const char* name, SeasonPeriod period, const char* emoji, const char* keywords) {
    t.push_back({name, std::move(period), Words(emoji), Words(keywords)});
  };
  // Festivals first: they are the shorter and the more pressing.
  add(N_("Christmas"), Fixed(12, 1, 12, 26),
      "1f384 1f385 1f936 1f9d1-200d-1f384 1f98c 26c4 2603 1f381 1f514 1f56f 2b50 1f31f 1f36a 1f9e6 1f380 2744 1f95b "
      "1f6f7",
      "christmas xmas santa reindeer snowman nativity mistletoe holly ornament gingerbread");
  // Starts the day after Christmas ends, so the two never show together, and runs over the turn of
  // the year.
  add(N_("New Year"), Fixed(12, 27, 1, 7),
      "1f386 1f387 1f389 1f38a 1f942 1f37e 1f55b 23f0 1f388 2728 1f973 1f3a9 1faa9 1f4c5 1f5d3 231b 1f340",
      "newyear new-year fireworks champagne countdown balloon balloons");
  // The new moon that begins the year (China's time), through the Lantern
  // Festival on its fifteenth day.
  add(N_("Lunar New Year"),
      AroundDates(7, 15,
                  {{2026, 2, 17}, {2027, 2, 6}, {2028, 1, 26}, {2029, 2, 13}, {2030, 2, 3}, {2031, 1, 23},
                   {2032, 2, 11}, {2033, 1, 31}, {2034, 2, 19}, {2035, 2, 8}, {2036, 1, 28}, {2037, 2, 15}}),
      "1f9e7 1f3ee 1f409 1f432 1f9e8 1f95f 1f34a 1f35c 1f405 1f407 1f40d 1f40e 1f410 1f412 1f413 1f415 1f416 1f400 "
      "1f402 1f250 1f004 1f962 1f375",
      "lunar lantern dragon");
  add(N_("Valentine's"), Fixed(2, 1, 2, 14),
      "2764 1f498 1f49d 1f496 1f497 1f493 1f49e 1f495 1f48c 1f339 1f490 1f36b 1f48b 1f48d 1f60d 1f970 1f618 1f491 "
      "1f9f8 1f353",
      "valentine valentines heart hearts cupid love");
  // From two weeks before Easter Sunday to Easter Monday.
  add(N_("Easter"), AroundEaster(14, 1),
      "1f423 1f424 1f425 1f407 1f430 1f95a 1f9fa 1f337 1f33c 1f411 1f36b 1f338 1f413 1f98b 1f414 1faba",
      "easter bunny");
  add(N_("Halloween"), Fixed(10, 15, 10, 31),
      "1f383 1f47b 1f480 2620 1f987 1f577 1f578 1f9d9 1f9db 1f9df 1f36c 1f36d 1f315 1f408-200d-2b1b 1faa6 1f52e 1f47d "
      "1f9f9 1f989 1f9cc 1f56f 1f316",
      "halloween pumpkin jack-o-lantern ghost witch skeleton bat owl toadstool");
  // The first candle is lit on the evening of the date; the eighth night
  // is a week later.
  add(N_("Hanukkah"),
      AroundDates(3, 8,
                  {{2026, 12, 4}, {2027, 12, 24}, {2028, 12, 12}, {2029, 12, 1}, {2030, 12, 20}, {2031, 12, 9},
                   {2032, 11, 27}, {2033, 12, 16}, {2034, 12, 6}, {2035, 12, 25}, {2036, 12, 13}, {2037, 12, 2}}),
      "1f54e 2721 1f56f 1f369 1f954 1fa99 1f381 1fad2 1f36b 1f31f 2b50 2728 1f95e 1f9c0 1f499 1f4dc 1f54d 1f95b 1fa94",
      "hanukkah chanukah menorah dreidel");
  // Lakshmi Puja: the evening of the new moon with the sun in sidereal
  // Libra (India's time); the five days of lights run from two days before
  // to two days after.
  add(N_("Diwali"),
      AroundDates(4, 2,
                  {{2026, 11, 8}, {2027, 10, 29}, {2028, 10, 17}, {2029, 11, 5}, {2030, 10, 26}, {2031, 11, 14},
                   {2032, 11, 2}, {2033, 10, 22}, {2034, 11, 10}, {2035, 10, 30}, {2036, 10, 18}, {2037, 11, 6}}),
      "1fa94 1f386 1f387 2728 1fab7 1f33c 1f33a 1f56f 1f36c 1f9e8 1f418 1f381 1f31f 1f6d5 1f96d 1f549 1f3f5 1f490",
      "diwali diya rangoli");
  // The seasons of the northern hemisphere, by whole months.
  add(N_("Winter"), Fixed(12, 1, 2, 29),
      "2744 2603 26c4 1f328 26f7 1f3c2 26f8 1f6f7 1f9e3 1f9e4 1f9e5 1f3d4 1f427 1f976 2615 1f3d2 1f94c 1fad6 "
      "1f43b-200d-2744",
      "winter snow snowflake ski skating");
  // Winter's end on 29 February also covers 28 February in a common year, and spring takes over on
  // 1 March. The four seasons thus meet without a gap or an overlap.
  add(N_("Spring"), Fixed(3, 1, 5, 31),
      "1f338 1f337 1f331 1f33c 1f98b 1f41d 1f41e 1f308 2614 1f326 1fab4 1f41b 1f33f 1f340 1f423 1fabb 1f33a 1f426 1fa81",
      "spring blossom tulip daffodil");
  add(N_("Summer"), Fixed(6, 1, 8, 31),
      "2600 1f60e 1f3d6 1f30a 1f349 1f366 1f367 1f3c4 1f3ca 1fa74 1f459 1f576 1f334 1f41a 1f980 26f1 1f379 1f34d 1f33b "
      "1f3d5 1f6a4 1fa71",
      "summer beach sun sunflower");
  // Collections may share an emoji: 1f383 is listed here and under Halloween, and its picture is
  // then held by both.
  add(N_("Autumn"), Fixed(9, 1, 11, 30),
      "1f341 1f342 1f344 1f330 1f383 1f34e 1f350 1f967 1f983 1f994 1f43f 1f33e 1f347 1f33d 2602 1f32c 1f360 1f98a",
      "autumn fall leaf leaves acorn harvest thanksgiving");
  return t;
}

// The year is ignored, and the day counts only within the same month: 5 January is not on or after
// 27 December.
bool OnOrAfter(LocalDate date, int month, int day) { return date.month > month || (date.month == month && date.day >= day); }
bool OnOrBefore(LocalDate date, int month, int day) { return date.month < month || (date.month == month && date.day <= day); }

bool NearAnchor(LocalDate date, LocalDate anchor, const SeasonPeriod& p) {
  // Day numbers make the distance right across months and years. For the anchor 17 February 2026
  // with 7 days before and 15 after, the period runs from 10 February to 4 March.
  const int64_t offset = date.DayNumber() - anchor.DayNumber();
  return offset >= -p.daysBefore && offset <= p.daysAfter;
}

// The ID's emoji code points ("1f9d1-200d-1f384"), without a trailing grid
// size ("-32": two or three decimal digits, never a code point, which the
// IDs write with four digits or more); empty for a picture of another kind.
std::string_view EmojiCodePoints(std::string_view id) {
  constexpr std::string_view kPrefix = "emoji-";
  if (id.substr(0, kPrefix.size()) != kPrefix) return {};
  std::string_view rest = id.substr(kPrefix.size());
  // Only the last part can be a grid size: "emoji-2603-32" gives "2603", while
  // "emoji-1f9d1-200d-1f384" ends in five characters and stays whole. The result is a view into id
  // and must not outlive its characters.
  const std::size_t dash = rest.rfind('-');
  if (dash != std::string_view::npos) {
    const std::string_view last = rest.substr(dash + 1);
    if ((last.size() == 2 || last.size() == 3) &&
        std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; }))
      rest = rest.substr(0, dash);
  }
  return rest;
}

bool HasWord(std::string_view id, std::string_view keyword) {
  // A keyword may itself hold dashes ("jack-o-lantern"): it matches whole
  // dash-separated words.
  for (std::size_t at = id.find(keyword); at != std::string_view::npos; at = id.find(keyword, at + 1)) {
    // The test for position 0 comes first, so the character before the start of the ID is never
    // read. The end is guarded the same way below. A hit inside a longer word does not stop the
    // search: "sun" in "sunflower-sun" fails at 0 and matches at 10.
    const bool starts = at == 0 || id[at - 1] == '-' || id[at - 1] == '_';
    const std::size_t end = at + keyword.size();
    const bool ends = end == id.size() || id[end] == '-' || id[end] == '_';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

const std::vector<SeasonalCollection>& SeasonalCollections() {
  // Built on the first call and kept for the whole run, so pointers to its entries stay valid.
  static const std::vector<SeasonalCollection> table = MakeTable();
  return table;
}

LocalDate EasterSunday(int year) {
  // The divisions here drop their remainders on purpose. For 2026: a is 12, b is 20 and c is 26,
  // which give d 5, e 0, f 1 and g 6.
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  // Days from 21 March to the Easter full moon: 252 % 30 is 12 for 2026, so 2 April.
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  // Leads on to the Sunday after that full moon: 30 % 7 is 2 for 2026.
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  // With m at 0, the sum for 2026 is 128: 128 / 31 is month 4, and the remainder 4 plus 1 is day
  // 5, so 5 April.
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return {year, month, day};
}

bool InPeriod(const SeasonPeriod& p, LocalDate date) {
  switch (p.kind) {
    case Kind::Fixed: {
      const bool wraps = p.fromMonth > p.toMonth || (p.fromMonth == p.toMonth && p.fromDay > p.toDay);
      const bool afterStart = OnOrAfter(date, p.fromMonth, p.fromDay);
      const bool beforeEnd = OnOrBefore(date, p.toMonth, p.toDay);
      // A period over New Year needs only one of the two tests. For 27 December to 7 January, 3
      // January passes by the end test and 15 June passes neither. Within one year both must hold.
      return wraps ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
    }
    case Kind::Easter:
      // A period around Easter never reaches into another year's.
      return NearAnchor(date, EasterSunday(date.year), p);
    case Kind::Dated:
      // Every date is tried, not just the one of the same year, as a period may reach into the
      // next: 24 December 2027 plus 8 days takes in 1 January 2028. Past the last date and its
      // days after, nothing matches, so the table must be extended to go on.
      return std::any_of(p.dates.begin(), p.dates.end(),
                         [&](const LocalDate& anchor) { return NearAnchor(date, anchor, p); });
  }
  return false;
}

std::vector<const SeasonalCollection*> CollectionsOn(LocalDate date) {
  // Several may show at once: 10 December 2026 gives Christmas, Hanukkah and Winter. The pointers
  // lead into the static table, so the caller does not own them.
  std::vector<const SeasonalCollection*> shown;
  for (const SeasonalCollection& collection : SeasonalCollections())
    if (InPeriod(collection.period, date)) shown.push_back(&collection);
  return shown;
}

bool CollectionHolds(const SeasonalCollection& collection, std::string_view id) {
  // The whole sequence must equal an entry: "1f9d1-200d-1f384" is not found through "1f384" alone.
  const std::string_view codePoints = EmojiCodePoints(id);
  if (!codePoints.empty() &&
      std::find(collection.emoji.begin(), collection.emoji.end(), codePoints) != collection.emoji.end())
    return true;
  if (!codePoints.empty()) return false;  // an emoji's code points are no words
  return std::any_of(collection.keywords.begin(), collection.keywords.end(),
                     [&](const std::string& keyword) { return HasWord(id, keyword); });
}

bool CollectionHoldsPicture(const SeasonalCollection& collection, const ImageData& picture) {
  if (CollectionHolds(collection, picture.ID)) return true;
  // An emoji picture is judged by its code points only, so a keyword in its name does not bring it
  // in.
  if (!EmojiCodePoints(picture.ID).empty()) return false;
  // The name as a word list like an ID's: lower case, words joined by '-'.
  std::string words;
  // "Father Christmas" becomes "father-christmas", where HasWord finds "christmas". The cast to
  // unsigned char is needed because isalnum and tolower are undefined for negative values.
  for (const char c : picture.name)
    words += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '-';
  return std::any_of(collection.keywords.begin(), collection.keywords.end(),
                     [&](const std::string& keyword) { return HasWord(words, keyword); });
}

std::vector<std::string> CollectionPictures(const ImageDataHolder& catalogue, const SeasonalCollection& collection) {
  std::vector<std::string> ids;
  // Empty records are skipped, and the IDs are copied, so the list does not depend on the records
  // afterwards.
  for (const ImageDataPtr& record : catalogue.imageDatas)
    if (record && CollectionHoldsPicture(collection, *record)) ids.push_back(record->ID);
  return ids;
}

}  // namespace velmora

namespace velmora {

void AddSeasonalCollections(ImageDataHolder& catalogue) {
  // Cleared first, so a second call replaces the collections instead of doubling them. The
  // pictures must already be in the catalogue. A collection without any picture still gets its
  // entry, which keeps the entries in step with the table.
  catalogue.collections.clear();
  for (const SeasonalCollection& collection : SeasonalCollections())
    catalogue.collections.push_back({collection.name, CollectionPictures(catalogue, collection)});
}

}  // namespace velmora
