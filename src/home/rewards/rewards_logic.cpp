/*
 * Leads a presentation from mask to chest to page, opening each panel only after the one before it
 * has come up. A new presentation first passes a check that no other is in the way; then its
 * record and popup task become the current ones. The chest calls back for the page, which gets a
 * copy of the record. A refusal or a panel that fails to open ends in GiveUp, which runs the claim
 * callback and finishes the task. The page does the same for itself through the delayed helpers
 * here.
 */
#include "home/rewards/rewards_logic.h"

#include "home/rewards/fly_coin_controller.h"

#include "base/debug_utility.h"
#include "framework/core/message_manager.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/ui/ugui_manager.h"
#include "home/rewards/reward_views.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

constexpr char kTag[] = "RewardsUILogic";

// Every copy of a record then shares one callback, which runs once whichever copy runs it.
void MakeOnce(std::function<void()>& action) {
  // An empty callback stays empty, so callers can still test for one.
  if (!action) return;
  auto shared = std::make_shared<std::function<void()>>(std::move(action));
  action = [shared] {
    // The shared holder is emptied before the call, so a callback that leads back here finds
    // nothing to run. The copies need no word of it: once the page has run its own, the first
    // record's wrapper does nothing.
    if (const auto run = std::exchange(*shared, nullptr)) run();
  };
}

void RunOnce(std::function<void()>& action) {
  if (const auto run = std::exchange(action, nullptr)) run();
}

bool IsUp(std::string_view panel) {
  // Without a UI manager no panel counts as up.
  return UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpenOrOpening(panel);
}

}  // namespace

void RunLater(float seconds, std::function<void()> action) {
  TimerModule* timers = ModuleManager::FindModule<TimerModule>();
  if (timers && seconds > 0) {
    // No panel owns the timer, so closing one does not cancel it. The action must hold what it
    // uses, or test its refs when it runs.
    timers->SetDelay(Owner::Forever(), seconds, std::move(action));
  } else {
    action();
  }
}

void FinishTaskLater(TaskItemPtr task, float seconds) {
  if (!task) return;
  RunLater(seconds, [task] {
    // Tested when the delay is over, not before, as the task may have been finished in the
    // meantime.
    if (!task->CheckTaskFinish()) task->SetAsFinish();
  });
}

// A new field must be added here as well, or a page that follows a chest shows its default. The
// popup task is left out because the logic holds it for the whole presentation.
std::shared_ptr<RewardsData> RewardsData::Copy() const {
  auto copy = std::make_shared<RewardsData>(Type);
  copy->RewardItems = RewardItems;
  copy->RewardCounts = RewardCounts;
  copy->ExtraRewardIndices = ExtraRewardIndices;
  copy->StartPos = StartPos;
  copy->IsFly = IsFly;
  copy->SkipCoinFloatFeedback = SkipCoinFloatFeedback;
  copy->UseFloatFade = UseFloatFade;
  copy->CloseMaskOnExit = CloseMaskOnExit;
  copy->TapTextLocalizationKey = TapTextLocalizationKey;
  copy->TapTextOverride = TapTextOverride;
  copy->OnClaimed = OnClaimed;
  return copy;
}

void RewardsData::OnDelete() {
  RewardItems.clear();
  RewardCounts.clear();
  ExtraRewardIndices.reset();
  TapTextLocalizationKey.clear();
  TapTextOverride.clear();
  // Dropped without being run. Whoever closes a panel has to take the callback out first, as the
  // page does.
  OnClaimed = nullptr;
  UIDataBase::OnDelete();
}

void RewardsUILogic::OpenUI(std::vector<int> items, std::vector<int> counts, Vec2 start, RewardUIType type,
                            TaskItemPtr task, bool is_fly, bool skip_coin_float, Action on_claimed,
                            bool use_float_fade) {
  auto record = std::make_shared<RewardsData>(type);
  record->RewardItems = std::move(items);
  record->RewardCounts = std::move(counts);
  record->StartPos = start;
  record->IsFly = is_fly;
  record->SkipCoinFloatFeedback = skip_coin_float;
  record->UseFloatFade = use_float_fade;
  record->OnClaimed = std::move(on_claimed);
  record->m_TaskItem = std::move(task);
  OpenUI(std::move(record));
}

void RewardsUILogic::OpenUI(const std::vector<RewardData>& rewards, Vec2 start, RewardUIType type,
                            TaskItemPtr task, bool is_fly, bool skip_coin_float, Action on_claimed,
                            bool use_float_fade) {
  std::vector<int> items, counts;
  // The pairs become two lists in the same order, so that a reward's number is found at its item's
  // index.
  for (const RewardData& reward : rewards) {
    items.push_back(reward.RewardId);
    counts.push_back(reward.RewardNum);
  }
  OpenUI(std::move(items), std::move(counts), start, type, std::move(task), is_fly, skip_coin_float,
         std::move(on_claimed), use_float_fade);
}

bool RewardsUILogic::IsPresenting() const {
  // The mask alone is enough. One kept by CloseMaskOnExit = false therefore makes OpenUI refuse,
  // while ShowRewardPage still opens over it.
  return IsUp(Panels::REWARD_UI_MASK) || IsUp(Panels::REWARD_UI_CHEST) || IsUp(Panels::REWARD_UI);
}

// The task is taken off the record, so that the UI manager never finds it unfinished on a deleted panel:
// the presentation finishes it itself.
void RewardsUILogic::Begin(const std::shared_ptr<RewardsData>& rewards) {
  // Wrapped before the record is stored or copied, since only copies made afterwards share the
  // holder.
  MakeOnce(rewards->OnClaimed);
  Rewards = rewards;
  TaskItem = std::exchange(rewards->m_TaskItem, nullptr);
}

void RewardsUILogic::OpenUI(std::shared_ptr<RewardsData> rewards) {
  if (!rewards) return;
  if (IsPresenting()) {
    DebugUtility::LogWarning(kTag, "奖励展示进行中，本次不展示");
    // The mask belongs to the presentation that is running, so it is left open. The current
    // Rewards and TaskItem are untouched too.
    return GiveUp(*rewards, std::exchange(rewards->m_TaskItem, nullptr), false);
  }
  Begin(rewards);

  // Each stage that cannot open ends the presentation, with the mask that this call opened.
  const TaskItemPtr task = TaskItem;
  const auto on_chest = [rewards, task](RewardChestUIView* chest) {
    if (!chest) GiveUp(*rewards, task, true);
  };
  const auto on_mask = [this, rewards, task, on_chest](RewardMaskUIView* mask) {
    // There is no mask to close yet, unlike in the chest's callback.
    if (!mask) return GiveUp(*rewards, task, false);
    UGUIManager::Instance().ShowUI<RewardChestUIView>(Panels::REWARD_UI_CHEST, rewards, this, on_chest);
  };
  // The mask gets an empty record of its own, so its deletion cannot empty the rewards.
  UGUIManager::Instance().ShowUI<RewardMaskUIView>(Panels::REWARD_UI_MASK, std::make_shared<UIDataBase>(),
                                                   this, on_mask);
}

void RewardsUILogic::ShowRewardPage(std::shared_ptr<RewardsData> rewards) {
  if (!rewards) return;
  // A chest on its way opens its page from the current record, which this one must not replace. A mask
  // kept open for the next page is no obstacle.
  if (IsUp(Panels::REWARD_UI) || IsUp(Panels::REWARD_UI_CHEST) ||
      (UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpening(Panels::REWARD_UI_MASK))) {
    DebugUtility::LogWarning(kTag, "奖励展示进行中，本次不展示");
    return GiveUp(*rewards, std::exchange(rewards->m_TaskItem, nullptr), false);
  }
  Begin(rewards);
  // No copy is made here: the page works on the caller's record, which is emptied when the page is
  // deleted.
  OpenPage(rewards, TaskItem);
}

void RewardsUILogic::ShowPageAfterChest() {
  if (!Rewards) return;
  // The chest is about to close and its deletion empties Rewards. The copy keeps the lists for the
  // page, and its callback still shares the one holder.
  OpenPage(Rewards->Copy(), TaskItem);
}

void RewardsUILogic::OpenPage(std::shared_ptr<RewardsData> page, TaskItemPtr task) {
  const auto on_page = [page, task](RewardsUIView* view) {
    // The mask is normally up by now, and without a page nothing else would take it down.
    if (!view) GiveUp(*page, task, true);
  };
  UGUIManager::Instance().ShowUI<RewardsUIView>(Panels::REWARD_UI, page, this, on_page);
}

void RewardsUILogic::GiveUp(RewardsData& rewards, const TaskItemPtr& task, bool close_mask) {
  if (close_mask && UGUIManager::Instance().IsUIOpen(Panels::REWARD_UI_MASK))
    UGUIManager::Instance().CloseUI(Panels::REWARD_UI_MASK);
  // RunOnce also clears the field, which matters for a refused record: it never went through
  // MakeOnce. With 0 seconds the task is finished before this returns, after the callback.
  RunOnce(rewards.OnClaimed);
  FinishTaskLater(task, 0);
}

void RewardsUILogic::CloseRewardPage(std::string_view close_animation, bool close_mask) {
  UGUIManager& ui = UGUIManager::Instance();
  ui.CloseUI(Panels::REWARD_UI, close_animation);
  // A mask that stays means another page may follow, so the boosters' listeners are not told yet.
  if (!close_mask) return;
  ui.CloseUI(Panels::REWARD_UI_MASK);
  // The listeners of items look at the three boosters again.
  for (const int booster :
       {ResourceIdConfig::PurlwickMagnet, ResourceIdConfig::PurlwickClaw, ResourceIdConfig::PurlwickShrinker})
    MessageManager::Instance().SendMessage(MessageIdConfig::ON_PROP_CHANGE, booster);
}

void RewardsUILogic::CloseUI() { UGUIManager::Instance().CloseUI(Panels::REWARD_UI); }

void RewardsUILogic::NotifyRewardsClaimedIfNeeded() {
  // Lets the claim run before the page closes; the page's own copy then finds it spent. Nothing
  // happens if the record has already lost its callback.
  if (Rewards) RunOnce(Rewards->OnClaimed);
}

void RewardsUILogic::PlayFlyCoin(Vec2 start, Vec2 end, int count, Ref<Node> parent,
                                 std::shared_ptr<Template> coin, Action on_complete, Action on_one_create,
                                 Action on_one_finish, Owner owner) {
  FlyCoinController::Instance().PlayFlyCoin(start, end, count, parent, std::move(coin),
                                            std::move(on_complete), std::move(on_one_create),
                                            std::move(on_one_finish), owner);
}

void RewardsUILogic::KillFlyCoin(Owner owner) {
  // With no controller there are no flights to end, so none is created for this.
  if (FlyCoinController* flights = FlyCoinController::InstanceOrNull()) flights->KillFlyCoin(owner);
}

}  // namespace purlwick
