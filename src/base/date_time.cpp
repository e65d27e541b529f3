/*
 * Converts between ticks, calendar fields, Unix time and text, and supplies the current time from
 * the device or an injected clock. Calendar work goes through day counts from 1970, shifted by the
 * epoch constants, and results are clamped to the supported years. An injected clock and its
 * offset are shared by the whole process and replace the device's until UseDevice is called.
 */
#include "base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/format.h"
#include "base/time.h"

namespace purlwick {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kUnixEpochDay = 719'162;
constexpr int64_t kUnixEpochTicks = kUnixEpochDay * TimeSpan::kTicksPerDay;
constexpr int64_t kLastTick = 3'652'059 * TimeSpan::kTicksPerDay - 1;
// The order matches the fields array in ToString, which is indexed by a letter's position here;
// 'f' comes last because it has no entry there.
constexpr std::string_view kPatternLetters = "yMdHmsf";

std::function<DateTime()> injected_clock;
// Empty: the device's zone, daylight saving included.
std::optional<TimeSpan> injected_offset;

TimeSpan DeviceOffset(DateTime utc) {
  const std::time_t seconds = utc.UnixSeconds();
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is in seconds east of UTC and holds for this instant, so the offset follows daylight
  // saving.
  return {local.tm_gmtoff * TimeSpan::kTicksPerSecond};
}

chrono::year_month_day Civil(DateTime time) {
  return chrono::sys_days(chrono::days(time.Ticks() / TimeSpan::kTicksPerDay - kUnixEpochDay));
}

DateTime FromUnix(int64_t count, int64_t ticksEach) {
  const int64_t limit = kLastTick / ticksEach;
  // The count is clamped before it is multiplied, so a huge input cannot overflow; the DateTime
  // constructor then clamps the sum.
  return DateTime(kUnixEpochTicks + std::clamp(count, -limit, limit) * ticksEach);
}

// The length of the run of one pattern letter at the front, or 1 for a literal.
size_t TokenLength(std::string_view pattern) {
  if (kPatternLetters.find(pattern[0]) == std::string_view::npos) return 1;
  // At the end of the pattern the search gives npos, and min turns that into the remaining length.
  // The pattern must not be empty.
  return std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  constexpr int64_t kLimitSeconds = kLastTick / kTicksPerSecond;
  constexpr auto kLimit = static_cast<double>(kLimitSeconds);
  if (std::isnan(seconds)) return {};
  double whole = 0;
  // Whole seconds are multiplied as integers because a double no longer holds every tick beyond
  // 2^53, about 28 years. 1.5 becomes 10000000 + 5000000 ticks.
  const double fraction = std::modf(std::clamp(seconds, -kLimit, kLimit), &whole);
  return {static_cast<int64_t>(whole) * kTicksPerSecond + std::llround(fraction * kTicksPerSecond)};
}

DateTime::DateTime(int64_t ticks) : ticks_(std::clamp<int64_t>(ticks, 0, kLastTick)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // Months are added to the first of January and days only afterwards, so out-of-range values
  // carry over: month 14, day 31 of 2024 starts from 2025-02-01 and ends at 2025-03-03.
  const chrono::sys_days first = chrono::year(year) / chrono::January / 1 + chrono::months(month - 1);
  const int64_t days = first.time_since_epoch().count() + day - 1;
  *this = FromUnixSeconds(((days * 24 + hour) * 60 + minute) * 60 + second);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) { return FromUnix(seconds, TimeSpan::kTicksPerSecond); }

int64_t DateTime::UnixSeconds() const { return (ticks_ - kUnixEpochTicks) / TimeSpan::kTicksPerSecond; }

int64_t DateTime::UnixMilliseconds() const {
  return (ticks_ - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
}

int DateTime::Year() const { return static_cast<int>(Civil(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(*this).day())); }

std::string DateTime::ToString(std::string_view pattern) const {
  const int fields[] = {Year(), Month(), Day(), Hour(), Minute(), Second()};
  std::string text;
  while (!pattern.empty()) {
    const size_t length = TokenLength(pattern), field = kPatternLetters.find(pattern[0]);
    if (field == std::string_view::npos) {
      text += pattern[0];
    } else if (pattern[0] == 'f') {
      // Pads to seven digits and cuts without rounding: 1234567 ticks with "fff" give "123".
      text += ToText(ticks_ % TimeSpan::kTicksPerSecond, "D7").substr(0, length);
    } else {
      // Only "yy" drops the century. Otherwise the run's length is the least number of digits, so
      // March is "03" for "MM" and "3" for "M".
      text += ToText(field == 0 && length == 2 ? Year() % 100 : fields[field], "D" + std::to_string(length));
    }
    pattern.remove_prefix(length);
  }
  return text;
}

DateTime WallClock::UtcNow() {
  if (injected_clock) return injected_clock();
  const auto sinceEpoch = chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, hence the division.
  return DateTime(kUnixEpochTicks + chrono::duration_cast<chrono::nanoseconds>(sinceEpoch).count() / 100);
}

TimeSpan WallClock::UtcOffset(DateTime utc) {
  // The offset counts only together with an injected clock, so one left behind by UseDevice has no
  // effect.
  if (injected_clock && injected_offset) return *injected_offset;
  return DeviceOffset(utc);
}

// localtime_r need not look at the zone setting again by itself.
void WallClock::RefreshTimeZone() { tzset(); }

void WallClock::Inject(std::function<DateTime()> utcNow, std::optional<TimeSpan> utcOffset) {
  injected_clock = std::move(utcNow);
  injected_offset = utcOffset;
}

void WallClock::SetVirtual(DateTime local, std::optional<TimeSpan> utcOffset) {
  // The offset depends on the universal time being sought, so the local time is first read as if
  // it were universal, and the offset is taken again at the corrected instant. It asks
  // DeviceOffset directly, as UtcOffset could still answer with an earlier injected offset.
  SetVirtualUtc(utcOffset ? local - *utcOffset : local - DeviceOffset(local - DeviceOffset(local)),
                utcOffset);
}

void WallClock::SetVirtualUtc(DateTime utc, std::optional<TimeSpan> utcOffset) {
  // The start is captured at injection, so the clock reads utc at that moment and adds the time
  // elapsed since.
  Inject([utc, start = Time::UnscaledNow()] { return utc.AddSeconds(Time::UnscaledNow() - start); },
         utcOffset);
}

void WallClock::UseDevice() { injected_clock = nullptr; }

}  // namespace purlwick
