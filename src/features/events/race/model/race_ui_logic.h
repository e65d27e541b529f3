// FennowFlightUILogic: the race's door for the rest of the game. It decides when the race's popups open and
// how the settlement of a round unfolds on screen: the race screen in settle mode, its planes, the reward
// popup, the new-round prompt and, after a level, the level page's continuation. It owns no saved state;
// the rules are FennowFlightDataManager's. The records its panels are opened with are here too.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "features/events/race/model/race_data.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

enum class FennowFlightOpenSource : int { Home = 0, Settlement = 1 };
enum class FennowFlightOpenAnimMode : int { Normal = 0, FirstGuide = 1, Settle = 2 };
enum class FennowFlightWelcomeSource : int { Home = 0, MainLineSettlement = 1, JourneySettlement = 2 };

class FennowFlightUIData : public UIDataBase {
 public:
  void OnDelete() override;
  FennowFlightOpenSource Source = FennowFlightOpenSource::Home;
  FennowFlightOpenAnimMode AnimMode = FennowFlightOpenAnimMode::Normal;
  std::function<void()> OnClose;
};

class FennowFlightWelcomeUIData : public UIDataBase {
 public:
  void OnDelete() override;
  FennowFlightWelcomeSource Source = FennowFlightWelcomeSource::Home;
  bool OpenMainAfterClose = false;
  std::function<void()> OnClosed;
};

struct FennowFlightRewardItemData {
  int RewardId = 0;
  int Count = 0;
  bool operator==(const FennowFlightRewardItemData&) const = default;
};

class FennowFlightRewardUIData : public UIDataBase {
 public:
  void OnDelete() override;
  FennowFlightOpenSource Source = FennowFlightOpenSource::Home;
  int Rank = 0;
  std::vector<FennowFlightRewardItemData> Rewards;
  std::function<void()> OnClosed;
};

class FennowFlightUILogic : public BaseLogic {
 public:
  void OnInit() override { Clear(); }
  void OnDelete() override;

  void CheckActive();
  void OnGameComplete();
  bool ShouldShowSettlementTips() const;
  bool CanShowWelcome();
  void EnqueueWelcomeTask(FennowFlightWelcomeSource source);
  void EnqueueSettlementTask(FennowFlightOpenSource source);
  // Runs `on_complete` once: at once when no round waits to be settled, else when its settlement is over.
  void TryShowSettlementFromGame(std::function<void()> on_complete);
  void TryShowPendingRewardFromHome();

  void OpenUI() override { OpenUI(FennowFlightOpenSource::Home, nullptr); }
  void OpenUI(FennowFlightOpenSource source, std::shared_ptr<TaskItemBase> ui_task);
  void CloseUI() override;
  void ShowHelp(UIDataPtr data = nullptr);
  void CloseHelp();
  void ShowReward(std::shared_ptr<FennowFlightRewardUIData> data);
  void CloseReward() {}

  // The race screen in settle mode, as it initialises: settles the round and prepares the reward. False
  // when there is nothing to settle (the screen then closes without showing). `show_new_round_prompt` is
  // the screen's.
  bool OnSettlementViewShown(FennowFlightUIData& screen, std::function<void()> show_new_round_prompt);
  // The settle animation has brought the planes to their places.
  void OnSettleAnimFinished(FennowFlightUIData& screen);
  void CompleteGameSettlement();

  FennowFlightOpenAnimMode ResolveOpenAnimMode();
  bool IsMainUIOpening() const { return main_ui_opening_; }

 private:
  void Clear();

  bool main_ui_opening_ = false;
  bool help_ui_opening_ = false;
  std::function<void()> game_settlement_completion_;
  std::shared_ptr<FennowFlightRewardUIData> pending_reward_data_;
  bool close_main_when_reward_shown_ = false;
};

}  // namespace purlwick
