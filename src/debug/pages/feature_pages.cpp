// The pages of the timed activities, missions, achievements, the shop and the bubble. Each calls the debug
// operations of its feature's data managers and logics, which clamp, save and announce the changes.
#include <algorithm>
#include <climits>

#include "app/popups/toast.h"
#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/strings.h"
#include "debug/debug_args.h"
#include "debug/debug_canvas_view.h"
#include "debug/overlays/common_debug_overlay.h"
#include "debug/overlays/idle_timer_debug_display.h"
#include "debug/pages/debug_pages.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "features/activities/model/activity_data.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/activities/model/lucky_spin_event.h"
#include "features/activities/ui/daily_gift_view.h"
#include "features/activities/ui/lucky_spin_view.h"
#include "features/events/collect/model/collect_data.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "framework/core/message_manager.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "home/rewards/rewards_logic.h"
#include "home/screen/home_ui_view.h"
#include "platform/ab/ab_test_manager.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/bubble/bubble_logic.h"
#include "puzzle/hud/game_ui_panel.h"

namespace purlwick {
namespace {

using Item = DebugMethodItem;
using Rewards = std::vector<std::pair<int, int>>;
constexpr char kTag[] = "DebugUILogic";
// One free spin and four for ads make up the five of a day. The two constants have to be changed
// together, since the fallback sums below rely on that.
constexpr int kDailySpins = 5;
constexpr int kDailyAdSpins = 4;

void Toast(const std::string& text) { DebugUILogic::ShowDebugToast(text); }

// Reads an argument as a number not below 0. "7" gives 7, "-3" gives 0, and text that is not a
// number gives the fallback, so a negative value does not select the fallback.
int NonNegative(const std::string& text, int fallback) {
  const std::optional<int> value = debug_args::Int(text);
  return value ? std::max(*value, 0) : fallback;
}

// Null when there is no UI manager or it returns no home panel. Callers treat that as nothing to
// refresh.
HomeUIView* OpenHome() {
  auto* ui = UGUIManager::InstanceOrNull();
  return ui ? ui->GetUIPanelItem<HomeUIView>(UIStringConfig::MAIN_UI) : nullptr;
}

// ---- Activities

LuckySpinEvent* LuckySpin() {
  // Null when there is no activity manager or no such event in it. Some callers then work on the
  // stored counters instead; those that claim rewards log an error and stop.
  auto* activities = ActivityManager::InstanceOrNull();
  return activities ? activities->GetGameEvent<LuckySpinEvent>(ActivityIds::LuckySpin) : nullptr;
}

DailyGiftEvent* DailyGift() {
  auto* activities = ActivityManager::InstanceOrNull();
  return activities ? activities->GetGameEvent<DailyGiftEvent>(ActivityIds::DailyGift) : nullptr;
}

void RefreshLuckySpinViewsNow() {
  if (HomeUIView* home = OpenHome()) home->RefreshActivityButtons(false);
  if (auto* spin = UGUIManager::Instance().GetUIPanelItem<LuckySpinUIView>(UIStringConfig::LUCKY_SPIN_UI)) {
    spin->RefreshForDebug();
  }
}

void RefreshDailyGiftViewsNow() {
  if (HomeUIView* home = OpenHome()) home->RefreshActivityButtons(false);
  if (auto* gift = UGUIManager::Instance().GetUIPanelItem<DailyGiftUIView>(UIStringConfig::DAILY_GIFT_UI))
    gift->RefreshUI();
}

// Now, and once more a moment later for the views that refresh themselves a frame late.
void RefreshTwice(void (*refresh)(), float delay) {
  refresh();
  // Without the timer module only the immediate refresh happens. The delayed call has no owner to
  // cancel it, so refresh is a plain function without captured state: it looks its views up when
  // it runs and holds no pointer that could have gone stale.
  if (auto* timers = ModuleManager::FindModule<TimerModule>())
    timers->SetDelay(Owner::Forever(), delay, refresh);
}

// Tells the rest of the game about rewards already added to the player's data: one message for
// each item, then the displays that can be found. It grants nothing itself.
void AnnounceRewardChanges(const Rewards& rewards) {
  for (const auto& [id, count] : rewards)
    MessageManager::Instance().SendMessage(MessageIdConfig::ON_PROP_CHANGE, id);
  // The home screen, the level's panel and the tools are looked up separately, so a missing one
  // does not keep the others from being refreshed.
  if (HomeUIView* home = OpenHome()) home->RefreshCoinDisplayFromLiveData();
  if (auto* ui = UGUIManager::InstanceOrNull()) {
    if (auto* hud = ui->GetUIPanelItem<GameUIPanelBase>(UIStringConfig::GameUIPanel))
      hud->RefreshFromLiveData();
  }
  if (auto* tools = PurlwickToolController::InstanceOrNull()) tools->RefreshHud();
}

void OpenRewardsSummary(const Rewards& rewards, std::function<void()> on_claimed) {
  auto* presentation = LogicManager::Find<RewardsUILogic>();
  // With nothing to show, or no logic to show it, on_claimed is dropped without being called. Work
  // that must happen in any case cannot be left to it.
  if (rewards.empty() || !presentation) return;
  // The panel takes ids and counts as two lists, so both are filled in the same pass: the entry at
  // one index in the first belongs to the same index in the second.
  std::vector<int> ids;
  std::vector<int> counts;
  for (const auto& [id, count] : rewards) {
    ids.push_back(id);
    counts.push_back(count);
  }
  presentation->OpenUI(ids, counts, Vec2{}, RewardUIType::Normal, nullptr, true, true, std::move(on_claimed),
                       false);
}

// Adds the items of a gift text of the form "id,count;id,count" to the list. With (1, 5) already
// there, "1,10;2,3" leaves (1, 15) and (2, 3). Malformed pairs are skipped one by one and the rest
// still counts.
void MergeGiftText(Rewards& merged, const std::string& gift) {
  for (const std::string& pair : Split(gift, ';')) {
    if (IsBlank(pair)) continue;
    const std::vector<std::string> parts = Split(pair, ',');
    // A pair needs two parts; further ones are ignored.
    if (parts.size() < 2) continue;
    const std::optional<int> id = ParseInt(parts[0]);
    const std::optional<int> count = ParseInt(parts[1]);
    // "3,x" and "3,0" both end here, so counts that are merged are above 0.
    if (!id || !count || *count <= 0) continue;
    // A plain search keeps the items in the order in which they first appeared, which is also the
    // order of the summary panel.
    const auto found = std::ranges::find(merged, *id, &std::pair<int, int>::first);
    if (found != merged.end()) {
      // Many gifts can add up for one item; the saturating sum stops at the limit where a plain
      // int addition would overflow.
      found->second = debug_args::SaturatingAdd(found->second, *count);
    } else {
      merged.emplace_back(*id, *count);
    }
  }
}

// Writes one line with the spins' state, preceded by the reason. With an active event the numbers
// come from it; without one they are worked out from the stored claim count, so that the entries
// can be followed in both cases.
void LogLuckySpinState(const std::string& reason) {
  bool free_spin = false;
  int64_t countdown = 0;
  int claimed = 0;
  int ads_used = 0;
  int remaining = 0;
  int ads_remaining = 0;
  if (LuckySpinEvent* spin = LuckySpin()) {
    claimed = spin->GetDailyClaimCount();
    // The first claim of a day is the free one, so it is still open while nothing has been
    // claimed.
    free_spin = claimed == 0;
    countdown = spin->GetCountdownUntilNextDailyReset();
    ads_used = spin->GetUsedAdSpinCount();
    remaining = spin->GetRemainingDailySpinCount();
    ads_remaining = spin->GetRemainingAdSpinCount();
  } else {
    claimed = ActivityDataManager::Instance().LuckySpinDailyClaimCount();
    // The claims after the first one are ad spins. Three claims mean 2 ad spins used, 2 spins left
    // and 2 ad spins left. Before the first claim the difference would be -1, hence the lower
    // limit.
    ads_used = std::max(0, claimed - 1);
    free_spin = claimed < 1;
    remaining = std::max(0, kDailySpins - claimed);
    ads_remaining = std::max(0, kDailyAdSpins - ads_used);
    const int64_t now = TimeUtility::LocalTimeStamp();
    // Seconds from now to the start of tomorrow, held at 0 or above.
    countdown = std::max<int64_t>(0, TimeUtility::DateTimeToTimeStamp(WallClock::Today().AddDays(1)) - now);
  }
  // The countdown is split into hours, minutes and seconds of two digits each: 7325 seconds read
  // 02:02:05. More than 99 hours would simply take more digits.
  const std::string text =
      "[LuckySpinDebug] " + reason + " | 今日首免=" + (free_spin ? "是" : "否") +
      Format(" | 今日已领={0}/{1} | 今日剩余={2} | 次日重置倒计时=", claimed, kDailySpins, remaining) +
      Format("{0:D2}:{1:D2}:{2:D2}", countdown / 3600, countdown / 60 % 60, countdown % 60) +
      Format(" | 广告已用={0}/{1} | 广告剩余={2}", ads_used, kDailyAdSpins, ads_remaining);
  DebugUtility::Log(kTag, text);
}

void GrantFreeSpin() {
  if (LuckySpinEvent* spin = LuckySpin()) {
    spin->GrantFreeSpinForDebug();
  } else {
    ActivityDataManager& data = ActivityDataManager::Instance();
    // Without the event the stored values are set directly. A claim count of 0 is what makes the
    // free spin open again; by the sums in LogLuckySpinState it also brings all five spins back,
    // not just one.
    data.SetLuckySpinDailyClaimCount(0);
    data.SetLuckySpinDailyAdCount(0);
    data.SetLuckySpinLastFreeTime(0);
  }
  // Runs for both branches, and before the log line, so views and log follow the change whichever
  // way it was made.
  RefreshTwice(RefreshLuckySpinViewsNow, DebugUILogic::DebugLuckySpinRefreshDelaySeconds);
  LogLuckySpinState("调试补 1 次免费转盘");
}

void GrantAdSpins(int count) {
  // Zero or a negative count is treated as 1.
  const int n = std::max(1, count);
  if (LuckySpinEvent* spin = LuckySpin()) {
    spin->GrantAdSpinForDebug(n);
  } else {
    ActivityDataManager& data = ActivityDataManager::Instance();
    const int claimed = std::max(0, data.LuckySpinDailyClaimCount());
    // Handing back ad spins lowers the claim count, but not below 1, because the first claim
    // stands for the free spin. With 4 claimed, n = 1 gives 3 and n = 10 gives 1. With nothing
    // claimed the result is also 1, so the free spin then counts as used.
    const int next = claimed >= 1 ? std::max(1, claimed - n) : 1;
    data.SetLuckySpinDailyClaimCount(next);
    // Keeps the two counters in step: claims are the free spin plus the ad spins, so 3 claims go
    // with 2 ad spins.
    data.SetLuckySpinDailyAdCount(next - 1);
  }
  RefreshTwice(RefreshLuckySpinViewsNow, DebugUILogic::DebugLuckySpinRefreshDelaySeconds);
  LogLuckySpinState(Format("调试补 {0} 次广告转盘", n));
}

void FillAdSpins() {
  if (LuckySpinEvent* spin = LuckySpin()) {
    spin->FillAdSpinForDebug();
  } else {
    ActivityDataManager& data = ActivityDataManager::Instance();
    // One claim and no ad spins: the free spin is used and all four ad spins are open.
    data.SetLuckySpinDailyClaimCount(1);
    data.SetLuckySpinDailyAdCount(0);
  }
  RefreshTwice(RefreshLuckySpinViewsNow, DebugUILogic::DebugLuckySpinRefreshDelaySeconds);
  LogLuckySpinState("调试补满广告转盘");
}

// Needs the active event, as the rewards come from it; there is no fallback to stored counters as
// in the entries that hand spins back.
void ClaimAllLuckySpinRewards() {
  LuckySpinEvent* spin = LuckySpin();
  if (!spin) return DebugUtility::LogError("[DebugUILogic] LuckySpinEvent 未激活，无法领取转盘奖励。");
  int slots = 0;
  int stages = 0;
  // The call fills slots and stages, which are used in the log line at the end.
  const Rewards rewards = spin->ClaimAllRewardsForDebug(slots, stages);
  // The displays are updated before the summary opens over them, so they already show the new
  // amounts.
  AnnounceRewardChanges(rewards);
  RefreshTwice(RefreshLuckySpinViewsNow, DebugUILogic::DebugLuckySpinRefreshDelaySeconds);
  OpenRewardsSummary(rewards, nullptr);
  LogLuckySpinState(Format("调试领取转盘全部奖励完成，本次共领取 {0} 个槽位、{1} 档，状态已置为今日全部领取",
                           slots, stages));
}

// Like ClaimAllLuckySpinRewards, but for the stage on show. It reports a number of slots and no
// number of stages.
void ClaimVisibleLuckySpinRewards() {
  LuckySpinEvent* spin = LuckySpin();
  if (!spin) return DebugUtility::LogError("[DebugUILogic] LuckySpinEvent 未激活，无法领取转盘档位奖励。");
  int slots = 0;
  const Rewards rewards = spin->ClaimVisibleStageRewardsForDebug(slots);
  AnnounceRewardChanges(rewards);
  RefreshTwice(RefreshLuckySpinViewsNow, DebugUILogic::DebugLuckySpinRefreshDelaySeconds);
  // Passes a callback where claiming everything passes none: the views are refreshed again once
  // the summary's rewards are claimed. It captures nothing, so it may run long after this function
  // has returned.
  OpenRewardsSummary(rewards, [] {
    RefreshTwice(RefreshLuckySpinViewsNow, DebugUILogic::DebugLuckySpinRefreshDelaySeconds);
  });
  LogLuckySpinState(Format("调试领取转盘当前档位奖励完成，本次共领取 {0} 个槽位", slots));
}

// Clicks through the gift's remaining steps as a player would and shows the rewards of all of them
// in one summary, with equal items added together.
void ClaimAllDailyGiftRewards() {
  DailyGiftEvent* gift = DailyGift();
  if (!gift) return DebugUtility::LogError("[DebugUILogic] DailyGiftEvent 未激活，无法领取每日礼盒奖励。");
  Rewards merged;
  int steps = 0;
  // Ends only when HasReward turns false, so it relies on each click using up a step.
  while (gift->HasReward()) {
    // The gift text is taken before the click, because the click can move the event on to the next
    // step. A step without a config adds nothing to the summary but is still clicked.
    if (const auto config = gift->GetTDailyGiftCfg()) MergeGiftText(merged, config->Gift);
    if (gift->IsAdReward()) {
      gift->OnAdClick();
    } else {
      gift->OnFreeClick();
    }
    // Counts clicks, not rewards, so a step whose text held no valid item is included.
    ++steps;
  }
  AnnounceRewardChanges(merged);
  RefreshTwice(RefreshDailyGiftViewsNow, DebugUILogic::DebugDailyGiftRefreshDelaySeconds);
  OpenRewardsSummary(merged, nullptr);
  DebugUtility::Log(kTag, Format("调试领取全部每日礼盒奖励完成，本次共领取 {0} 档", steps));
}

// Shows the panel straight through the UI manager, marked as opened from the game. OpenStreakLogic
// instead asks the streak's logic, which gets the source and does the opening.
void OpenStreakPanel() {
  auto data = std::make_shared<DailyStreakUIData>();
  data->OpenSrc = DailyStreakOpenSrc::Game;
  UGUIManager::Instance().ShowUI(UIStringConfig::DAILY_STREAK, data);
}

void OpenStreakLogic(DailyStreakOpenSrc source) {
  // Without the logic nothing opens and nothing is reported; changes made to the data before the
  // call remain.
  if (auto* streak = LogicManager::Find<DailyStreakUILogic>()) streak->OpenUI(source, nullptr, nullptr);
}

// The level screen's chip bar, when a level screen has plugged it in.
void PlayChipTopBar(int chips) {
  if (const auto& top_bar = CollectHooks::Current().playChipTopBar) top_bar(chips, nullptr);
}

// ---- Missions and achievements

struct AchievementKind {
  AchievementType type;
  const char* name;
};
// The page builds its rows in this order. The type serves as the key for the inputs, so it must
// appear only once: a second entry would replace the first one's inputs in the maps, and both sets
// of buttons would read the later ones. The name goes into captions, hints and messages.
constexpr AchievementKind kAchievementKinds[] = {
    {AchievementType::MainLineMilestone, "解谜里程碑"}, {AchievementType::DailyMilestone, "今日闯关者"},
    {AchievementType::FennowRescue, "Fennow 救援者"},   {AchievementType::SpeedMaster, "速度大师"},
    {AchievementType::ActiveDays, "七日同行"},          {AchievementType::HardLevelClear, "困难关累计通关"}};

}  // namespace

std::vector<Item> DebugUILogic::DebugColorCollectActivityPage::CreateDebugMethodItems(DebugUILogic&) {
  return {{"设置花色收集等级", true, [](const std::string& arg1, auto&) {
             // In memory only, as a tester sets it up for the next look at the activity.
             if (const std::optional<int> stage = debug_args::Int(arg1)) {
               // Takes any integer as typed, negative ones included. Other text changes nothing
               // and gives no message.
               ActivityDataManager::Instance().Data().ColorCollectedStage = *stage;
             }
           }}};
}

std::vector<Item> DebugUILogic::DebugCollectHatActivityPage::CreateDebugMethodItems(DebugUILogic&) {
  // The two helpers are called when an entry is pressed, not when the list is built. The handlers
  // copy these helpers, which have no state, and so keep no pointer to the manager or the logic
  // between presses.
  const auto data = [] { return &CollectDataManager::Instance(); };
  const auto logic = [] { return LogicManager::Find<CollectUILogic>(); };
  return {
      {"打印状态", false, [data](auto&, auto&) { data()->DebugLogState("手动打印"); }},
      {"刷新/初始化活动", false,
       [data](auto&, auto&) {
         data()->DebugStartOrRefresh();
         Toast("帽子收集已刷新");
       }},
      {"重置活动数据", false,
       [data](auto&, auto&) {
         data()->DebugResetData();
         Toast("帽子收集已重置");
       }},
      {"欢迎弹窗可再弹", false,
       [data](auto&, auto&) {
         data()->DebugShowWelcomeAgain();
         Toast("欢迎弹窗状态已重置");
       }},
      {"设置差一点小奖", false,
       [data](auto&, auto&) {
         data()->DebugSetNearReward();
         Toast("已设为差一点领取当前小奖");
       }},
      {"设置差一点大奖", false,
       [data](auto&, auto&) {
         data()->DebugSetNearGrandPrize();
         Toast("已设为差一点领取大奖");
       }},
      {"预览无尽配置档(参数1-3)", true,
       [data, logic](const std::string& arg1, auto&) {
         // The result is 1 to 3: "2" stays 2, "0" and text that is not a number give 1, "7" gives
         // 3. The entry that stops just short of a chest passes true as the second argument; this
         // preview passes false.
         data()->DebugSetEndlessChest(std::clamp(NonNegative(arg1, 1), 1, 3), false);
         if (auto* collect = logic()) collect->OpenCollectUI();
       }},
      {"差一点当前无尽箱(可填档位1-3)", false,
       [data](const std::string& arg1, auto&) {
         // 0 stands for the current chest and is chosen only by a blank argument. "abc" is not
         // blank, so it gives 1, and "5" gives 3.
         const int chest = IsBlank(arg1) ? 0 : std::clamp(NonNegative(arg1, 1), 1, 3);
         data()->DebugSetEndlessChest(chest, true);
         Toast(chest == 0 ? "当前无尽宝箱已设为差一点领取"
                          : Format("无尽配置档 {0} 已设为差一点领取", chest));
       }},
      {"领取无尽宝箱(参数=数量)", true,
       [data, logic](const std::string& arg1, auto&) {
         // At least one chest: "0" and "-2" both come out of NonNegative as 0 and are raised to 1.
         data()->DebugCompleteEndlessChests(std::max(1, NonNegative(arg1, 1)));
         // The data is changed first, so that the logic finds rewards to settle. Without the logic
         // the chests are completed but no panel appears.
         if (auto* collect = logic()) collect->TryShowSettleRewards(nullptr);
       }},
      {"测试大奖→无尽宝箱弹窗", true,
       [data, logic](auto&, auto&) {
         data()->DebugCompleteGrandPrizeAndEndlessChest();
         if (auto* collect = logic()) collect->TryShowSettleRewards(nullptr);
       }},
      {"播放顶部结算条", true,
       [data](const std::string& arg1, auto&) {
         const int chips = NonNegative(arg1, DefaultDebugChip);
         // The same number goes to the data and to the bar, so the animation matches what was
         // added.
         data()->DebugCompleteLevel(chips);
         PlayChipTopBar(chips);
       }},
      {"播放顶部多档结算条", true,
       [data](const std::string& arg1, auto&) {
         // Here the bar plays the number that the data manager returns, not the argument, which
         // defaults to 3.
         PlayChipTopBar(data()->DebugCompleteMultiRewardLevel(NonNegative(arg1, 3)));
       }},
  };
}

std::vector<Item> DebugUILogic::DebugLuckySpinActivityPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"打印转盘状态", true, [](auto&, auto&) { LogLuckySpinState("手动打印当前转盘状态"); }},
      {"恢复今日首免", true, [](auto&, auto&) { GrantFreeSpin(); }},
      {"恢复 1 次广告机会", true, [](auto&, auto&) { GrantAdSpins(1); }},
      {"广告机会加满", true, [](auto&, auto&) { FillAdSpins(); }},
      {"领取转盘所有奖励", true, [](auto&, auto&) { ClaimAllLuckySpinRewards(); }},
      {"领取转盘档位奖励", true, [](auto&, auto&) { ClaimVisibleLuckySpinRewards(); }},
  };
}

std::vector<Item> DebugUILogic::DebugDailyGiftActivityPage::CreateDebugMethodItems(DebugUILogic&) {
  return {{"领取每日礼盒全部奖励", true, [](auto&, auto&) { ClaimAllDailyGiftRewards(); }}};
}

std::vector<Item> DebugUILogic::DebugDailyChallengeActivityPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"设置每日活动时间", false,
       [](const std::string& arg1, auto&) {
         if (!debug_args::Int(arg1)) return DebugUtility::LogError("[DebugUILogic] 请输入时间");
         MessageManager::Instance().SendMessage(MessageIdConfig::RefreshDCGameTime);
       }},
      // What a time-out popup should show is not settled: the entry only closes the dialog.
      {"超时弹窗", true, [](auto&, auto&) {}},
  };
}

std::vector<Item> DebugUILogic::DebugDailyStreakPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"设置连胜天数", true,
       [](const std::string& arg1, auto&) {
         const std::optional<int> days = debug_args::Int(arg1);
         // Both refusals go to the error log and leave the data and the panel alone. A streak of 0
         // days is allowed.
         if (!days) return DebugUtility::LogError("无效的arg1");
         if (*days < 0) return DebugUtility::LogError("连胜天数不能小于0");
         DailyStreakDataManager& streak = DailyStreakDataManager::Instance();
         streak.Data().curStreak = *days;
         // Set along with the count, so the streak looks as if it had been won just now. Both are
         // saved before the panel opens.
         streak.Data().lastWinTime = TimeUtility::LocalTimeStamp();
         streak.Save();
         OpenStreakPanel();
       }},
      {"增加连胜", true,
       [](auto&, auto&) {
         DailyStreakDataManager& streak = DailyStreakDataManager::Instance();
         // The time of the win is set before the streak is added, so AddStreak already finds the
         // new one.
         streak.Data().lastWinTime = TimeUtility::LocalTimeStamp();
         streak.AddStreak(true);
         OpenStreakPanel();
       }},
      {"第二天主页打开", true,
       [](auto&, auto&) {
         DailyStreakDataManager& streak = DailyStreakDataManager::Instance();
         // Moves the last win back by 86400 seconds, one day, so that today looks like the day
         // after. Each press moves it by another day: two presses put the win two days back.
         streak.Data().lastWinTime -= 86400;
         streak.Save();
         OpenStreakLogic(DailyStreakOpenSrc::Home);
       }},
      {"重置连胜", true,
       [](auto&, auto&) {
         DailyStreakDataManager& streak = DailyStreakDataManager::Instance();
         // The reset is saved before the home view of the streak is opened, so the panel starts
         // from the cleared data.
         streak.Data().Reset();
         streak.Save();
         OpenStreakLogic(DailyStreakOpenSrc::Home);
       }},
      {"连胜保护", true,
       [](auto&, auto&) {
         DailyStreakDataManager& streak = DailyStreakDataManager::Instance();
         // The last win is put at time 0, far in the past, before ProtectStreak runs, so that the
         // protection has a gap to deal with.
         streak.Data().lastWinTime = 0;
         streak.ProtectStreak();
         OpenStreakLogic(DailyStreakOpenSrc::Protect);
       }},
  };
}

std::vector<Item> DebugUILogic::DebugDailyMissionPage::CreateDebugMethodItems(DebugUILogic&) {
  const auto missions = [] { return &DailyMissionDataManager::Instance(); };
  return {
      {"添加任务 (Arg1=任务ID)", false,
       [missions](const std::string& arg1, auto&) {
         const std::optional<int> id = debug_args::Int(arg1);
         // An id must be above 0. A valid id can still be refused by the manager when the mission
         // does not exist or is already in the list; that has its own message.
         if (!id || *id <= 0) return Toast("Arg1请输入大于0的任务ID");
         Toast(missions()->AddMissionForDebug(*id) ? Format("已添加每日任务：{0}", *id)
                                                   : Format("添加失败：任务不存在或已在列表中 ({0})", *id));
       }},
      {"添加同组未添加任务 (Arg1=Group)", false,
       [missions](const std::string& arg1, auto&) {
         const std::optional<int> group = debug_args::Int(arg1);
         if (!group) return Toast("Arg1请输入任务 Group");
         // The number of missions really added. It is 0 when the group is unknown or already
         // complete, and the toast then says there was nothing to add.
         const int added = missions()->AddMissionsInGroupForDebug(*group);
         Toast(added < 1 ? Format("Group {0} 没有可添加的未加入任务", *group)
                         : Format("Group {0} 已添加 {1} 个任务", *group, added));
       }},
      {"模拟跨天", false,
       [missions](auto&, auto&) {
         missions()->SimulateCrossDayForDebug();
         TriggerCrossDayForDebug();
         Toast("每日任务跨天刷新完成");
       }},
      {"刷新任务数据", false,
       [missions](auto&, auto&) {
         missions()->RefreshDailyMissionsForDebug();
         Toast("每日任务已按当前配置刷新");
       }},
      {"输出随机步骤Debug", false,
       [missions](auto&, auto&) {
         missions()->LogRandomMissionSelectionForDebug();
         Toast("已输出随机任务预览");
       }},
      {"输出当前任务", false,
       [missions](auto&, auto&) {
         missions()->LogCurrentMissionsForDebug();
         Toast("已输出当前每日任务");
       }},
      {"修改任务进度 (Arg1=任务ID, Arg2=进度)", false,
       [missions](const std::string& arg1, const std::string& arg2) {
         const std::optional<int> id = debug_args::Int(arg1);
         const std::optional<int> progress = debug_args::Int(arg2);
         // Progress may be 0, which sets a mission back to its start, while the id must be above
         // 0.
         if (!id || *id <= 0 || !progress || *progress < 0)
           return Toast("Arg1请输入任务ID，Arg2请输入大于等于0的进度");
         Toast(missions()->SetMissionProgressForDebug(*id, *progress)
                   ? Format("任务 {0} 进度已设为 {1}", *id, *progress)
                   : Format("修改失败：当前任务列表不存在 {0}", *id));
       }},
      {"设置所有任务完成", false,
       [missions](auto&, auto&) {
         // Counts the missions that this press changed. When none was unfinished, the toast says
         // so and does not report 0.
         const int done = missions()->CompleteAllMissionsForDebug();
         Toast(done < 1 ? "没有可设置的未完成任务" : Format("已将 {0} 个任务设为可领取", done));
       }},
      {"新任务：完成某个任务 (Arg1=ItemID)", false,
       [missions](const std::string& arg1, auto&) {
         // This entry and the next find a mission by the item it collects, while the ones above go
         // by the mission's own id. The two kinds of number are not interchangeable.
         const std::optional<int> item = debug_args::Int(arg1);
         if (!item || *item <= 0) return Toast("Arg1请输入大于0的收集物 ItemID");
         Toast(missions()->CompleteMissionByOrderItemForDebug(*item)
                   ? Format("新任务 ItemID {0} 已设为可领取", *item)
                   : Format("完成失败：当前新任务列表不存在 ItemID {0}", *item));
       }},
      {"新任务：修改任务进度 (Arg1=ItemID, Arg2=进度)", false,
       [missions](const std::string& arg1, const std::string& arg2) {
         const std::optional<int> item = debug_args::Int(arg1);
         const std::optional<int> progress = debug_args::Int(arg2);
         if (!item || *item <= 0 || !progress || *progress < 0) {
           return Toast("Arg1请输入收集物 ItemID，Arg2请输入大于等于0的进度");
         }
         Toast(missions()->SetMissionProgressByOrderItemForDebug(*item, *progress)
                   ? Format("新任务 ItemID {0} 进度已设为 {1}", *item, *progress)
                   : Format("修改失败：当前新任务列表不存在 ItemID {0}", *item));
       }},
      {"修改奖励进度 (Arg1=进度, 0-80)", false,
       [missions](const std::string& arg1, auto&) {
         const std::optional<int> value = debug_args::Int(arg1);
         if (!value || *value < 0) return Toast("Arg1请输入大于等于0的奖励进度");
         if (!missions()->SetRewardProgressForDebug(*value)) return Toast("修改失败：每日任务数据未初始化");
         // Reads the progress back from the manager instead of repeating Arg1, so the toast shows
         // the value that was really kept.
         Toast(Format("每日任务奖励进度已设为 {0}", missions()->GetRewardProgress()));
       }},
      {"打开每日任务", true,
       [](auto&, auto&) {
         if (auto* missions_ui = LogicManager::Find<DailyMissionUILogic>()) {
           missions_ui->OpenDailyMissionUI(nullptr, DailyMissionOpenSource::Default, false);
         }
       }},
  };
}

std::vector<Item> DebugUILogic::DebugAchievementPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"清空待展示成就", false,
       [](auto&, auto&) {
         AchievementDataManager::Instance().ClearPendingLevelUps();
         Toast("待展示成就已清空");
       }},
      {"一键清除全部成就数据", false,
       [](auto&, auto&) {
         AchievementDataManager::Instance().ClearAllDataForDebug();
         Toast("全部成就数据已清除");
       }},
  };
}

// Builds four rows for each achievement kind: a target input, a button that queues it for display,
// an increment input and a button that adds it. Each button reads its input when pressed, so a
// changed text needs no handler of its own.
void DebugUILogic::DebugAchievementPage::CreateExtraItemsBeforeMethods(DebugUICanvasView& view) {
  m_View = &view;
  AchievementDataManager& achievements = AchievementDataManager::Instance();
  // Taken once and copied into each button's handler, so that a click after the page has gone
  // finds nothing to call.
  const std::weak_ptr<DebugPageBase> weak = weak_from_this();
  // Returns null when the row or its input component is missing. A row that was created is
  // recorded first, so ClearExtraItems destroys it even then.
  const auto input_item = [&](const std::string& text, const std::string& hint) -> InputField* {
    Node* item = view.CreateDebugInputItem();
    if (!item) return nullptr;
    m_Items.push_back(item);
    InputField* input = item->GetComponent<InputField>();
    if (!input) return nullptr;
    // Limits the field to whole numbers, but the handlers still parse the text and test its sign,
    // since it can be empty or 0.
    input->contentType = InputContent::Integer;
    input->SetTextWithoutNotify(text);
    if (input->placeholder) {
      if (Label* placeholder = input->placeholder->GetComponent<Label>()) placeholder->SetText(hint);
    }
    return input;
  };
  // Answers whether a row was created. A row without a button or a label still counts, so true
  // does not mean that a click will work.
  const auto button_item = [&](const std::string& text, std::function<void(DebugAchievementPage&)> action) {
    Node* item = view.CreateDebugButtonItem();
    if (!item) return false;
    m_Items.push_back(item);
    if (Button* button = item->GetComponent<Button>()) {
      button->onClick.DisconnectAll();
      // The action gets the page as an argument, not through a captured this. The locked pointer
      // keeps the page alive until the action returns.
      button->onClick.Connect(button, [weak, action = std::move(action)] {
        if (const auto self = std::static_pointer_cast<DebugAchievementPage>(weak.lock())) action(*self);
      });
    }
    if (Label* label = item->Find<Label>("Text")) label->SetText(text);
    return true;
  };
  for (const AchievementKind& kind : kAchievementKinds) {
    const int type = static_cast<int>(kind.type);
    const std::string name = kind.name;
    const int64_t target = achievements.GetNextTarget(kind.type);
    // A next target below 1 means that none is left, so the field starts at 1, the lowest value
    // the handler accepts. A target of 50 is shown as "50".
    InputField* target_input = input_item(Format("{0}", target < 1 ? 1 : target), name + "目标值");
    // When a row cannot be built, the rest of this kind is left out and the loop goes on with the
    // next, since a button without its input would have nothing to read.
    if (!target_input) continue;
    m_TargetInputs[type] = target_input;
    if (!button_item("加入待展示：" + name,
                     [type, name](auto& self) { self.AddPendingAchievement(type, name); }))
      continue;
    InputField* increment = input_item("1", name + "增加值");
    if (!increment) continue;
    m_IncrementInputs[type] = increment;
    // The result is not needed, as no further row of this kind depends on it.
    button_item("增加进度：" + name, [type, name](auto& self) { self.AddAchievementProgress(type, name); });
  }
}

// Handlers are disconnected before the rows are destroyed, and the maps are emptied as well
// because their inputs belong to those rows.
void DebugUILogic::DebugAchievementPage::ClearExtraItems() {
  for (const Ref<Node>& item : m_Items) {
    if (!item) continue;
    if (Button* button = item->GetComponent<Button>()) button->onClick.DisconnectAll();
    if (InputField* input = item->GetComponent<InputField>()) input->onValueChanged.DisconnectAll();
    item->Destroy();
  }
  m_Items.clear();
  m_TargetInputs.clear();
  m_IncrementInputs.clear();
  m_View = {};
}

void DebugUILogic::DebugAchievementPage::AddPendingAchievement(int kind, const std::string& display_name) {
  const auto found = m_TargetInputs.find(kind);
  // Tests that the kind has an input and that the input still exists before parsing its text. Any
  // failure leaves target empty, so a missing input and an unusable text lead to the same message.
  const std::optional<int64_t> target = found != m_TargetInputs.end() && found->second
                                            ? debug_args::Int64(found->second->Text())
                                            : std::nullopt;
  if (!target || *target <= 0) return Toast(display_name + "请输入大于0的目标值");
  // The cast is the reverse of the one made when the button was built. False means that the target
  // could not be queued, which the toast puts down to the kind's configuration.
  const bool queued = AchievementDataManager::Instance().AddPendingTargetForDebug(
      static_cast<AchievementType>(kind), *target);
  Toast(queued ? Format("已加入待展示：{0}，目标 {1}", display_name, *target)
               : "加入失败：" + display_name + " 配置不可用");
}

void DebugUILogic::DebugAchievementPage::AddAchievementProgress(int kind, const std::string& display_name) {
  const auto found = m_IncrementInputs.find(kind);
  // Parsed as 64 bits, like the progress and the targets, so an increment beyond the range of int
  // is accepted.
  const std::optional<int64_t> delta = found != m_IncrementInputs.end() && found->second
                                           ? debug_args::Int64(found->second->Text())
                                           : std::nullopt;
  if (!delta || *delta <= 0) return Toast(display_name + "请输入大于0的增加值");
  AchievementDataManager& achievements = AchievementDataManager::Instance();
  const auto type = static_cast<AchievementType>(kind);
  // Read before and after the change, because the manager decides how much is added. The toast
  // shows both readings and does not add the numbers up itself.
  const int64_t before = achievements.GetProgress(type);
  const bool added = achievements.AddProgressForDebug(type, *delta);
  const int64_t after = achievements.GetProgress(type);
  // Stops before the level and the next target are read; the progress shown is the one that still
  // stands.
  if (!added) return Toast(Format("增加失败或进度未变化：{0}，当前 {1}", display_name, after));
  const int64_t next = achievements.GetNextTarget(type);
  // With 10 before and an increment of 5 the text reads 10 + 5 = 15, but the last number is the
  // reading taken afterwards. A next target below 1 is shown as everything completed.
  Toast(Format("{0}：{1} + {2} = {3}，等级 {4}，下一目标 {5}", display_name, before, *delta, after,
               achievements.GetLevel(type), next < 1 ? std::string("已全部完成") : Format("{0}", next)));
}

std::vector<Item> DebugUILogic::DebugIapPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"去广告弹窗", true,
       [](auto&, auto&) {
         if (auto* offer = LogicManager::Find<MoveADSUILogic>()) offer->OpenMoveAdsPop();
       }},
      {"切换存钱罐HUD", false,
       [](auto&, auto&) {
         Toast(CommonDebugOverlay::Toggle(CommonDebugOverlay::OverlayPiggy) ==
                       CommonDebugOverlay::OverlayPiggy
                   ? "存钱罐HUD已开启"
                   : "存钱罐HUD已关闭");
       }},
      {"设置存钱罐进度 (Arg1=进度)", true,
       [](const std::string& arg1, auto&) {
         const std::optional<int> requested = debug_args::Int(arg1);
         if (!requested) return ToastUILogic::ShowMsg("设置存钱罐进度失败：Arg1请输入整数", false);
         int applied = 0;
         int max = 0;
         // On success the call has filled in the progress really set and its maximum. The toast
         // shows these, not the requested number, and leaves them out when the call fails.
         if (PiggyBankDataManager::Instance().TrySetPiggyBankProgressForDebug(*requested, applied, max)) {
           ToastUILogic::ShowMsg(Format("存钱罐进度已设置为 {0}/{1}", applied, max), false);
         } else {
           ToastUILogic::ShowMsg("设置存钱罐进度失败：当前没有有效存钱罐期或最大进度无效", false);
         }
       }},
      {"设置存钱罐冷却 (Arg1=cooldownCount)", true,
       [](const std::string& arg1, auto&) {
         const std::optional<int> requested = debug_args::Int(arg1);
         if (!requested) return ToastUILogic::ShowMsg("设置存钱罐冷却失败：Arg1请输入整数", false);
         int applied = 0;
         int limit = 0;
         // Works as the progress entry above does: the applied count and the limit come from the
         // manager and are shown only if it accepted the request.
         if (PiggyBankDataManager::Instance().TrySetPiggyBankCooldownForDebug(*requested, applied, limit)) {
           ToastUILogic::ShowMsg(Format("存钱罐冷却已设置为 {0}/{1}", applied, limit), false);
         } else {
           ToastUILogic::ShowMsg("设置存钱罐冷却失败", false);
         }
       }},
      {"切换小猪银行AB", true,
       [](auto&, auto&) {
         // Taken from the record in force, overrides included, and before the change, so that each
         // press reverses it. The new value is stored as an override and so leaves local overrides
         // switched on.
         const bool on = AbTestManager::Data()->IsOpenPiggyBank();
         ForceLocalAbValue("piggy_switch_1", on ? "0" : "1");
         Toast(on ? "piggy bank off" : "piggy bank on");
       }},
      {"商城页面", true,
       [](auto&, auto&) {
         if (auto* shop = LogicManager::Find<ShopUILogic>()) shop->OpenUI("homepage_scr");
       }},
  };
}

std::vector<Item> DebugUILogic::DebugBubbleItemPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"重置当前关卡数据", true,
       [](auto&, auto&) {
         if (auto* bubble = LogicManager::Find<BubbleItemUILogic>()) bubble->ResetCurLevelCountData();
       }},
      {"1S后显示气泡", false,
       [](auto&, auto&) {
         if (auto* bubble = LogicManager::Find<BubbleItemUILogic>()) bubble->DebugSetShowBubble();
       }},
      {"1S后隐藏气泡", true,
       [](auto&, auto&) {
         if (auto* bubble = LogicManager::Find<BubbleItemUILogic>()) bubble->DebugSetHideBubble();
       }},
  };
}

std::vector<Item> DebugUILogic::DebugPinataPage::CreateDebugMethodItems(DebugUILogic&) {
  const auto pinata = [] { return &PinataDataManager::Instance(); };
  return {
      {"设置Pinata间隔(Arg1)", false,
       [pinata](const std::string& arg1, auto&) {
         const std::optional<int> stage = debug_args::Int(arg1);
         // An interval of 0 is accepted; negative numbers and other text stop here without
         // touching the override.
         if (!stage || *stage < 0) return Toast("Arg1请输入大于等于0的间隔关数");
         pinata()->SetLevelStageOverrideForDebug(*stage);
         // The text comes from the manager after the change, so it describes the interval now in
         // force and not the argument.
         Toast(pinata()->GetLevelStageDebugText());
       }},
      {"恢复Pinata配置间隔", false,
       [pinata](auto&, auto&) {
         pinata()->ClearLevelStageOverrideForDebug();
         // Asked for once the override is gone, so it shows the interval that applies without it.
         Toast(pinata()->GetLevelStageDebugText());
       }},
      {"打印Pinata间隔", false,
       [pinata](auto&, auto&) {
         const std::string text = pinata()->GetLevelStageDebugText();
         DebugUtility::Log("PinataDebug", text);
         Toast(text);
       }},
  };
}

void DebugUILogic::DebugPinataPage::CreateExtraItemsAfterMethods(DebugUICanvasView& view) {
  // The flag is static and outlives the row. It gives the switch its starting state, and the
  // callback writes changes back to it, so the switch shows the same state when the page is opened
  // again.
  m_ToggleObjects.Create(view, "PinataLv", PurlwickIdleTimerDebugDisplay::ShowPinataLevel,
                         [](bool on) { PurlwickIdleTimerDebugDisplay::ShowPinataLevel = on; });
}

}  // namespace purlwick
