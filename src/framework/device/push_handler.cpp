/*
 * Rebuilds the whole reminder schedule from the push table. RefreshPush clears what is there,
 * checks the permission through PushModule and then fills every slot of the coming days, walking
 * the table's rows in a circle. The first row follows from the days elapsed since a stored first
 * day, so no position has to be saved between runs. ParseTimeList turns the clock times into
 * today's timestamps, and later days are offsets from those.
 */
#include "framework/device/push_handler.h"

#include "base/debug_utility.h"
#include "base/strings.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/hooks.h"
#include "framework/device/push_module.h"
#include "framework/utility/time_utility.h"

namespace purlwick {
namespace {

using Row = cfg::PushConfig::PushConfigItem;

constexpr char kTag[] = "PushHandler";

// The rows keep the order in which DataMap yields them. Indices are worked out anew at each
// rebuild, so that order has to stay the same for the texts to go on in turn. Without loaded
// tables the list is empty and nothing is scheduled.
std::vector<const Row*> RowsById() {
  std::vector<const Row*> rows;
  if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull()) {
    for (const auto& [id, row] : tables->TbPushConfigItem.DataMap()) rows.push_back(row);
  }
  return rows;
}

// Analytics counts every slot, also one whose time has passed.
void SetPushSuccess(const Row& row, int64_t fire_time) {
  const std::string time = TimeUtility::TimeStampFormat(fire_time);
  FrameworkHooks::Current().push.report_set(row.Id, time);
  FrameworkHooks::Current().push.report_successful(row.Id, PushText(row.BodyKey), time);
}

// Logs the reason and gives 0, which ParseTimeList takes as the mark of a bad time and drops.
int64_t RefuseTime(std::string_view text, const std::string& error) {
  DebugUtility::LogError(kTag, error);
  DebugUtility::Log(Format("推送时间解析结束: timeStr={0}", text), "结果=" + TimeUtility::TimeStampFormat(0));
  return 0;
}

}  // namespace

void PushHandler::RefreshPush() {
  DebugUtility::Log(kTag, "RefreshPush");
  PushModule* module = ModuleManager::FindModule<PushModule>();
  // Clearing comes before the permission check, so a player who has withdrawn the permission keeps
  // no old reminders. With it, clearing first prevents a second copy of each one.
  if (module) module->ClearAllPush();
  if (!module || !module->HasPushPermission()) return DebugUtility::Log(kTag, "no permissions");
  ScheduleSequentialPushes();
}

void PushHandler::ScheduleSequentialPushes() {
  const std::vector<const Row*> rows = RowsById();
  if (rows.empty()) return DebugUtility::Log(kTag, "push config is empty");
  const std::vector<int64_t> times = ParseTimeList(DefaultAbPushTime);
  if (times.empty()) return DebugUtility::Log(kTag, "time error", DefaultAbPushTime);

  const int row_count = static_cast<int>(rows.size());
  const int start = GetValidPushStartIndex(row_count, static_cast<int>(times.size()));
  DebugUtility::Log(
      kTag, Format("StartPush startIndex={0} configCount={1} timeCount={2}", start, row_count, times.size()));

  int index = start;
  for (int day = 0; day < ScheduledPushDays; ++day) {
    for (const int64_t time : times) {
      const Row& row = *rows[index];
      // A time of 13:00 today on day 2 becomes that timestamp plus 172800 seconds.
      const int64_t fire_time = time + day * SecondsPerDay;
      DebugUtility::Log(
          kTag, Format("Schedule push: dayOffset={0}, configIndex={1}, pushId={2}, pushTime={3}", day, index,
                       row.Id, fire_time));
      // PushModule drops a slot that has already passed, but the index below still moves on. At
      // 15:00 the 13:00 row is skipped and 20:00 keeps the row it would have had in the morning.
      ModuleManager::FindModule<PushModule>()->SendPushWithTimeInterval(row, fire_time);
      SetPushSuccess(row, fire_time);
      // Wraps round, so a table with fewer rows than slots repeats its texts: with 3 rows the
      // order is 0, 1, 2, 0.
      index = (index + 1) % row_count;
    }
  }
  DebugUtility::Log(kTag, Format("Push schedule completed. startIndex={0}, scheduledCount={1}, endIndex={2}",
                                 start, ScheduledPushDays * times.size(), index));
}

int PushHandler::GetValidPushStartIndex(int row_count, int time_count) {
  // Guards the remainder below against division by zero.
  if (row_count < 1 || time_count < 1) return 0;
  const int64_t first_day = GetOrInitInitialScheduleDayTimestamp();
  // A clock set back before the first day counts as day 0, which keeps the index from going
  // negative.
  const int64_t days = std::max<int64_t>(GetCurrentDayTimestamp() - first_day, 0) / SecondsPerDay;
  // With 2 times a day, 3 days elapsed and 5 rows, 6 rows are used up and today starts at 6 % 5 =
  // 1.
  const int index = static_cast<int>(time_count * days % row_count);
  DebugUtility::Log(kTag,
                    Format("CalculateStartIndex initialDay={0} elapsedDays={1} timeCount={2} startIndex={3}",
                           TimeUtility::TimeStampFormatDate(first_day), days, time_count, index));
  return index;
}

int64_t PushHandler::GetOrInitInitialScheduleDayTimestamp() {
  // Zero or less means that no day has been stored. The first call that gets here fixes the day,
  // and later calls must not move it, or the rotation would start over.
  if (const int64_t stored = FrameworkHooks::Current().push.first_schedule_day(); stored > 0) return stored;
  const int64_t today = GetCurrentDayTimestamp();
  FrameworkHooks::Current().push.save_first_schedule_day(today);
  DebugUtility::Log(kTag, "InitInitialScheduleDay timestamp=" + TimeUtility::TimeStampFormat(today));
  return today;
}

int64_t PushHandler::GetCurrentDayTimestamp() { return TimeUtility::DateTimeToTimeStamp(WallClock::Today()); }

std::vector<int64_t> PushHandler::ParseTimeList(std::string_view text) {
  DebugUtility::Log(Format("推送时间解析（AB下发）: {0}", text));
  std::vector<int64_t> times;
  for (const std::string& part : Split(text, '_')) {
    if (const int64_t time = GetTimeStampByStr(part); time > 0) times.push_back(time);
  }
  if (!times.empty()) return times;
  DebugUtility::Log(Format("定时推送时间ab解析错误: {0}", text));
  // The comparison ends the recursion: if the default itself yielded nothing, the empty list is
  // returned instead of parsing it again.
  return text == DefaultAbPushTime ? times : ParseTimeList(DefaultAbPushTime);
}

int64_t PushHandler::GetTimeStampByStr(std::string_view text) {
  // Full-width colons are accepted too, so "13：00" reads like "13:00".
  const std::vector<std::string> parts = Split(Replace(text, "：", ":"), ':');
  if (parts.size() < 2) return RefuseTime(text, Format("推送时间解析错误2: {0}, error=no minutes", text));
  const std::optional<int> hours = ParseInt(parts[0]);
  const std::optional<int> minutes = ParseInt(parts[1]);
  if (!hours || !minutes) return RefuseTime(text, Format("推送时间解析错误1: {0}", text));
  const int seconds = parts.size() == 3 ? ParseInt(parts[2]).value_or(0) : 0;
  // Hours past 23 run into the next day: "25:30" adds 91800 seconds, which is 01:30 tomorrow when
  // the day has 24 hours. The 64-bit factors keep large numbers from overflowing int.
  return GetCurrentDayTimestamp() + *hours * int64_t{3600} + *minutes * int64_t{60} + seconds;
}

}  // namespace purlwick
