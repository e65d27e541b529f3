/*
 * Decides whether the rewarded bubble may appear and which booster it offers, a magnet or a
 * shrinker. Feature flags and the player's level open it, while the stored show count and the
 * reward flag close it until ResetAdTimes starts afresh.
 */
#include "puzzle/hud/bubble/bubble_data_manager.h"

#include "base/debug_utility.h"
#include "base/random.h"
#include "framework/core/message_manager.h"
#include "platform/ab/game_ab_data.h"
#include "player/ad_data_manager.h"
#include "player/config_helper.h"
#include "player/message_ids.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr int kMagnetPercent = 80;

}  // namespace

void BubbleItemDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  offered_ = RandomGetPurlwickToolKind();
}

PurlwickToolKind BubbleItemDataManager::RandomGetPurlwickToolKind() {
  const int draw = Random::Global().Range(0, 100);
  DebugUtility::Log("BubbleItemDataManager", Format("随机结果：{0}(0-79为Magnet80-99为Shrinker)", draw));
  // Draws 0 to 79 give the magnet and 80 to 99 the shrinker.
  return draw < kMagnetPercent ? PurlwickToolKind::Magnet : PurlwickToolKind::Shrinker;
}

void BubbleItemDataManager::UpdateRandomItem() {
  offered_ = RandomGetPurlwickToolKind();
  SaveData();
}

int BubbleItemDataManager::RewardAdsWatched() {
  // Unbound ad data counts as no ads watched, so the threshold, where it applies, keeps the bubble
  // closed.
  return AdDataManager::Instance().IsBound() ? AdDataManager::Instance().RewardAdWatchedCount() : 0;
}

bool BubbleItemDataManager::IsFuncOpen() const {
  if (GameAbData::IsRvBubbleWatchThreshold() && RewardAdsWatched() < RewardAdWatchedUnlockCount) return false;
  return GameAbData::IsOpenRVBublle() && UserLevelDataModelManager::Instance().GetLevelId() >=
                                             ConfigHelper::GetConstTabValueByKey("game_rv_bubble_level");
}

// With a limit of 3 the bubble may show at counts 0 to 2, and not after the reward is taken.
bool BubbleItemDataManager::CanShowBubbleItem() const {
  return IsFuncOpen() && !m_Data->isGetItem &&
         m_Data->showCount < ConfigHelper::GetConstTabValueByKey("game_rv_bubble_limit");
}

void BubbleItemDataManager::AddShowCount() {
  ++m_Data->showCount;
  SaveData();
}

void BubbleItemDataManager::OnRewardSuccess() {
  m_Data->isGetItem = true;
  SaveData();
}

void BubbleItemDataManager::ResetAdTimes() {
  if (!IsBound()) return;
  *m_Data = {};
  // Also saves the cleared record.
  UpdateRandomItem();
}

void BubbleItemDataManager::TryMarkRewardAdWatchedThisRound() {
  // Outside an active round nothing is marked or announced.
  if (!round_active_) return;
  OnRewardSuccess();
  MessageManager::Instance().SendMessage(MessageIdConfig::BUBBLE_AD_SUCCESS);
}

}  // namespace purlwick
