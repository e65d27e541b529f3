// Time stamps, calendar tests and duration texts. A stamp is Unix time from the device's clock; every
// DateTime here, and so every day and week, is local. Weeks start on Sunday.
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace purlwick {

class TimeUtility {
 public:
  static int64_t LocalTimeStamp() { return WallClock::UtcNow().UnixSeconds(); }
  static int64_t LocalTimeStampMill() { return WallClock::UtcNow().UnixMilliseconds(); }
  static int64_t DateTimeToTimeStamp(DateTime date) { return WallClock::ToUtc(date).UnixSeconds(); }
  static int64_t DateToTimeStampMill(DateTime date) { return WallClock::ToUtc(date).UnixMilliseconds(); }
  static DateTime TimeStampToDateTime(int64_t stamp);

  static bool IsToday(int64_t stamp) { return IsInSameDay(TimeStampToDateTime(stamp), WallClock::Now()); }
  static bool IsInSameDay(DateTime a, DateTime b) { return a.Date() == b.Date(); }
  static bool IsInSameWeek(DateTime a, DateTime b) { return StartOfWeek(a) == StartOfWeek(b); }
  static bool IsInSameMonth(DateTime a, DateTime b) { return IsInSameYear(a, b) && a.Month() == b.Month(); }
  static bool IsInSameYear(DateTime a, DateTime b) { return a.Year() == b.Year(); }
  // Whole hours, towards zero.
  static int GetHourOffset(DateTime from, DateTime to) { return static_cast<int>((to - from).TotalHours()); }

  // The start of this week's Saturday, and of the day so many days from today.
  static DateTime GetSaturdayMidnight() { return StartOfWeek(WallClock::Now()).AddDays(6); }
  static DateTime GetStartOfIntervalDay(int days) { return WallClock::Today().AddDays(days); }

  // "2026-03-09 13:05:00", "2026-03-09", and "2026/03/09/13:05:00" or "0".
  static std::string TimeStampFormat(int64_t stamp);
  static std::string TimeStampFormatDate(int64_t stamp);
  static std::string TimeLogStr(int64_t stamp);

  // "1D 05:03:09", without the days below one.
  static std::string FormatSecondsWithDay(int64_t seconds);
  // "1d 5h 3m" or "1d 5h".
  static std::string FormatSecondsDDHHMM(int64_t seconds, bool with_minutes);
  // Two digits each at least. The largest unit is not limited.
  static void FormatSeconds(int64_t seconds, std::string& hours, std::string& minutes, std::string& secs);
  static void FormatSeconds(int64_t seconds, std::string& minutes, std::string& secs);
  // Up to so many units: "1h 0m ", "2m 5s". Every unit but seconds is followed by a blank.
  static std::string FormatSeconds(int64_t seconds, int max_count);

 protected:
  static DateTime StartOfWeek(DateTime date) { return date.Date().AddDays(-date.DayOfWeek()); }
};

// The same, with what the screens and the timed activities add to it.
class TimerUtil : public TimeUtility {
 public:
  static int64_t GetCurrentTimestamp() { return LocalTimeStamp(); }
  static int64_t DateToTimeStamp(DateTime date) { return DateTimeToTimeStamp(date); }
  static int64_t ToTimestamp(DateTime date) { return DateTimeToTimeStamp(date); }
  static DateTime TimeStampToDate(int64_t stamp) { return TimeStampToDateTime(stamp); }
  static DateTime FromTimestamp(int64_t stamp) { return TimeStampToDateTime(stamp); }

  // The start of this week, and of a stamp's day.
  static DateTime GetSundayMidnight() { return StartOfWeek(WallClock::Now()); }
  static DateTime GetZeroDateTime(int64_t stamp) { return TimeStampToDateTime(stamp).Date(); }
  static int64_t GetZeroTime(int64_t stamp) { return DateTimeToTimeStamp(GetZeroDateTime(stamp)); }

  // Spreadsheet day numbers, counted from 1899-12-30.
  static int TimeStampToExcelDay(int64_t stamp);
  static int64_t ExcelDayToTimeStamp(int day);

  // The countdown of a timed activity, in its two largest units and the current language: "24h 0m" for a
  // whole day, "1d 0h" only above it, "59m 59s".
  static std::string FormatActivityTime(int64_t seconds);
  // "59:59", then "01:00:00".
  static std::string SecondsToHHMMSS(int64_t seconds);
  static std::string SecondsToMMSS(int64_t seconds);
  // Drops whole days.
  static std::string FormatTimestampToHHMMSS(int64_t seconds);
};

}  // namespace purlwick
