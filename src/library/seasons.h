#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/i18n/translation.h"

namespace velmora {

class ImageDataHolder;
struct ImageData;

// When a seasonal collection is shown at the top of the library.
struct SeasonPeriod {
  enum class Kind {
    Fixed,   // from month/day to month/day every year (it may run over New Year)
    Easter,  // days around Western Easter Sunday (Gregorian computus)
    Dated,   // days around a date of a table, one a year
  };
  Kind kind = Kind::Fixed;
  int fromMonth = 1, fromDay = 1, toMonth = 1, toDay = 1;  // Fixed; toDay 29 in February ends with the month
  int daysBefore = 0, daysAfter = 0;                          // Easter and Dated
  std::vector<LocalDate> dates;                               // Dated: the festival's day in each year
};

// A collection of pictures for a season or a festival. Its pictures come
// from the catalogue through this one table: emoji by their code points,
// and any picture whose ID has one of the keywords as a word.
struct SeasonalCollection {
  std::string name;  // the tab's title; the tab is named by its letters and digits + "Tab"
  SeasonPeriod period;
  std::vector<std::string> emoji;     // code points in hex joined by '-' ("1f384", "1f9d1-200d-1f384")
  std::vector<std::string> keywords;  // lower-case words ("christmas")
};

// Every collection, festivals before seasons.
const std::vector<SeasonalCollection>& SeasonalCollections();

// Western Easter Sunday of a year (Gregorian calendar, anonymous computus).
LocalDate EasterSunday(int year);
bool InPeriod(const SeasonPeriod& period, LocalDate date);
// The collections shown on that day, in table order.
std::vector<const SeasonalCollection*> CollectionsOn(LocalDate date);

// Whether a catalogue ID belongs to the collection: an emoji ID
// ("emoji-<code points>" with or without "-<cells>") of one of its emoji,
// or an ID with one of its keywords as a '-'-separated word.
bool CollectionHolds(const SeasonalCollection& collection, std::string_view id);
// The same for a picture: also a picture that is no emoji whose name has
// one of the keywords as a word ("Father Christmas").
bool CollectionHoldsPicture(const SeasonalCollection& collection, const ImageData& picture);
// The collection's pictures in catalogue order.
std::vector<std::string> CollectionPictures(const ImageDataHolder& catalogue, const SeasonalCollection& collection);

// Fills the catalogue's collections from its pictures, one per table entry.
void AddSeasonalCollections(ImageDataHolder& catalogue);

// The category that lists every collection, whatever the day.
inline constexpr const char* kHolidaysCategory = N_("Holidays");

}  // namespace velmora
