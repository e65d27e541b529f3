// The daily win streak: consecutive local days with at least one won level. Days come in blocks of seven,
// each with a row of TbDailyStreak; a chest day pays at the win that reaches it. A broken streak is offered
// back once for a rewarded ad. DailyStreakDataManager keeps it in "DailyStreakData"; the level page reports
// to DailyStreakUILogic.
#pragma once

#include <functional>
#include <string>

#include "base/record.h"
#include "config/activity.h"
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/ui_data.h"
#include "player/data_manager.h"

namespace purlwick {

struct DailyStreakData : BaseData {
  int curStreak = 0;
  // Unix seconds credited to the last counted win; 0 for none.
  int64_t lastWinTime = 0;
  // The weekday (Sunday 0) on which the streak's blocks of seven begin.
  int startOfWeek = 0;
  // The keep-the-streak offer has shown for the current break, unanswered.
  bool hasProtectPopup = false;
  // The unlock level, fixed at the first unlock.
  int openLevel = 0;
  int lostCnt = 0;
  int protectCnt = 0;
  int maxStreak = 0;

  void Reset() { *this = {}; }
  PURLWICK_FIELDS(DailyStreakData, curStreak, lastWinTime, startOfWeek, hasProtectPopup, openLevel, lostCnt,
                  protectCnt, maxStreak)
};

class DailyStreakDataManager : public DataManagerSingleton<DailyStreakDataManager, DailyStreakData> {
 public:
  // Binds the file, then loses a streak whose offer went unanswered.
  void Init(const std::string& file_name) override;

  // Saves on every true answer, so it is asked on events, never every frame.
  bool IsUnlock();
  void AddStreak(bool force);
  void AddStreakDone(int64_t time_stamp);
  void DeliverReward();
  const cfg::Activity::DailyStreak* GetCurCfg() const;
  // The row id of a streak day: 1 to 7 in odd blocks, 8 to 14 in even ones.
  static int RowIdOfDay(int streak);
  bool IsInStreak() const;
  bool IsInSameDay() const;
  static int GetTodayOfWeek(int64_t time_stamp);
  bool CanShowProtectPopup();
  bool HasProtectPopup() const { return m_Data->hasProtectPopup; }
  void SetHasProtectPopup(bool shown);
  void ProtectStreak();
  void ResetStreak();
  void TrackStatus(const std::string& status);
  void TrackReward(int reward_id, int reward_count);
  static int CalculateStartOfWeek(int today_of_week, int offset) { return (today_of_week - offset + 7) % 7; }
  // The day of the current block, 1 to 7, and 0 without a streak.
  int OrderInBlock() const { return (m_Data->curStreak - 1) % 7 + 1; }

  int CurStreak() const { return m_Data->curStreak; }
  int StartOfWeek() const { return m_Data->startOfWeek; }
  int64_t EnterGameTime = 0;
  bool NeedPopup = false;
  DailyStreakData& Data() { return *m_Data; }
  void Save() { SaveData(true); }
};

// Why the streak panel opens.
enum class DailyStreakOpenSrc { Game = 0, Home = 1, Protect = 2 };

// The streak panel's argument. The base's task is the offer chain's, when it opens from the offer.
struct DailyStreakUIData : UIDataBase {
  DailyStreakOpenSrc OpenSrc = DailyStreakOpenSrc::Game;
  std::function<void()> OnClose;
};

// What the streak panel shows of one day of the current block of seven.
struct DailyStreakDayNode {
  std::string weekdayKey;  // "daily_streak_sun" to "daily_streak_sat".
  int rowId = 0;
  bool isChest = false;  // The row is a reward day.
  bool isLit = false;    // Won already: the days before today's, and today's once today is won.
};

// The panel's rules, for the view.
struct DailyStreakPanel {
  static std::string TitleKey(const DailyStreakDataManager& streak, DailyStreakOpenSrc src);
  // `index` from 0 to 6.
  static DailyStreakDayNode Node(const DailyStreakDataManager& streak, int index);
};

class DailyStreakUILogic : public BaseLogic {
 public:
  // The level page: a level page was made, and a level was won.
  void OnGameStart();
  void OnGameComplete();

  // Whether the streak panel opens now: always from home and after the offer, and after a level only
  // when that level counted a new day (which it then uses up).
  bool TakePanelTurn(DailyStreakOpenSrc src);
  // Opens the streak panel, or at once calls `on_close` and finishes `task`.
  void OpenUI(DailyStreakOpenSrc src, std::function<void()> on_close, TaskItemPtr task);
  using BaseLogic::OpenUI;
  // Closes the streak panel.
  void CloseUI() override;
  bool CanGuideDisconnectTip() const;
};

}  // namespace purlwick
