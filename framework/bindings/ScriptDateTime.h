#pragma once
// The class library's date and time as scripts use it: a wall-clock instant to the millisecond,
// local (Now) or universal (UtcNow), with its calendar fields, ticks (100 ns since 0001-01-01),
// arithmetic in seconds and text forms. Years 1..9999; arithmetic that leaves them is the caller's
// error (std::out_of_range).
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane {

class ScriptDateTime {
 public:
  // Midnight 0001-01-01.
  ScriptDateTime() = default;
  // std::out_of_range for a date or time that does not exist (2023-02-29, hour 24, ...).
  ScriptDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                 int millisecond = 0);

  [[nodiscard]] static ScriptDateTime Now();
  [[nodiscard]] static ScriptDateTime UtcNow();
  [[nodiscard]] static ScriptDateTime FromUnixMilliseconds(std::int64_t ms);

  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int Hour() const;
  [[nodiscard]] int Minute() const;
  [[nodiscard]] int Second() const;
  [[nodiscard]] int Millisecond() const;
  // 0 Sunday .. 6 Saturday.
  [[nodiscard]] int DayOfWeek() const;
  [[nodiscard]] int DayOfYear() const;
  // A script's number holds today's ticks to within 128 of them (a double's 53 bits).
  [[nodiscard]] std::int64_t Ticks() const noexcept { return ms_ * 10000; }
  [[nodiscard]] std::int64_t UnixMilliseconds() const noexcept;

  [[nodiscard]] ScriptDateTime AddMilliseconds(double ms) const;
  [[nodiscard]] ScriptDateTime AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }
  [[nodiscard]] ScriptDateTime AddMinutes(double minutes) const { return AddMilliseconds(minutes * 60000.0); }
  [[nodiscard]] ScriptDateTime AddHours(double hours) const { return AddMilliseconds(hours * 3600000.0); }
  [[nodiscard]] ScriptDateTime AddDays(double days) const { return AddMilliseconds(days * 86400000.0); }
  // Seconds from `other` to this.
  [[nodiscard]] double SecondsSince(const ScriptDateTime& other) const noexcept {
    return static_cast<double>(ms_ - other.ms_) / 1000.0;
  }

  // The pattern's letters: yyyy MM dd HH mm ss fff (other characters as they are); by default
  // "yyyy-MM-dd HH:mm:ss".
  [[nodiscard]] std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

  friend bool operator==(const ScriptDateTime&, const ScriptDateTime&) = default;
  friend auto operator<=>(const ScriptDateTime&, const ScriptDateTime&) = default;

 private:
  explicit ScriptDateTime(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = 0;  // milliseconds since 0001-01-01 00:00 of its clock
};

}  // namespace Corvane
