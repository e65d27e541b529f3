// Calendar time in ticks of 100 ns since 0001-01-01, the unit that saves store, and the wall clock.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace purlwick {

struct TimeSpan {
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  int64_t Ticks = 0;

  // Saturates at ten thousand years either way, so that sums with dates cannot overflow.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
  static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
  static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

  double TotalSeconds() const { return static_cast<double>(Ticks) / kTicksPerSecond; }
  double TotalHours() const { return static_cast<double>(Ticks) / kTicksPerHour; }
  int Days() const { return static_cast<int>(Ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>(Ticks / kTicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(Ticks / kTicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(Ticks / kTicksPerSecond % 60); }

  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator+(TimeSpan o) const { return {Ticks + o.Ticks}; }
  TimeSpan operator-(TimeSpan o) const { return {Ticks - o.Ticks}; }
};

// A reading of some clock; whether local or universal is the holder's business. Always within the
// years 1 to 9999: anything beyond is clamped.
class DateTime {
 public:
  DateTime() = default;
  explicit DateTime(int64_t ticks);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromUnixSeconds(int64_t seconds);
  // Patterns are made of yyyy, yy, MM, dd, HH, mm, ss, f to fffffff, and literal characters.
  std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

  int64_t Ticks() const { return ticks_; }
  int64_t UnixSeconds() const;
  int64_t UnixMilliseconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  // Sunday is 0.
  int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7); }
  TimeSpan TimeOfDay() const { return {ticks_ % TimeSpan::kTicksPerDay}; }
  // Midnight at the start of this day.
  DateTime Date() const { return *this - TimeOfDay(); }

  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

  auto operator<=>(const DateTime&) const = default;
  DateTime operator+(TimeSpan span) const { return DateTime(ticks_ + span.Ticks); }
  DateTime operator-(TimeSpan span) const { return DateTime(ticks_ - span.Ticks); }
  TimeSpan operator-(DateTime earlier) const { return {ticks_ - earlier.ticks_}; }

 private:
  int64_t ticks_ = 0;
};

// The device's clock and time zone, unless others have been injected.
class WallClock {
 public:
  static DateTime UtcNow();
  static DateTime Now() { return ToLocal(UtcNow()); }
  static DateTime Today() { return Now().Date(); }

  static TimeSpan UtcOffset(DateTime utc);
  static DateTime ToLocal(DateTime utc) { return utc + UtcOffset(utc); }
  static DateTime ToUtc(DateTime local) { return local - UtcOffset(local - UtcOffset(local)); }
  // Reads the device's time zone again.
  static void RefreshTimeZone();

  // Replaces the device's clock, and its zone unless the offset is empty.
  static void Inject(std::function<DateTime()> utcNow, std::optional<TimeSpan> utcOffset = TimeSpan{});
  // Injects a clock that reads this local time now and moves with Time::UnscaledNow.
  static void SetVirtual(DateTime local, std::optional<TimeSpan> utcOffset = TimeSpan{});
  // The same from a universal time, which names every instant once, also in the hour that a change of
  // daylight-saving time repeats.
  static void SetVirtualUtc(DateTime utc, std::optional<TimeSpan> utcOffset = TimeSpan{});
  static void UseDevice();
};

}  // namespace purlwick
