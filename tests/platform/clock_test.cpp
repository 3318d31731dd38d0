// The calendar arithmetic of the clock, and a set clock whose day turns at
// midnight of the time it is given.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/clock.h"

namespace velmora {
namespace {

// One date in its three forms. Day numbers count from 1970-01-01, which is 0, and are negative
// before it.
struct DayCase {
  const char* text;
  int64_t dayNumber;
  int weekday;  // 0 Sunday
};

class CalendarDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(CalendarDayTest, ADateMapsToItsDayNumberAndWeekdayAndBack) {
  const DayCase& c = GetParam();
  const std::optional<LocalDate> date = LocalDate::Parse(c.text);
  ASSERT_TRUE(date) << c.text;
  EXPECT_EQ(date->DayNumber(), c.dayNumber);
  EXPECT_EQ(date->Weekday(), c.weekday);
  // The way back starts from the table's number and not from the parsed date's, so errors in the
  // two directions cannot cancel out.
  EXPECT_EQ(LocalDate::FromDayNumber(c.dayNumber), *date);
  EXPECT_EQ(date->ToString(), c.text);
}

// The weekday is (day number + 4) modulo 7, as day 0 was a Thursday: 11016 + 4 = 11020 leaves 2, a
// Tuesday. Before 1970 the remainder must be floored: -25508 + 4 = -25504 leaves -3 in C++, which
// has to become 4. The first of March in 1900 and 2100 follows a February without a leap day,
// while 2000 has one.
INSTANTIATE_TEST_SUITE_P(Days, CalendarDayTest,
                         ::testing::Values(DayCase{"1970-01-01", 0, 4}, DayCase{"1969-12-31", -1, 3},
                                           DayCase{"2000-02-29", 11016, 2}, DayCase{"2024-02-29", 19782, 4},
                                           DayCase{"2024-12-31", 20088, 2}, DayCase{"2025-01-01", 20089, 3},
                                           DayCase{"2027-12-24", 21176, 5}, DayCase{"2100-03-01", 47541, 1},
                                           DayCase{"1900-03-01", -25508, 4}));

TEST(CalendarTest, EveryDayOfFourHundredYearsFollowsTheOneBefore) {
  LocalDate previous = *LocalDate::Parse("1999-12-31");
  const int64_t first = previous.DayNumber() + 1;
  // 146097 is 400 * 365 + 97 leap days, one full cycle of the Gregorian calendar. The walk starts
  // at 2000-01-01, and the ASSERTs end it at the first bad day instead of reporting every later
  // one too.
  for (int64_t n = first; n < first + 146097; ++n) {
    const LocalDate day = LocalDate::FromDayNumber(n);
    ASSERT_EQ(day.DayNumber(), n);
    ASSERT_GT(day, previous);
    ASSERT_TRUE(LocalDate::Parse(day.ToString())) << day.ToString();
    previous = day;
  }
  EXPECT_EQ(previous, (LocalDate{2399, 12, 31})) << "146097 days are 400 years";
}

TEST(CalendarTest, OnlyRealDatesInTheirOneFormParse) {
  // Besides impossible dates, these are texts a lenient number reader would let through: a sign in
  // the year, a missing leading zero, a trailing blank or letter.
  for (const char* bad : {"2023-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-05",
                          "27-01-05", "2027/01/05", "2027-01-05 ", "", "2027-01-0x", "+027-01-05"})
    EXPECT_FALSE(LocalDate::Parse(bad)) << bad;
  EXPECT_TRUE(LocalDate::Parse("2028-02-29"));
  EXPECT_TRUE(LocalDate::Parse("2000-02-29"));
}

TEST(CalendarTest, TheShortLabelNamesTheWeekdayDayAndMonth) {
  EXPECT_EQ(LocalDate::Parse("2027-12-24")->ShortLabel(), "Fri 24 Dec");
  EXPECT_EQ(LocalDate::Parse("2028-02-29")->ShortLabel(), "Tue 29 Feb");
}

// Seconds may be left out: T06:05 gives 21900. 23:59:30 is 82800 + 3540 + 30 = 86370.
TEST(DateOptionTest, ADayTakesNoonAndATimeIsTakenToTheSecond) {
  const auto noon = ParseDateAndTime("2027-12-24");
  ASSERT_TRUE(noon);
  EXPECT_EQ(noon->date, (LocalDate{2027, 12, 24}));
  EXPECT_DOUBLE_EQ(noon->secondsIntoDay, 12 * 3600.0);
  const auto late = ParseDateAndTime("2027-12-31T23:59:30");
  ASSERT_TRUE(late);
  EXPECT_DOUBLE_EQ(late->secondsIntoDay, 86370.0);
  EXPECT_DOUBLE_EQ(ParseDateAndTime("2027-12-31T06:05")->secondsIntoDay, 6 * 3600.0 + 300.0);
  // 24:00 is refused, not read as the next midnight, so a time of day stays below 86400 seconds.
  for (const char* bad : {"2027-12-24T24:00", "2027-12-24T12:60", "2027-12-24T1:00", "2027-12-24 12:00",
                          "2027-12-24T12:00:5", "2027-12-32", "tomorrow"})
    EXPECT_FALSE(ParseDateAndTime(bad)) << bad;
}

TEST(SetClockTest, TheDayTurnsAtMidnightOfTheTimeGiven) {
  double elapsed = 0.0;
  // The clock reads `elapsed` through the reference, so assigning to it moves the time. Starting
  // at 86370 leaves 86400 - 86370 = 30 seconds of the day.
  SetClock clock(LocalDate{2027, 12, 31}, 86370.0, [&] { return elapsed; });
  EXPECT_EQ(clock.Today(), (LocalDate{2027, 12, 31}));
  EXPECT_DOUBLE_EQ(clock.SecondsToMidnight(), 30.0);
  elapsed = 29.9;
  EXPECT_EQ(clock.Today(), (LocalDate{2027, 12, 31}));
  // Midnight itself already belongs to the new day, so the time left is a whole day and not zero.
  elapsed = 30.0;
  EXPECT_EQ(clock.Today(), (LocalDate{2028, 1, 1})) << "a new day, a new year";
  EXPECT_DOUBLE_EQ(clock.SecondsToMidnight(), 86400.0);
  // Fifty-nine days after 1 January 2028: 31 lead to 1 February and 28 more to the 29th.
  elapsed = 30.0 + 86400.0 * 59;
  EXPECT_EQ(clock.Today(), (LocalDate{2028, 2, 29})) << "through a leap day";
  // Set counts from the present value of `elapsed`. Counting from zero would add the 59 days
  // already passed to the new date.
  clock.Set(LocalDate{2030, 6, 1}, 0.0);
  EXPECT_EQ(clock.Today(), (LocalDate{2030, 6, 1}));
  elapsed += 86400.0;
  EXPECT_EQ(clock.Today(), (LocalDate{2030, 6, 2})) << "set, then running on";
}

TEST(SystemClockTest, AShiftMovesTheDayByWholeDaysAndMidnightStaysAhead) {
  // This is read before the shifted clock, so a midnight in between can only make the second date
  // one day later: 40 or 41 days on, never 39.
  const LocalDate today = SystemClock::SystemToday();
  // Around a real midnight the two reads may straddle it.
  const LocalDate shifted = SystemClock(40).Today();
  EXPECT_TRUE(shifted == today.AddDays(40) || shifted == today.AddDays(41)) << shifted.ToString();
  const double toMidnight = SystemClock().SecondsToMidnight();
  EXPECT_GT(toMidnight, 0.0);
  // The bound is 25 hours because a day on which summer time ends is an hour longer.
  EXPECT_LE(toMidnight, 25 * 3600.0);
}

TEST(ClockServiceTest, ARunWithoutAClockGetsTheSystemsAndKeepsIt) {
  ServiceRegistry services;
  Clock& first = ClockIn(services);
  // Equal addresses show that the first call stored the clock it made in the registry.
  EXPECT_EQ(&ClockIn(services), &first);
  auto set = std::make_shared<SetClock>(LocalDate{2027, 3, 10}, 0.0, nullptr);
  services.Provide<Clock>(set);
  EXPECT_EQ(ClockIn(services).Today(), (LocalDate{2027, 3, 10})) << "a provided clock wins";
}

}  // namespace
}  // namespace velmora
