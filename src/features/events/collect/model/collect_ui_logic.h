// CollectUILogic: the collect event's single entry for the level page, the win screens, the home screen,
// the in-level settings and the event's own views. Every visible step is gated by the event's readiness:
// the switch is on and the "CollectHat" content can open. Its popups' argument records are here too.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/loading/builtin_ui_component.h"
#include "base/math.h"
#include "features/events/collect/model/collect_data.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class CatModel;
class MvpLevelRuntime;
struct MvpLevelConfig;

// One line of a reward popup. Lists built through AddRewardItem hold each id once, with counts
// above 0.
struct CommonRewardPopupItem {
  int RewardId = 0;
  int Count = 0;
  bool operator==(const CommonRewardPopupItem&) const = default;
};

// Tells the popup whether the rewards were already given or are still to be given on claim.
// CollectUILogic leaves the default, GrantedBeforeOpen, in the popups it builds.
enum class CommonRewardPopupGrantMode : int { GrantedBeforeOpen = 0, GrantOnClaim = 1 };

// Arguments of the shared reward panel, used for stage rewards, endless chests and the grand
// prize. The builders replace the dialog, button and ad names, so the defaults apply only where a
// builder leaves a field alone.
class CollectRewardUIData : public UIDataBase {
 public:
  void OnDelete() override;

  std::string TitleStr;
  std::string MsgStr;
  bool HideMsg = false;
  // In the settlement this is the link to the next popup; if the panel does not run it, the steps
  // after it do not happen. It may be empty, as in the queued grand prize task.
  std::function<void()> Callback;
  // Set only for the grand prize, where it reports the claim to the manager.
  std::function<void()> OnClaimed;
  std::vector<CommonRewardPopupItem> Rewards;
  CommonRewardPopupGrantMode GrantMode = CommonRewardPopupGrantMode::GrantedBeforeOpen;
  std::string ClaimRewardSource = "common_reward_popup";
  std::string DoubleRewardSource = "video_win";
  std::string DoubleRewardAdId = "Rewarded1";
  bool ShowDoubleReward = true;
  std::string DlgName = "collect_grand_prize";
  std::string DlgSource = "game_end_scr";
  std::string ClaimBtnName = "claim";
  std::string ClaimBtnSource = "win_chest";
  std::string DoubleBtnName = "claim_double";
  std::string DoubleBtnSource = "win_chest";
  // Used for analytics: the handler sends one record per call, for the reward and the double flag
  // it is given.
  std::function<void(const CommonRewardPopupItem& reward, bool is_double)> OnRewardGranted;
  bool IsFlyReward = false;
};

class CollectWelcomeData : public UIDataBase {
 public:
  std::string ViewFrom;
};

class CollectTimeTipsUIData : public UIDataBase {
 public:
  CollectChipType ChipType = CollectChipType::NONE;
};

class CollectQuitLevelUIData : public UIDataBase {
 public:
  int CollectNum = 0;
  CollectChipType ChipType = CollectChipType::NONE;
  // The quit action itself, so the level is left only when the panel runs it.
  std::function<void()> Callback;
};

// Holds no event progress of its own: each method asks the bound manager again and copes with
// there being none. Steps that take a callback either run it at once or pass it on to a popup, a
// hook or a timer.
class CollectUILogic : public BaseLogic {
 public:
  static constexpr char HotUpdateFeatureId[] = "CollectHat";
  static constexpr char CollectChipTopBarTemplate[] = "CollectBarTopCollect";
  static constexpr float RewardPopupSwitchDelay = 0.25f;

  static bool IsAbOpen();
  static bool IsResourceReady();

  // ---- The level page, in the order of a level

  void InitializeLevel(MvpLevelRuntime* runtime, bool can_initialize_collect, bool continued_from_save,
                       bool is_element_guide_json);
  void AddGuideTipTask();
  void AddCollectTimeTipsTask(const MvpLevelRuntime* runtime);
  bool TryAddConsumedCollect(MvpLevelRuntime* runtime, const CatModel* cat);
  void PlayCollectFly(const MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position,
                      bool accepted_before_timeout, std::function<void()> on_arrived);
  void CompleteLevel(CollectChipType collect_chip_type, int collect_chip_num, int level_id);
  bool HasGudieFirst() const;

  // ---- The win screens

  void TryShowSettleRewards(std::function<void()> callback);
  // The big chip icon and the chips added by the last settlement; empty and 0 when there were none.
  void GetRewardItemIconAndName(std::string& icon_name, int& num_count) const;
  void EnqueueWelcomeTask(const std::string& view_from);

  // ---- Home and the level settings

  CollectChipType GetCurrentLevelCollectChipType() const;
  void OpenLevelQuit(std::function<void()> action, int collect_num, CollectChipType chip_type);

  // ---- The views

  void OpenCollectUI();
  void CloseCollectUI();
  void OpenWelcomeUI(std::shared_ptr<CollectWelcomeData> data);
  void CloseWelcomeUI();
  void OpenCollectRewardUI(UIDataPtr data);
  void CloseGrandPrizeUI();
  void CloseLevelQuit();
  static std::string GetCollectChipName(CollectChipType type) {
    return CollectDataManager::GetCollectChipName(type);
  }
  void OnGudieFirst();
  static std::string ResolveCollectTimeTipsLocalizationKey(int ab_value);
  static std::string ResolveCollectTimeTipsIconName(CollectChipType chip_type);

  // The static checks take plain values and read no shared state, so a caller has to gather the
  // inputs and ask again if they may have changed.
  static bool CanShowCollectTimeTips(bool timed, bool resource_ready, bool has_collect_chips,
                                     bool already_shown) {
    return timed && resource_ready && has_collect_chips && !already_shown;
  }
  static bool CanExecuteCollectTimeTips(bool eligible, bool is_ui_open) { return eligible && !is_ui_open; }
  static bool CanAssignCollectChipsToNewLevel(bool resource_ready, bool has_shown_welcome) {
    return resource_ready && has_shown_welcome;
  }
  // Works with readiness as passed in for the time of init, so the caller should not substitute a
  // later value.
  static bool ShouldRevealHomeCollectBar(bool entrance_visible, bool resource_ready_at_init) {
    return entrance_visible && resource_ready_at_init;
  }
  // A chip accepted before the timeout may still fly after it: timed out and accepted early gives
  // true, timed out and not accepted early gives false. Without a timeout only the chip matters.
  static bool CanPlayCollectFly(bool has_collect_chip, bool timed_out, bool accepted_before_timeout) {
    return has_collect_chip && !(timed_out && !accepted_before_timeout);
  }

  // ---- The settlement's popups

  bool CanShowWelcome() const;
  bool CanShowGrandPrizeReward() const;
  void TryShowGrandPrizeReward(std::function<void()> callback);
  void AddShowGrandPrizeRewardTask();
  void TryShowSmallReward(std::function<void()> callback);
  // Negative start indexes are treated as 0; one at or past the end just runs the callback.
  void TryShowEndlessChestRewards(int start_index, std::function<void()> callback);
  bool HasSettleSmallReward() const;
  bool HasSettleEndlessChestReward() const;
  void DelayRewardPopupSwitch(std::function<void()> action);
  // The callers pass type 1 for stage rewards and endless chests, and 2 for the grand prize.
  static void TrackCollectReward(const CommonRewardPopupItem& reward, int reward_type, bool is_double_reward);
  static void AddRewardItem(std::vector<CommonRewardPopupItem>* list, int reward_id, int count);
  std::shared_ptr<CollectRewardUIData> BuildGrandPrizeRewardUIData(std::function<void()> callback) const;

  // The level's collect fields, cleared and set up.
  static void ClearLevelCollectConfig(MvpLevelConfig* config);
  static void InitializeCollectTimerConfig(MvpLevelConfig* config);
  static int ResolveCollectJsonDisappearSeconds();
  static int GetRandomCollectCount();
  bool CanShowCollectTimeTipsForRuntime(const MvpLevelRuntime* runtime) const;

  void OnDelete() override;

 private:
  // Valid only during the gap between two popups; released when the delayed step runs or when this
  // object is deleted.
  GlobalInputBlockerHandle reward_popup_switch_blocker_;
};

}  // namespace purlwick
