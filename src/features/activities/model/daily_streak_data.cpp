/*
 * Counts winning days in a row, pays the chest days and works out what the streak panel shows.
 * OnGameStart stamps the entry time, OnGameComplete hands a win to AddStreak, which picks the day
 * it belongs to, and AddStreakDone records it, raises NeedPopup and pays. TakePanelTurn later uses
 * NeedPopup up. A break is not written when it happens: it shows when lastWinTime is compared with
 * today, so the old count survives for the protect offer. ProtectStreak then moves lastWinTime to
 * yesterday, while ResetStreak clears the count.
 */
#include "features/activities/model/daily_streak_data.h"

#include "framework/ui/ugui_manager.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "config/tables.h"
#include "features/activities/model/activity_hooks.h"
#include "framework/config/config_load_manager.h"
#include "framework/storage/storage_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DailyStreak";

DateTime DateOf(int64_t unix_seconds) { return TimeUtility::TimeStampToDateTime(unix_seconds).Date(); }
DateTime Today() { return WallClock::Today(); }
int LevelId() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

}  // namespace

void DailyStreakDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  ResetStreak();
}

bool DailyStreakDataManager::IsUnlock() {
  if (!GameAbData::IsOpenDailyStreak()) {
    DebugUtility::Log(kTag, "ab关，daily_streak_switch != 1");
    return false;
  }
  const int constant = ConfigHelper::GetConstTabValueByKey("daily_streak_level", 11);
  // A stored level outranks the table: unlocked at 11, a player on level 12 keeps the feature even
  // if the constant later rises to 20.
  const int needed = m_Data->openLevel >= 1 ? m_Data->openLevel : constant;
  const int level = LevelId();
  if (level < needed) {
    DebugUtility::Log(kTag, Format("ab开了，关卡没到,需要的关卡{0}，当前的关卡{1}", needed, level));
    return false;
  }
  if (m_Data->openLevel == 0) m_Data->openLevel = constant;
  Save();
  return true;
}

void DailyStreakDataManager::AddStreak(bool force) {
  if (!IsUnlock()) return;
  int64_t credited = TimeUtility::LocalTimeStamp();
  DateTime win_date = Today();
  // Entered yesterday and won after midnight: the win belongs to the day of entry.
  if (EnterGameTime != 0 && DateOf(EnterGameTime) == Today().AddDays(-1)) {
    // Entered at 23:50 and won at 00:10, the win is credited to the entry time. If that day was
    // counted already, the date check below ends the call, and a level entered after midnight can
    // still count for the new day.
    credited = EnterGameTime;
    win_date = DateOf(EnterGameTime);
  }
  const DateTime last_win_date = DateOf(m_Data->lastWinTime);
  if (!force && win_date < last_win_date) {
    // The clock was set back: that day has been counted already.
    DebugUtility::LogWarning(
        kTag,
        Format("The clock is before the last win; this win counts no streak day: today={0}, lastWin={1}",
               win_date.ToString("yyyyMMdd"), last_win_date.ToString("yyyyMMdd")));
    return;
  }
  // One count a day; `force` passes both this check and the clock check above.
  if (!force && win_date == last_win_date) return;
  // With a last win on the 4th, a win on the 5th continues the streak and one on the 6th restarts
  // it, as AddStreakDone raises the 0 to 1. A lastWinTime of 0 falls in 1970 and restarts it too.
  if (win_date > last_win_date.AddDays(1)) m_Data->curStreak = 0;
  AddStreakDone(credited);
}

void DailyStreakDataManager::AddStreakDone(int64_t time_stamp) {
  const SaveTogether together;
  // Tested before the increment, while a count of 0 still marks the first day of a streak.
  if (m_Data->curStreak < 1) m_Data->startOfWeek = GetTodayOfWeek(time_stamp);
  NeedPopup = true;
  m_Data->lastWinTime = time_stamp;
  ++m_Data->curStreak;
  m_Data->maxStreak = std::max(m_Data->maxStreak, m_Data->curStreak);
  Save();
  // The event and the reward both read curStreak, for the order in the block and for the row id,
  // so they follow the increment.
  TrackStatus("streak_success");
  DeliverReward();
}

int DailyStreakDataManager::RowIdOfDay(int streak) {
  const int k = std::max(streak - 1, 0);
  // k counts from 0, and the parity of k / 7 picks the set of rows. Day 7 has k 6 and gives row 7,
  // day 8 gives 7 * 1 + 1 = 8, day 14 gives 14, and day 15 is back at row 1. A streak of 0 reads
  // row 1.
  return k % 7 + 7 * (k / 7 % 2) + 1;
}

const cfg::Activity::DailyStreak* DailyStreakDataManager::GetCurCfg() const {
  const int id = RowIdOfDay(m_Data->curStreak);
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  const cfg::Activity::DailyStreak* row = tables ? tables->TbDailyStreak.GetOrDefault(id) : nullptr;
  if (!row) DebugUtility::LogError(kTag, Format("连胜奖励配置不存在，id: {0}", id));
  return row;
}

void DailyStreakDataManager::DeliverReward() {
  const cfg::Activity::DailyStreak* row = GetCurCfg();
  if (!row || row->IsReward == 0) return;
  using Items = ResourceIdConfig;
  for (const auto [item, count] :
       {std::pair{Items::Coin, row->Coin}, std::pair{Items::PurlwickMagnet, row->Magnet},
        std::pair{Items::PurlwickClaw, row->Claw}, std::pair{Items::PurlwickShrinker, row->Shrinker}}) {
    if (count <= 0) continue;
    UserPropDataManager::Instance().AddProp(item, count, "daily_streak", false, false);
    TrackReward(item, count);
  }
}

bool DailyStreakDataManager::IsInStreak() const {
  if (m_Data->lastWinTime < 1) return false;
  // A last win after today is a clock set back, which breaks nothing.
  return DateOf(m_Data->lastWinTime) >= Today().AddDays(-1);
}

bool DailyStreakDataManager::IsInSameDay() const {
  return m_Data->lastWinTime >= 1 && DateOf(m_Data->lastWinTime) == Today();
}

int DailyStreakDataManager::GetTodayOfWeek(int64_t time_stamp) {
  return (time_stamp < 1 ? WallClock::Now() : TimeUtility::TimeStampToDateTime(time_stamp)).DayOfWeek();
}

bool DailyStreakDataManager::CanShowProtectPopup() {
  // Asks for a count above 0 whose last win is older than yesterday. The flag blocks a second
  // offer for the same break.
  return IsUnlock() && !m_Data->hasProtectPopup && m_Data->curStreak > 0 && !IsInStreak();
}

void DailyStreakDataManager::SetHasProtectPopup(bool shown) {
  m_Data->hasProtectPopup = shown;
  Save();
}

void DailyStreakDataManager::ProtectStreak() {
  m_Data->hasProtectPopup = false;
  ++m_Data->protectCnt;
  // Shifts the block so that today is the next day to win. With a streak of 9 on a Wednesday, (3 -
  // 2 + 7) % 7 = 1: Monday and Tuesday stand for days 8 and 9, and a win today makes 10.
  m_Data->startOfWeek = CalculateStartOfWeek(Today().DayOfWeek(), m_Data->curStreak % 7);
  // Noon of the previous local date: yesterday counts as won whatever the clock does around a change of
  // daylight-saving time.
  m_Data->lastWinTime = TimeUtility::DateTimeToTimeStamp(Today().AddDays(-1).AddHours(12));
  Save();
  TrackStatus("protect_success");
}

void DailyStreakDataManager::ResetStreak() {
  // A broken streak that has not been offered back yet is left alone, so that CanShowProtectPopup
  // still finds its count.
  if (!m_Data->hasProtectPopup || IsInStreak()) return;
  m_Data->hasProtectPopup = false;
  ++m_Data->lostCnt;
  // Sent before the count is cleared, so the event carries the length of the lost streak, and
  // after lostCnt is raised, so it includes this loss.
  TrackStatus("streak_fail");
  m_Data->curStreak = 0;
  m_Data->lastWinTime = 0;
  m_Data->startOfWeek = Today().DayOfWeek();
  Save();
}

void DailyStreakDataManager::TrackStatus(const std::string& status) {
  AnalyticsManager::Track512Commit(analyze::DailyStreakStatus{
      .StreakStatus = analyze::DailyStreakStatus::StreakStatusEnum(status),
      .Level = LevelId(),
      .StreakLostNum = m_Data->lostCnt,
      .StreakNum = m_Data->curStreak,
      .StreakNumMax = m_Data->maxStreak,
      .StreakOrder = OrderInBlock(),
      .StreakProtectNum = m_Data->protectCnt,
  });
}

void DailyStreakDataManager::TrackReward(int reward_id, int reward_count) {
  AnalyticsManager::Track512Commit(analyze::DailyStreakReward{
      .Level = LevelId(),
      .RewardId = reward_id,
      .RewardNum = reward_count,
      .StreakNum = m_Data->curStreak,
      .StreakOrder = OrderInBlock(),
  });
}

std::string DailyStreakPanel::TitleKey(const DailyStreakDataManager& streak, DailyStreakOpenSrc src) {
  if (src == DailyStreakOpenSrc::Protect) return "daily_streak_tips_protect";
  const int count = streak.CurStreak();
  if (count <= 1) return "daily_streak_tips_1";
  const int r = count % 7;
  // Day 7 takes key 7 and day 8 takes key 8, apart from the first day's key 1; then 9 takes key 2,
  // 14 takes 7 and 15 takes 8.
  return Format("daily_streak_tips_{0}", r == 0 ? 7 : r == 1 ? 8 : r);
}

DailyStreakDayNode DailyStreakPanel::Node(const DailyStreakDataManager& streak, int index) {
  static constexpr const char* kWeekdays[] = {"daily_streak_sun", "daily_streak_mon", "daily_streak_tue",
                                              "daily_streak_wed", "daily_streak_thu", "daily_streak_fri",
                                              "daily_streak_sat"};
  const int count = streak.CurStreak();
  const int base = count < 1 ? WallClock::Today().DayOfWeek() : streak.StartOfWeek();
  DailyStreakDayNode node;
  // The second + 7 and % 7 keep the array index in 0 to 6 even if the saved weekday is negative.
  node.weekdayKey = kWeekdays[((base + index) % 7 + 7) % 7];
  node.rowId = index + 7 * (std::max(count - 1, 0) / 7 % 2) + 1;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  const cfg::Activity::DailyStreak* row = tables ? tables->TbDailyStreak.GetOrDefault(node.rowId) : nullptr;
  if (!row) DebugUtility::LogError("DailyStreakUIView", Format("连胜奖励配置不存在，id: {0}", node.rowId));
  node.isChest = row && row->IsReward == 1;
  const int won_today = streak.IsInSameDay() ? 1 : 0;
  // Today's win is taken out before the remainder, so a full block does not wrap to 0: 7 days with
  // today won give k = 6 and light all seven. With 3 days, indexes 0 to 2 are lit whether or not
  // today is won.
  const int k = (count - won_today) % 7;
  node.isLit = won_today == 1 ? index <= k : index < k;
  return node;
}

void DailyStreakUILogic::OnGameStart() {
  if (auto* streak = DailyStreakDataManager::InstanceOrNull())
    streak->EnterGameTime = TimeUtility::LocalTimeStamp();
}

void DailyStreakUILogic::OnGameComplete() {
  if (auto* streak = DailyStreakDataManager::InstanceOrNull(); streak && streak->IsBound())
    streak->AddStreak(false);
}

bool DailyStreakUILogic::TakePanelTurn(DailyStreakOpenSrc src) {
  auto* streak = DailyStreakDataManager::InstanceOrNull();
  // IsBound comes before IsUnlock, which reads the record.
  if (!streak || !streak->IsBound() || !streak->IsUnlock()) return false;
  if (src == DailyStreakOpenSrc::Game && !streak->NeedPopup) return false;
  // Cleared for every source, so opening from home also uses up the turn a win had earned.
  streak->NeedPopup = false;
  return true;
}

void DailyStreakUILogic::OpenUI(DailyStreakOpenSrc src, std::function<void()> on_close, TaskItemPtr task) {
  if (!TakePanelTurn(src)) {
    // With no panel to close, the callback and the task are completed here so that whatever waits
    // on them goes on. The check skips a task that is already finished.
    if (on_close) on_close();
    if (task && !task->CheckTaskFinish()) task->SetAsFinish();
    return;
  }
  auto data = std::make_shared<DailyStreakUIData>();
  data->OpenSrc = src;
  data->OnClose = std::move(on_close);
  data->m_TaskItem = std::move(task);
  ActivityHooks::ShowPanel(UIStringConfig::DAILY_STREAK, std::move(data));
}

void DailyStreakUILogic::CloseUI() {
  if (auto* ui = UGUIManager::InstanceOrNull()) ui->CloseUI(UIStringConfig::DAILY_STREAK);
}

bool DailyStreakUILogic::CanGuideDisconnectTip() const {
  auto* streak = DailyStreakDataManager::InstanceOrNull();
  return streak && streak->IsBound() && streak->CanShowProtectPopup();
}

}  // namespace purlwick
