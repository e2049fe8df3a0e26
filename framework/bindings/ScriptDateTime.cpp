/*
 * Implements a date and time for scripts as one number: the milliseconds since 0001-01-01 00:00.
 * The constructor and the factory functions check the range, and the getters work out year, hour
 * and so on from the count at each call. No time zone is stored, so a local time and a UTC time
 * look alike and the caller has to know which one it holds.
 */
#include "framework/bindings/ScriptDateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace Corvane {
namespace {

namespace chr = std::chrono;
constexpr std::int64_t kMsPerDay = 86400000;
// 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719162;
// The limit itself is excluded; the last moment allowed is 9999-12-31 23:59:59.999.
constexpr std::int64_t kMaxMs = 3652059 * kMsPerDay;  // 10000-01-01

// Dividing drops the time of day, and the shift moves the day count to the 1970 start that chrono
// uses. A count of 0 becomes day -719162, which is 0001-01-01. The count is never negative, so the
// division rounds down as needed.
chr::year_month_day DateOf(std::int64_t ms) {
  return chr::year_month_day(chr::sys_days(chr::days(ms / kMsPerDay - kUnixEpochDays)));
}

std::int64_t Checked(std::int64_t ms) {
  if (ms < 0 || ms >= kMaxMs) throw std::out_of_range("the date is outside the years 1 to 9999");
  return ms;
}

}  // namespace

ScriptDateTime::ScriptDateTime(int year, int month, int day, int hour, int minute, int second,
                               int millisecond) {
  const chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                                 chr::day(static_cast<unsigned>(day))};
  // date.ok() knows the month lengths and leap years: 29 February passes for 2024 and fails for
  // 2023. Second 60 is refused, so leap seconds can't be expressed.
  if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    throw std::out_of_range(fmt::format("no such date and time: {}-{}-{} {}:{}:{}.{}", year, month, day, hour,
                                        minute, second, millisecond));
  const std::int64_t days = chr::sys_days(date).time_since_epoch().count() + kUnixEpochDays;
  // For 1970-01-02 00:00:01.500, days is 1 + 719162 = 719163, and 1500 is added to 719163 *
  // 86400000.
  ms_ = days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + millisecond;
}

ScriptDateTime ScriptDateTime::UtcNow() {
  const auto now = chr::time_point_cast<chr::milliseconds>(chr::system_clock::now());
  return FromUnixMilliseconds(now.time_since_epoch().count());
}

// Shifts UTC by the local offset in force at that moment, including summer time. Two hours east of
// UTC, tm_gmtoff is 7200 and 7200000 ms are added. UnixMilliseconds on the result carries the same
// shift, so take real timestamps from UtcNow.
ScriptDateTime ScriptDateTime::Now() {
  const std::int64_t utc = UtcNow().UnixMilliseconds();
  const std::time_t seconds = static_cast<std::time_t>(utc / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return FromUnixMilliseconds(utc + static_cast<std::int64_t>(local.tm_gmtoff) * 1000);
}

// Negative input is valid and means a time before 1970, back to the year 1.
ScriptDateTime ScriptDateTime::FromUnixMilliseconds(std::int64_t ms) {
  return ScriptDateTime(Checked(ms + kUnixEpochDays * kMsPerDay));
}

int ScriptDateTime::Year() const { return static_cast<int>(DateOf(ms_).year()); }
int ScriptDateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DateOf(ms_).month())); }
int ScriptDateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DateOf(ms_).day())); }
int ScriptDateTime::Hour() const { return static_cast<int>(ms_ % kMsPerDay / 3600000); }
int ScriptDateTime::Minute() const { return static_cast<int>(ms_ % 3600000 / 60000); }
int ScriptDateTime::Second() const { return static_cast<int>(ms_ % 60000 / 1000); }
int ScriptDateTime::Millisecond() const { return static_cast<int>(ms_ % 1000); }
// Counts from Sunday as 0 to Saturday as 6.
int ScriptDateTime::DayOfWeek() const {
  return static_cast<int>(
      chr::weekday(chr::sys_days(chr::days(ms_ / kMsPerDay - kUnixEpochDays))).c_encoding());
}
// Days since 1 January plus one, so the range is 1 to 366; 1 March is 60, or 61 in a leap year.
int ScriptDateTime::DayOfYear() const {
  const chr::year_month_day date = DateOf(ms_);
  return static_cast<int>((chr::sys_days(date) - chr::sys_days(date.year() / chr::January / 1)).count()) + 1;
}
std::int64_t ScriptDateTime::UnixMilliseconds() const noexcept { return ms_ - kUnixEpochDays * kMsPerDay; }

ScriptDateTime ScriptDateTime::AddMilliseconds(double ms) const {
  // Fractions round to the nearest millisecond, halves away from zero. Counts in range stay far
  // below 2^53, so a double holds them exactly.
  const double moved = static_cast<double>(ms_) + std::round(ms);
  // Written as a negated test so that NaN, which fails every comparison, also throws. It must come
  // before the cast, since converting an out-of-range double to an integer is undefined.
  if (!(moved >= 0.0 && moved < static_cast<double>(kMaxMs)))
    throw std::out_of_range("the date is outside the years 1 to 9999");
  return ScriptDateTime(static_cast<std::int64_t>(moved));
}

// Replaces the known tokens from left to right and copies any other character as it stands, so
// "yy" stays "yy". Case matters: MM is the month and mm the minute. In March "MMM" gives "03M",
// because the third letter matches no token.
std::string ScriptDateTime::ToString(std::string_view pattern) const {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const auto starts = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
    if (starts("yyyy")) {
      out += fmt::format("{:04}", Year());
      i += 4;
    } else if (starts("fff")) {
      out += fmt::format("{:03}", Millisecond());
      i += 3;
    } else if (starts("MM") || starts("dd") || starts("HH") || starts("mm") || starts("ss")) {
      const char c = pattern[i];
      const int value = c == 'M'   ? Month()
                        : c == 'd' ? Day()
                        : c == 'H' ? Hour()
                        : c == 'm' ? Minute()
                                   : Second();
      out += fmt::format("{:02}", value);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace Corvane
