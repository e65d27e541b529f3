// Lays out the reminders: two a day for the next ten days, their texts taken in turn from the push
// table. Each calendar day uses up its rows whether or not the game ran, so the texts go on in order
// however often the schedule is rebuilt.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace purlwick {

// Times are Unix seconds.
class PushHandler {
 public:
  static constexpr std::string_view DefaultAbPushTime = "13:00_20:00";
  static constexpr int ScheduledPushDays = 10;
  static constexpr int64_t SecondsPerDay = 86400;

  static void OnEnterMainScene() { RefreshPush(); }
  // Cancels every reminder and, with the permission, schedules them afresh.
  static void RefreshPush();

  // Today's times from "13:00_20:00". Bad ones are dropped; if all are, the default is used.
  static std::vector<int64_t> ParseTimeList(std::string_view text);
  // Today's "13:00" or "13:00:30", with no limit on the hours; 0 for anything else.
  static int64_t GetTimeStampByStr(std::string_view text);
  // The row of today's first reminder.
  static int GetValidPushStartIndex(int row_count, int time_count);

 private:
  static void ScheduleSequentialPushes();
  static int64_t GetOrInitInitialScheduleDayTimestamp();
  static int64_t GetCurrentDayTimestamp();
};

}  // namespace purlwick
