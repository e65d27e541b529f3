/*
 * Turns claimed mission ids into a queue of reward pages and plays them in order. Open builds all
 * the pages first and hands the front one to the rewards screen; each page's claim callback then
 * goes through OnPageCompleted and a short delay to ShowNextPage, until End runs the caller's
 * completion. The playing flag covers that whole span: it turns a second Open away and makes
 * OnPageCompleted ignore a callback that comes after the end.
 */
#include "features/missions/ui/mission_rewards_logic.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/signal.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "home/rewards/rewards_logic.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "MissionRewards";

}  // namespace

bool MissionRewardsUILogic::Open(const std::vector<int>& ids, Vec2 start, std::function<void()> on_complete) {
  if (playing_) {
    DebugUtility::LogWarning(kTag, "奖励展示队列正在播放，忽略重复打开请求。");
    return false;
  }
  pending_.clear();
  const DailyMissionDataManager* missions = DailyMissionDataManager::InstanceOrNull();
  // Empty ids need no manager, so they log no error. A missing or unbound manager queues nothing,
  // and the call then ends like one without rewards.
  if (!ids.empty() && (!missions || !missions->IsBound())) {
    DebugUtility::LogError(kTag, "DailyMissionDataManager 未初始化。");
  } else {
    for (const int id : ids) {
      const std::vector<DailyMissionRewardItem> items = missions->GetMissionRewardItemsByConfigId(id);
      if (items.empty()) {
        DebugUtility::LogWarning(kTag, Format("MissionRewards 配置无有效奖励，跳过：id={0}", id));
        continue;
      }
      auto page = std::make_shared<RewardsData>(RewardUIType::Normal);
      for (const DailyMissionRewardItem& item : items) {
        page->RewardItems.push_back(item.PropId);
        page->RewardCounts.push_back(item.Count);
      }
      page->StartPos = start;
      page->UseFloatFade = true;
      pending_.push_back(std::move(page));
    }
  }
  if (pending_.empty()) {
    // Runs before Open returns and before the flag is set, so the completion may itself call Open.
    if (on_complete) on_complete();
    return true;
  }
  playing_ = true;
  on_complete_ = std::move(on_complete);
  auto* rewards = LogicManager::Find<RewardsUILogic>();
  if (!rewards) {
    DebugUtility::LogError(kTag, "RewardsUILogic 未注册。");
    End();
    return true;
  }
  rewards->OpenUI(TakeNextPage());
  return true;
}

std::shared_ptr<RewardsData> MissionRewardsUILogic::TakeNextPage() {
  if (pending_.empty()) return nullptr;
  std::shared_ptr<RewardsData> page = std::move(pending_.front());
  pending_.pop_front();
  // Tested after the pop: of three pages, the first two see a non-empty queue and only the third
  // is last.
  const bool last = pending_.empty();
  page->CloseMaskOnExit = last;
  page->IsFly = last;
  page->TapTextOverride.clear();
  const bool note = std::ranges::find(page->RewardItems, MissionNotePropId) != page->RewardItems.end();
  page->TapTextLocalizationKey = !last || note ? TapToContinueLocalizationKey : TapToCloseLocalizationKey;
  page->OnClaimed = Bound(this, [this] { OnPageCompleted(); });
  return page;
}

void MissionRewardsUILogic::OnPageCompleted() {
  if (!playing_) return;
  if (pending_.empty()) {
    End();
    return;
  }
  RunLater(NextPageDelayAfterClose, Bound(this, [this] { ShowNextPage(); }));
}

void MissionRewardsUILogic::ShowNextPage() {
  auto* rewards = LogicManager::Find<RewardsUILogic>();
  std::shared_ptr<RewardsData> page = rewards ? TakeNextPage() : nullptr;
  if (!page) {
    End();
    return;
  }
  rewards->ShowRewardPage(std::move(page));
}

void MissionRewardsUILogic::End() {
  playing_ = false;
  pending_.clear();
  // State is reset and the callback moved out before it runs, so the completion can start a new
  // sequence without this one clearing it.
  if (std::function<void()> done = std::exchange(on_complete_, nullptr)) done();
}

void MissionRewardsUILogic::OnDelete() {
  // Deletion drops the caller's completion without running it.
  pending_.clear();
  playing_ = false;
  on_complete_ = nullptr;
  BaseLogic::OnDelete();
}

}  // namespace purlwick
