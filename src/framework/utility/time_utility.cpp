/*
 * Turns timestamps into local date texts and spans of seconds into clock, unit or translated
 * countdown texts. Timestamps pass through `TimeStampToDateTime`, which sees to the time zone,
 * before they are formatted. Spans are split by division and remainder with the constants below.
 * The formats differ mainly in whether the largest unit wraps and in how many units they show.
 */
#include "framework/utility/time_utility.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "engine/text/localization.h"

namespace purlwick {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// Hours do not wrap at a day: 90061 gives "25:01:01". Callers that want a time within the day pass
// the remainder.
std::string Clock(int64_t seconds) {
  return Format("{0:D2}:{1:D2}:{2:D2}", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

// Excel counts a 29 February 1900 that never was; starting two days before 1900 makes the day
// numbers agree from 1 March 1900 on.
DateTime ExcelEpoch() { return DateTime(1899, 12, 30); }

}  // namespace

DateTime TimeUtility::TimeStampToDateTime(int64_t stamp) {
  // The static initializer runs once, before the first conversion, so the zone is read without
  // repeating that on later calls.
  [[maybe_unused]] static const bool zone_read = (WallClock::RefreshTimeZone(), true);
  return WallClock::ToLocal(DateTime::FromUnixSeconds(stamp));
}

std::string TimeUtility::TimeStampFormat(int64_t stamp) {
  return TimeStampToDateTime(stamp).ToString("yyyy-MM-dd HH:mm:ss");
}

std::string TimeUtility::TimeStampFormatDate(int64_t stamp) {
  return TimeStampToDateTime(stamp).ToString("yyyy-MM-dd");
}

std::string TimeUtility::TimeLogStr(int64_t stamp) {
  return stamp == 0 ? "0" : TimeStampToDateTime(stamp).ToString("yyyy/MM/dd/HH:mm:ss");
}

std::string TimeUtility::FormatSecondsWithDay(int64_t seconds) {
  // 90061 gives "1D 01:01:01"; below a whole day the prefix is left out.
  return (seconds >= kDay ? Format("{0}D ", seconds / kDay) : "") + Clock(seconds % kDay);
}

std::string TimeUtility::FormatSecondsDDHHMM(int64_t seconds, bool with_minutes) {
  return Format(with_minutes ? "{0}d {1}h {2}m" : "{0}d {1}h", seconds / kDay, seconds % kDay / kHour,
                seconds % kHour / kMinute);
}

void TimeUtility::FormatSeconds(int64_t seconds, std::string& hours, std::string& minutes,
                                std::string& secs) {
  hours = ToText(seconds / kHour, "D2");
  // The remainder keeps the minutes below 60 here. Called directly, the shorter overload lets them
  // run on: 3661 gives "61" and "01".
  FormatSeconds(seconds % kHour, minutes, secs);
}

void TimeUtility::FormatSeconds(int64_t seconds, std::string& minutes, std::string& secs) {
  minutes = ToText(seconds / kMinute, "D2");
  secs = ToText(seconds % kMinute, "D2");
}

std::string TimeUtility::FormatSeconds(int64_t seconds, int max_count) {
  const std::pair<int64_t, const char*> units[] = {{seconds / kDay, "d "},
                                                   {seconds % kDay / kHour, "h "},
                                                   {seconds % kHour / kMinute, "m "},
                                                   {seconds % kMinute, "s"}};
  std::string text;
  int count = 0;
  int64_t larger = 0;
  for (const auto& [amount, unit] : units) {
    // Leading zero units are skipped, but a zero right after a nonzero unit is written: 3605 with
    // a `max_count` of 3 gives "1h 0m 5s". `larger` looks back one unit only.
    if (count < max_count && (amount > 0 || larger > 0)) {
      text += std::to_string(amount) + unit;
      ++count;
    }
    larger = amount;
  }
  // A span of 0 writes no unit in the loop, hence the fixed text.
  return count > 0 || seconds % kMinute > 0 ? text : "0s";
}

int TimerUtil::TimeStampToExcelDay(int64_t stamp) { return (GetZeroDateTime(stamp) - ExcelEpoch()).Days(); }

int64_t TimerUtil::ExcelDayToTimeStamp(int day) { return DateTimeToTimeStamp(ExcelEpoch().AddDays(day)); }

std::string TimerUtil::FormatActivityTime(int64_t seconds) {
  // The unit texts carry the language's blanks; the text as a whole is trimmed, so that it centres.
  const auto part = [](int64_t amount, const char* term) {
    return std::to_string(amount) + Localization::Get(term);
  };
  // Shows a unit and the next smaller one and drops the rest: 3725 seconds become 1 hour and 2
  // minutes, without the 5 seconds.
  const auto two = [&](int64_t unit, const char* term, int64_t smaller, const char* smaller_term) {
    return std::string(Trim(part(seconds / unit, term) + part(seconds % unit / smaller, smaller_term)));
  };
  // Days only above a whole day: a fresh day-long countdown reads 24 hours.
  if (seconds > kDay) return two(kDay, "common_time_d", kHour, "common_time_h");
  if (seconds >= kHour) return two(kHour, "common_time_h", kMinute, "common_time_m");
  if (seconds >= kMinute) return two(kMinute, "common_time_m", 1, "common_time_s");
  // A countdown that has run past its end stays at 0 seconds.
  return std::string(Trim(part(std::max<int64_t>(seconds, 0), "common_time_s")));
}

std::string TimerUtil::SecondsToHHMMSS(int64_t seconds) {
  // 3599 gives "59:59" and 3600 "01:00:00". Negative spans take the short form, which raises them
  // to 0.
  return seconds < kHour ? SecondsToMMSS(seconds) : Clock(seconds);
}

std::string TimerUtil::SecondsToMMSS(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return Format("{0:D2}:{1:D2}", seconds / kMinute, seconds % kMinute);
}

// Whole days are dropped, so 90061 gives "01:01:01".
std::string TimerUtil::FormatTimestampToHHMMSS(int64_t seconds) { return Clock(seconds % kDay); }

}  // namespace purlwick
