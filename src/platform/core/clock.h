#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/service_registry.h"

namespace velmora {

// A day of the Gregorian calendar, as the player's wall clock names it.
struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 ... 12
  int day = 1;    // 1 ... 31

  auto operator<=>(const LocalDate&) const = default;

  // Days since 1970-01-01 (negative before it), and back.
  int64_t DayNumber() const;
  static LocalDate FromDayNumber(int64_t days);
  LocalDate AddDays(int64_t days) const { return FromDayNumber(DayNumber() + days); }
  // 0 = Sunday ... 6 = Saturday.
  int Weekday() const;
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // "2027-12-24"; Parse accepts exactly that form of a real date.
  std::string ToString() const;
  static std::optional<LocalDate> Parse(std::string_view text);
  // "Fri 24 Dec".
  std::string ShortLabel() const;
};

// The one source of the calendar day for everything that depends on it
// (the picture of the day, the season's collections, streaks). The game
// never reads the system clock elsewhere, so tests and scripts set the day.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDate Today() const = 0;
  // Seconds until the next local midnight, when Today() changes.
  virtual double SecondsToMidnight() const = 0;
};

// The system's local time, optionally moved by whole days (--date in the
// window): the day still changes at the real local midnight.
class SystemClock : public Clock {
 public:
  explicit SystemClock(int64_t dayShift = 0) : dayShift_(dayShift) {}
  // The system's local date, unmoved.
  static LocalDate SystemToday();
  LocalDate Today() const override;
  double SecondsToMidnight() const override;

 private:
  int64_t dayShift_;
};

// A clock that starts at a set day and time and then runs with the given
// elapsed seconds (a headless run's game time, a test's own count), so the
// day changes at midnight of that count, the same on every run.
class SetClock : public Clock {
 public:
  SetClock(LocalDate start, double secondsIntoDay, std::function<double()> elapsed);
  LocalDate Today() const override;
  double SecondsToMidnight() const override;
  // Moves the start, keeping the elapsed count.
  void Set(LocalDate start, double secondsIntoDay);

 private:
  double Now() const;  // seconds since the start day's midnight
  LocalDate start_;
  double secondsIntoDay_;
  std::function<double()> elapsed_;
};

// The run's clock: the one provided, else the system's local time (which
// is then provided, so every later caller gets the same).
Clock& ClockIn(ServiceRegistry& services);

// "YYYY-MM-DD" with an optional "THH:MM" or "THH:MM:SS"; the time is the
// seconds into that day (noon when none is given).
struct DateAndTime {
  LocalDate date;
  double secondsIntoDay = 12.0 * 3600.0;
};
std::optional<DateAndTime> ParseDateAndTime(std::string_view text);

}  // namespace velmora
