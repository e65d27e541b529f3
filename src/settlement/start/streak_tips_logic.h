// Counts the levels won on the local day, and tells the player as a level opens. The telling is behind the
// fixed switch IsOpenStreakTips.
#pragma once

#include <functional>
#include <optional>

#include "framework/core/logic_manager.h"

namespace purlwick {

class GameUIPanelBase;

class StreakTipsUILogic : public BaseLogic {
 public:
  static constexpr int MinDisplayMainLevel = 7;
  static constexpr int MinDisplayCompletedCount = 2;
  static constexpr char LocalizationKey[] = "streak_tips";

  int GetTodayCompletedLevelCount();
  // Once for each won attempt. Answers today's count.
  int AccumulateCompletedLevel();
  // Nothing unless the tip is due.
  std::optional<int> TryGetDisplayCount();

  // With `use_start_tips_panel` the count is left to the start text's sign.
  void PlayMainLineEntryPresentation(Ref<GameUIPanelBase> panel, bool use_start_tips_panel);
  // For a journey level.
  void EnqueueStreakEntryTask(Ref<GameUIPanelBase> panel);
  void TryShow(Ref<GameUIPanelBase> panel, std::function<void()> on_close);
  void TrackShow(int completed_count, bool is_journey);
};

}  // namespace purlwick
