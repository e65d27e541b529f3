// The settlement of a won level: its counters, praise and rewards, the win screen, and the way on from there.
// The win's result steps call it (`win_result_steps.h`): OnGameComplete for every win before the saved level
// moves on, then on the main line BuildRecord and SaveLevelRewards; the page's hook that opens the win
// screen, answered in boot, calls OpenUI.
#pragma once

#include <memory>
#include <string>

#include "app/flow/play_data.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"
#include "settlement/win_text.h"

namespace purlwick {

struct LevelCompleteUIData : UIDataBase {
  std::shared_ptr<purlwick::CurrentLevelData> CurrentLevelData;
};

// The level that was won and the one that follows, from 1.
struct SettlementLevels {
  // Without a record, by the saved progress.
  static SettlementLevels Of(const CurrentLevelData* record);

  int completed = 1;
  int next = 2;
};

class LevelCompleteUILogic : public BaseLogic {
 public:
  using Record = std::shared_ptr<CurrentLevelData>;

  // Before the saved progress moves on. Fills the element counters from the description, which may be null.
  void OnGameComplete(const MvpLevelConfig* level_config, CompleteLevelConfig& counters);
  static void FillCompleteLevelConfig(const MvpLevelConfig& level_config, CompleteLevelConfig& counters);

  // The record of a won main-line level, with its coins and chest; all but the cup's fields. Grants nothing.
  Record BuildRecord(int level_one_based, int elapsed_seconds, int moves) const;
  // After the saved progress has moved on.
  void SaveLevelRewards(CurrentLevelData& record);

  void OpenUI() override { OpenUI(nullptr); }
  void OpenUI(Record record);
  void CloseUI() override;
  // Closes the open win screen, which goes home once it has faded: a welcome accepted over it. Home at once
  // when no win screen is open.
  void CloseUIToHome();
  // The same toward the next level: a welcome's play button over the win screen.
  void CloseUIToNextLevel();
  void NextLevel();
  void BackHome();

  const std::string& GetWinTextValue() const { return win_text_.text; }
  int GetWinTextId() const { return win_text_.id; }
  void LogNewWinTextIfShown() const;
  // The share of players that the current level is said to defeat, drawn anew each time.
  static int GetHardRank();
  static bool IsNewCompleteView();

  // Popups shown over the alternative page.
  void ClearPopCount() { popup_count_ = 0; }
  void OnPopUp() { ++popup_count_; }
  int GetPopUpCount() const { return popup_count_; }

 private:
  WinTextChoice win_text_;
  int popup_count_ = 0;
  // The level last paid for, and the player's coins then, before its chest.
  std::string paid_level_;
  int coins_before_chest_ = 0;
};

}  // namespace purlwick
