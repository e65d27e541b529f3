// The one presentation of rewards that a feature has already granted: a mask that holds input, a chest that
// opens, and a page that lists the items. It only shows; the inventory is the caller's business.
//
//   LogicManager::Find<RewardsUILogic>()->OpenUI({Coin}, {100}, {}, RewardUIType::Normal, task, true);
//
// One presentation runs at a time. Whatever happens to it, its completion callback runs once and its popup
// task is finished, so that a sequence or the popup queue always goes on.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/ui_data.h"
#include "home/rewards/reward_float.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {

class Template;

// None floats its items and closes by itself; Normal closes on any tap; the others have a collect button.
enum class RewardUIType { None, Normal, Collect, Spin };

// A panel's deletion empties its record, so each stage hands the next one a copy.
class RewardsData : public UIDataBase {
 public:
  explicit RewardsData(RewardUIType type) : Type(type) {}

  bool IsExtraReward(int index) const { return ExtraRewardIndices && ExtraRewardIndices->contains(index); }
  // The same presentation on a record of its own, without the popup task.
  std::shared_ptr<RewardsData> Copy() const;
  void OnDelete() override;

  RewardUIType Type;
  std::vector<int> RewardItems;
  // By the index of the item.
  std::vector<int> RewardCounts;
  // The items that wear the "Extra" badge.
  std::optional<std::set<int>> ExtraRewardIndices;
  // Where the chest sets off, in its panel.
  Vec2 StartPos;
  // The items float up as the page closes.
  bool IsFly = false;
  bool SkipCoinFloatFeedback = false;
  bool UseFloatFade = true;
  // False keeps the mask, and another page can open over it.
  bool CloseMaskOnExit = true;
  std::string TapTextLocalizationKey = "common_tap_to_continue";
  std::string TapTextOverride;
  // Runs once, also when nothing could be shown. Wrap it in Bound if it captures an object.
  std::function<void()> OnClaimed;
};

class RewardsUILogic : public BaseLogic, public RewardFloats {
 public:
  using Action = std::function<void()>;
  using BaseLogic::OpenUI;

  static constexpr float TaskFinishDelaySeconds = 1;

  // While another presentation runs this one is refused: its callback runs and its task ends at once.
  void OpenUI(std::shared_ptr<RewardsData> rewards);
  void OpenUI(std::vector<int> items, std::vector<int> counts, Vec2 start, RewardUIType type,
              TaskItemPtr task = nullptr, bool is_fly = false, bool skip_coin_float = false,
              Action on_claimed = nullptr, bool use_float_fade = true);
  void OpenUI(const std::vector<RewardData>& rewards, Vec2 start, RewardUIType type,
              TaskItemPtr task = nullptr, bool is_fly = false, bool skip_coin_float = false,
              Action on_claimed = nullptr, bool use_float_fade = true);
  // The page alone, over whatever mask is open. Refused while a chest or a page is up, like OpenUI.
  void ShowRewardPage(std::shared_ptr<RewardsData> rewards);

  // Closes the page and, when asked, the mask; the latter tells the boosters' listeners to look again.
  void CloseRewardPage(std::string_view close_animation, bool close_mask);
  void CloseUI(std::string_view close_animation) { CloseRewardPage(close_animation, true); }
  // Leaves the mask.
  void CloseUI() override;
  void NotifyRewardsClaimedIfNeeded();
  // Whether a mask, a chest or a page of a presentation is up or on its way.
  bool IsPresenting() const;

  // For the chest, once it has opened.
  void ShowPageAfterChest();

  // A coin flight into a counter of the caller's own, and the end of an owner's flights
  // (fly_coin_controller.h).
  static void PlayFlyCoin(Vec2 start, Vec2 end, int count, Ref<Node> parent, std::shared_ptr<Template> coin,
                          Action on_complete, Action on_one_create, Action on_one_finish, Owner owner);
  static void KillFlyCoin(Owner owner);

  // Of the current presentation, or the last one.
  std::shared_ptr<RewardsData> Rewards;
  TaskItemPtr TaskItem;

 private:
  void Begin(const std::shared_ptr<RewardsData>& rewards);
  void OpenPage(std::shared_ptr<RewardsData> page, TaskItemPtr task);
  // Ends a presentation that could not be shown, or was refused.
  static void GiveUp(RewardsData& rewards, const TaskItemPtr& task, bool close_mask);
};

// On the shared timer module, whatever else has gone by then; at once for 0 seconds or without timers.
void RunLater(float seconds, std::function<void()> action);
// Marks a task finished a moment later. Safe for a finished task.
void FinishTaskLater(TaskItemPtr task, float seconds);

}  // namespace purlwick
