/*
 * Checks the conversions between timestamps, local days, weeks and Excel day numbers, and the
 * texts written for durations. The fixture supplies a clock and a local zone two hours ahead of
 * UTC, on which the day and week tests rest. Expected values cluster around boundaries, one second
 * to either side of a day or an hour, since that is where the formats change.
 */
#include "framework/utility/time_utility.h"

#include <tuple>

#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using TimeUtilityTest = test::FrameworkFixture;

TEST_F(TimeUtilityTest, StampsAreUniversalAndDaysLocal) {
  const int64_t midnight = 1773007200;  // 2026-03-08 22:00 UTC
  // Holds only while the fixture's clock stands on 9 March 2026 local time, the day that starts at
  // this stamp.
  EXPECT_EQ(TimerUtil::GetZeroTime(TimeUtility::LocalTimeStamp()), midnight);
  EXPECT_TRUE(TimeUtility::IsToday(midnight));
  EXPECT_FALSE(TimeUtility::IsToday(midnight - 1));
  EXPECT_EQ(TimeUtility::TimeLogStr(midnight), "2026/03/09/00:00:00");
  EXPECT_EQ(TimerUtil::TimeStampToExcelDay(midnight), 46090);
  // One second earlier is still 8 March locally, so the day number drops by one.
  EXPECT_EQ(TimerUtil::TimeStampToExcelDay(midnight - 1), 46089);
  EXPECT_EQ(TimerUtil::ExcelDayToTimeStamp(46090), midnight);
}

TEST_F(TimeUtilityTest, WeeksRunFromSundayToSaturday) {
  const DateTime sunday(2026, 3, 8), saturday(2026, 3, 14);
  // On a Saturday afternoon the week's Saturday is the current day, not the next one, and its
  // Sunday lies six days back.
  WallClock::SetVirtual(saturday.AddHours(17));
  EXPECT_EQ(TimeUtility::GetSaturdayMidnight(), saturday);
  EXPECT_EQ(TimerUtil::GetSundayMidnight(), sunday);
  EXPECT_TRUE(TimeUtility::IsInSameWeek(sunday, saturday.AddHours(23)));
  EXPECT_FALSE(TimeUtility::IsInSameWeek(saturday, saturday.AddDays(1)));
}

TEST_F(TimeUtilityTest, WritesDurations) {
  // FormatActivityTime keeps the two largest units, so 86399 loses its 59 seconds. SecondsToHHMMSS
  // lets hours pass 24, whereas FormatTimestampToHHMMSS drops whole days: 90061 - 86400 = 3661, or
  // 01:01:01. FormatSeconds ends in a blank unless seconds come last, and for 86405 it skips the
  // zero minutes but keeps the zero hours.
  const std::pair<std::string, const char*> cases[] = {
      {TimerUtil::FormatActivityTime(86401), "1d 0h"},
      {TimerUtil::FormatActivityTime(86400), "24h 0m"},
      {TimerUtil::FormatActivityTime(86399), "23h 59m"},
      {TimerUtil::FormatActivityTime(3599), "59m 59s"},
      {TimerUtil::FormatActivityTime(-5), "0s"},
      {TimerUtil::SecondsToHHMMSS(-1), "00:00"},
      {TimerUtil::SecondsToHHMMSS(3599), "59:59"},
      {TimerUtil::SecondsToHHMMSS(360000), "100:00:00"},
      {TimerUtil::FormatTimestampToHHMMSS(90061), "01:01:01"},
      {TimeUtility::FormatSecondsWithDay(104589), "1D 05:03:09"},
      {TimeUtility::FormatSecondsDDHHMM(104589, true), "1d 5h 3m"},
      {TimeUtility::FormatSeconds(3600, 3), "1h 0m "},
      {TimeUtility::FormatSeconds(90061, 2), "1d 1h "},
      {TimeUtility::FormatSeconds(86405, 4), "1d 0h 5s"},
      {TimeUtility::FormatSeconds(0, 2), "0s"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// A span reads the same in every language's own units, days only above a whole day, with no blank left at
// either end.
TEST_F(TimeUtilityTest, WritesASpanOneWayInEachLanguage) {
  UseShippedLanguages({"en-US", "de", "ja", "th"});
  const std::tuple<const char*, int64_t, const char*> cases[] = {
      {"de", 86400, "24h 0min"}, {"de", 90000, "1T 1h"},      {"de", 5400, "1h 30min"},
      {"de", 90, "1min 30s"},    {"ja", 86400, "24時間0分"},  {"ja", 86401, "1日0時間"},
      {"ja", 90, "1分30秒"},     {"th", 86401, "1 วัน 0 ชม."}, {"en-US", 90, "1m 30s"},
      {"en-US", 7, "7s"},
  };
  // The text depends on the current language, so it is made here after the switch rather than in
  // the table.
  for (const auto& [language, seconds, expected] : cases) {
    Localization::SetLanguage(language);
    EXPECT_EQ(TimerUtil::FormatActivityTime(seconds), expected) << language << " " << seconds;
  }
}

}  // namespace
}  // namespace purlwick
