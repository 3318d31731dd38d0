/*
 * Maps calendar dates to a running count of days and back, so weekdays and date shifts become
 * integer arithmetic. The system clock reads local time from the C library, while the set clock
 * adds an elapsed count to a start and divides by the length of a day. Both work out the date
 * afresh at each call. The parsers take fixed-width text and give nothing for an impossible date.
 */
#include "platform/core/clock.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

namespace velmora {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// Days from 1970-01-01 to a civil date, and back (H. Hinnant's algorithms,
// exact over the whole proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is counted from March, so the leap day comes last and January and February belong to
  // the year before.
  y -= m <= 2;
  // Division truncates toward zero; the 399 turns it into a floor, so year -1 falls in era -1, not
  // 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // 1 March gives 0, and 29 February gives (153 * 11 + 2) / 5 + 28 = 365, the last slot.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The digit check comes first because from_chars would accept a leading minus; a number too large
// for int is refused through ec.
bool ParseDigits(std::string_view text, int& out) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int64_t LocalDate::DayNumber() const { return DaysFromCivil(year, month, day); }

LocalDate LocalDate::FromDayNumber(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing: doe 1460 gives 1459 / 365 = 3, so 29
  // February stays in its own year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int LocalDate::Weekday() const {
  const int64_t days = DayNumber();
  // Adding 11 keeps the sum positive for days before 1970: day -1 gives 10 % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

bool LocalDate::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int LocalDate::DaysInMonth(int y, int m) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a month out of range makes Parse refuse it, whatever the day.
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

std::string LocalDate::ToString() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDate date;
  if (!ParseDigits(text.substr(0, 4), date.year) || !ParseDigits(text.substr(5, 2), date.month) ||
      !ParseDigits(text.substr(8, 2), date.day))
    return std::nullopt;
  if (date.year < 1 || date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::string LocalDate::ShortLabel() const {
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::string(kDays[static_cast<std::size_t>(Weekday())]) + " " + std::to_string(day) + " " +
         kMonths[static_cast<std::size_t>(month - 1)];
}

LocalDate SystemClock::SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

LocalDate SystemClock::Today() const { return SystemToday().AddDays(dayShift_); }

double SystemClock::SecondsToMidnight() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // mktime normalises the day after today and finds its midnight in local
  // time, daylight-saving changes included.
  std::tm next = local;
  next.tm_mday += 1;
  next.tm_hour = 0;
  next.tm_min = 0;
  next.tm_sec = 0;
  // -1 lets mktime work out daylight saving for that midnight; today's flag could put it an hour
  // off.
  next.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&next);
  return midnight == static_cast<std::time_t>(-1) ? 60.0 : std::max(1.0, std::difftime(midnight, now));
}

SetClock::SetClock(LocalDate start, double secondsIntoDay, std::function<double()> elapsed)
    : start_(start), secondsIntoDay_(secondsIntoDay), elapsed_(std::move(elapsed)) {}

double SetClock::Now() const { return secondsIntoDay_ + (elapsed_ ? elapsed_() : 0.0); }

LocalDate SetClock::Today() const {
  return start_.AddDays(static_cast<int64_t>(std::floor(Now() / kSecondsPerDay)));
}

double SetClock::SecondsToMidnight() const {
  const double now = Now();
  // At exactly midnight this is a full day, not 0; at 90000 s it is 172800 - 90000 = 82800.
  return (std::floor(now / kSecondsPerDay) + 1.0) * kSecondsPerDay - now;
}

void SetClock::Set(LocalDate start, double secondsIntoDay) {
  start_ = start;
  // Now() adds the elapsed count back: with 500 s elapsed, setting 3600 stores 3100 and reads as
  // 3600.
  secondsIntoDay_ = secondsIntoDay - (elapsed_ ? elapsed_() : 0.0);
}

Clock& ClockIn(ServiceRegistry& services) {
  return services.FindOrProvide<Clock>([] { return std::make_shared<SystemClock>(); });
}

std::optional<DateAndTime> ParseDateAndTime(std::string_view text) {
  DateAndTime result;
  const std::optional<LocalDate> date = LocalDate::Parse(text.substr(0, 10));
  if (!date) return std::nullopt;
  result.date = *date;
  if (text.size() == 10) return result;
  // A valid date proves at least 10 characters, so text[10] exists here, and the size test guards
  // the later indexes.
  if (text[10] != 'T' || (text.size() != 16 && text.size() != 19)) return std::nullopt;
  int h = 0, m = 0, s = 0;
  if (text[13] != ':' || !ParseDigits(text.substr(11, 2), h) || !ParseDigits(text.substr(14, 2), m)) return std::nullopt;
  if (text.size() == 19 && (text[16] != ':' || !ParseDigits(text.substr(17, 2), s))) return std::nullopt;
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  result.secondsIntoDay = h * 3600.0 + m * 60.0 + s;
  return result;
}

}  // namespace velmora
