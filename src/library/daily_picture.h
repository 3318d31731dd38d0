#pragma once

#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace velmora {

class ImageDataHolder;

// The picture of the day, chosen from the date alone, so every device with
// the same catalogue shows the same picture on the same day.
//
// The pool: catalogue pictures that are not locked in the catalogue, of
// 32 to 48 cells a side and 5 to 28 colours, from the subject categories
// (every category but Popular, New, Flags, Symbols and Holidays), each
// picture once, in the first such category by name that lists it. Each category's
// pictures are put in a fixed order by a hash of their ID and spread
// evenly over the cycle, so the days run through the subjects.
// Day d (days since 2025-01-01) shows entry d mod N of that order: no
// picture comes twice within N days.
namespace DailyPicture {

inline constexpr int kMinCells = 32;
inline constexpr int kMaxCells = 48;
inline constexpr int kMinColours = 5;
inline constexpr int kMaxColours = 28;
inline constexpr LocalDate kEpoch{2025, 1, 1};
// How many days the calendar card looks back, today included.
inline constexpr int kCalendarDays = 30;

// Built from the catalogue as loaded, before the player's unlocks change
// any record's lock.
std::vector<std::string> BuildPool(const ImageDataHolder& catalogue);
// The pool's picture for the date; empty for an empty pool.
std::string For(const std::vector<std::string>& pool, LocalDate date);

}  // namespace DailyPicture
}  // namespace velmora
