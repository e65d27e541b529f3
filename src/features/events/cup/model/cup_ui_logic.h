// FennowCupUILogic: the cup's entry for the rest of the game. It feeds won levels into the leaderboard,
// picks the classic or the league presentation, opens the leaderboard and the rank-up popup, and queues the
// cup's popups in the popup queue: the reward that settles an ended list, the welcome that creates the next
// one, the help and the league tips. All state is FennowCupDataManager's. The records its panels are opened
// with are here too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "features/events/cup/model/cup_data.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class FennowCupUIData : public UIDataBase {
 public:
  void OnDelete() override;
  std::function<void()> OnClose;
};

class FennowCupWelcomeUIData : public UIDataBase {
 public:
  void OnDelete() override;
  std::function<void()> OnPlay;
};

class FennowCupRankUpData : public UIDataBase {
 public:
  void OnDelete() override;
  std::function<void()> OnClose;
};

struct FennowCupRewardItemData {
  int RewardId = 0;
  int Count = 0;
  bool operator==(const FennowCupRewardItemData&) const = default;
};

enum class FennowCupLeagueChangeType : int { None = 0, Promote = 1, Demote = 2 };

class FennowCupRewardUIData : public UIDataBase {
 public:
  int Rank = 0;
  int OldLeague = 0;
  int NewLeague = 0;
  std::vector<FennowCupRewardItemData> Rewards;

  bool HasLeagueChanged() const { return OldLeague >= 1 && NewLeague > 0 && OldLeague != NewLeague; }
  FennowCupLeagueChangeType LeagueChangeType() const {
    if (!HasLeagueChanged()) return FennowCupLeagueChangeType::None;
    return NewLeague > OldLeague ? FennowCupLeagueChangeType::Promote : FennowCupLeagueChangeType::Demote;
  }
};

// What the cup took of the last won level, from its result steps to its win screen. It lives with the logic,
// so a new game starts without it.
struct FennowCupWin {
  FennowCupType chip_type = FennowCupType::None;
  int cats = 0;
  // A journey level that already had its three stars before the win moves no opponent. Read before the
  // journey records the win's stars.
  bool crowned_before_win = false;
};

class FennowCupUILogic : public BaseLogic {
 public:
  static constexpr char LogTag[] = "FennowCupTask";

  void OnInit() override { main_ui_opening_ = false; }
  void OnDelete() override;

  // A won level: its cup type, the cup cats eaten in it, and whether the opponents advance.
  void OnGameComplete(FennowCupType chip_type, int add_value, bool add_bot_value);
  void CheckActive();
  FennowCupWin& LastWin() { return last_win_; }
  const FennowCupWin& LastWin() const { return last_win_; }

  bool CanShowReward() const;
  bool CanShowWelcome() const;
  bool CanShowHelp() const;
  bool CanShowLeagueTips() const;
  bool UseLeagueUI() const;

  void TryShowReward(const std::string& source);
  void TryShowWelcome(const std::string& source, std::function<void()> on_play);
  void TryShowLeagueTips(int priority);
  void TryShowHelp(const std::string& source);
  // Runs `on_close` once the rank-up popup is done, at once when the rank did not improve.
  void TryShowUpRank(std::function<void()> on_close);
  bool IsUpRank() const;
  bool TryPrepareLeagueTips();

  void OpenUI() override;
  void CloseUI() override;
  void OpenRankUpUI();
  void CloseRankUpUI();
  void ShowHelp(const std::string& source, UIDataPtr data = nullptr);
  void CloseHelp();

  static std::string GetTaskDebugText(const TaskItemBase* task);

 private:
  void ShowReward(const std::shared_ptr<TaskItemBase>& task);
  void ShowWelcome(std::shared_ptr<FennowCupWelcomeUIData> data);
  // Opens a popup whose task, or `on_failed`, must still run when no view arrives.
  void ShowTaskPanel(const std::string& panel, UIDataPtr data, std::function<void()> on_failed = nullptr);

  bool main_ui_opening_ = false;
  FennowCupWin last_win_;
};

}  // namespace purlwick
