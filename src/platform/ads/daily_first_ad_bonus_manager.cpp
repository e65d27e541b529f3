/*
 * Grants the configured items once per calendar day and remembers the day in the save data. A
 * grant stamps the day, saves, adds the items to the player's stock, leaves a copy for a reward
 * screen and then tells the badge views to ask again. The intro popup has its own stamp and day
 * count in the same save data, but is due only while a bonus could still be granted. Questions
 * about "today" go through one date comparison, and a new day or refreshed ads make the views ask
 * again.
 */
#include "platform/ads/daily_first_ad_bonus_manager.h"

#include <utility>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/time.h"
#include "config/reward_text.h"
#include "config/tables.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/hooks.h"
#include "player/message_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

// The intro is due while the day count is below this, so it is shown on two separate days at most.
constexpr int kMaxIntroDays = 2;

void Log(const std::string& line) { DebugUtility::Log("[DailyFirstAdBonus] " + line); }
void Warn(const std::string& line) { DebugUtility::LogWarning("[DailyFirstAdBonus] " + line); }

// Compares calendar dates, not a span of 24 hours: 23:59 and 00:01 two minutes later are different
// days. The test for a stamp above 0 keeps "never" from being read as a real date.
bool HappenedOnDayOf(int64_t stamp, int64_t moment) {
  return stamp > 0 &&
         TimeUtility::TimeStampToDateTime(stamp).Date() == TimeUtility::TimeStampToDateTime(moment).Date();
}

bool HappenedToday(int64_t stamp) { return HappenedOnDayOf(stamp, TimeUtility::LocalTimeStamp()); }

// Joins the items of all rows into one list. The list is empty both when the tables are not loaded
// and when no row yields an item, and callers take either as no bonus.
DailyFirstAdBonusManager::Rewards ConfiguredRewards() {
  DailyFirstAdBonusManager::Rewards rewards;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return rewards;
  for (const auto& row : tables->TbdailyFirstAdBonus.DataList()) {
    for (const cfg::AwardItem& item : cfg::ParseFirstAdBonus(row.Item, tables->TbGameProp))
      rewards.push_back(item);
  }
  return rewards;
}

}  // namespace

void DailyFirstAdBonusManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  if (MessageManager::HasInstance()) {
    MessageManager& messages = MessageManager::Instance();
    // Dropped before registering, so that a second Init does not leave two sets of listeners.
    listeners_.Reset();
    messages.RegisterMessage(MessageIdConfig::CROSS_DAY, listeners_, [this] {
      // Items left waiting from the day before are dropped before the views refresh.
      ClearPendingDisplayRewards();
      RefreshAndLog("跨天刷新 Extra 表现");
    });
    messages.RegisterMessage(MessageIdConfig::REFRESH_REWARD_ADS, listeners_,
                             [this] { RefreshAndLog("REFRESH_REWARD_ADS 刷新 Extra"); });
  }
  RefreshExtraPresentationViews();
}

bool DailyFirstAdBonusManager::IsOpen() const {
  return AbTestManager::HasInstance() && GameAbData::IsDailyFirstAdBonus();
}

bool DailyFirstAdBonusManager::CanGrantBonusNow() const {
  return IsOpen() && m_Data && !HasClaimedToday() && !ConfiguredRewards().empty();
}

bool DailyFirstAdBonusManager::HasClaimedToday() const {
  return m_Data && HappenedToday(m_Data->DailyFirstAdBonusTimeStamp);
}

DailyFirstAdBonusManager::Rewards DailyFirstAdBonusManager::TryGrantBonus(
    std::optional<int64_t> claim_time_stamp) {
  if (!IsOpen() || !m_Data) return {};
  const int64_t claim_time = claim_time_stamp.value_or(TimeUtility::LocalTimeStamp());
  // Tests the claimed moment's day, not today. An ad begun at 23:59 and rewarded at 00:01 claims
  // the earlier day, which leaves the new day's bonus open.
  if (HappenedOnDayOf(m_Data->DailyFirstAdBonusTimeStamp, claim_time)) return {};
  Rewards rewards = ConfiguredRewards();
  if (rewards.empty()) {
    Warn("配置为空，跳过发奖。");
    return {};
  }

  // Claimed before it is granted, so that nothing can grant it twice.
  m_Data->DailyFirstAdBonusTimeStamp = claim_time;
  SaveData(true);
  for (const cfg::AwardItem& item : rewards) {
    UserPropDataManager::Instance().AddProp(item.ItemID, item.ItemCnt, "daily_first_ad_bonus");
  }
  RestorePendingDisplayRewards(rewards);
  // Comes after the stamp is set, so views that ask CanGrantBonusNow now get false and can hide
  // the badge.
  RefreshExtraPresentationViews();
  Log(Format("发放每日首个激励额外奖励，共 {0} 项。", rewards.size()));
  return rewards;
}

bool DailyFirstAdBonusManager::ShouldShowExtraIntroUI() const {
  // CanGrantBonusNow has to stay first, because it also checks m_Data, which the rest
  // dereferences.
  return CanGrantBonusNow() && m_Data->FirstBonusTriggerCount < kMaxIntroDays &&
         !HappenedToday(m_Data->ExtraIntroShowTimeStamp);
}

// When the intro is not due or no hook is registered, this returns false and calls neither
// callback, so the caller must carry on by itself.
bool DailyFirstAdBonusManager::TryShowExtraIntroUI(std::function<void()> continue_action,
                                                   std::function<void()> on_intro_abandoned) {
  if (!ShouldShowExtraIntroUI()) return false;
  const auto& open_intro = PlatformHooks::Current().open_bonus_intro;
  if (!open_intro) {
    Warn("ExtraUILogic 未注册，跳过引导弹窗。");
    return false;
  }
  return open_intro(std::move(continue_action), std::move(on_intro_abandoned));
}

void DailyFirstAdBonusManager::MarkExtraIntroShownToday() {
  if (!m_Data) return;
  // The count must be raised before the stamp is written, or HappenedToday would be true and the
  // count would stay put. Two openings on one day count as 1, and an opening on a later day makes
  // it 2.
  if (!HappenedToday(m_Data->ExtraIntroShowTimeStamp)) ++m_Data->FirstBonusTriggerCount;
  m_Data->ExtraIntroShowTimeStamp = TimeUtility::LocalTimeStamp();
  SaveData(true);
  Log(Format("ExtraUIVIew 已展示。IntroShowCount={0}", m_Data->FirstBonusTriggerCount));
}

DailyFirstAdBonusManager::Rewards DailyFirstAdBonusManager::TryConsumePendingDisplayRewards() {
  if (Time::Realtime() - pending_display_realtime_ > PendingDisplayExpireSeconds) pending_display_.clear();
  // The exchange empties the list, so a second caller gets nothing. Items left at second 100 can
  // be taken at 125, but are gone at 131.
  return std::exchange(pending_display_, {});
}

void DailyFirstAdBonusManager::RestorePendingDisplayRewards(Rewards rewards) {
  // An empty list does not wipe out items already waiting. Any other list replaces them and starts
  // the 30 seconds anew.
  if (rewards.empty()) return;
  pending_display_ = std::move(rewards);
  pending_display_realtime_ = Time::Realtime();
}

void DailyFirstAdBonusManager::DebugResetClaimTimeStamp() {
  if (!m_Data) return Warn("DebugReset 失败：存档未初始化。");
  // Zero reads as never claimed, so the bonus can be granted again the same day. The intro's count
  // and stamp stay as they are.
  m_Data->DailyFirstAdBonusTimeStamp = 0;
  ClearPendingDisplayRewards();
  SaveData(true);
  RefreshAndLog("Debug 已重置 TimeStamp");
}

void DailyFirstAdBonusManager::RefreshAndLog(const char* what) {
  RefreshExtraPresentationViews();
  Log(Format("{0}。IsOpen={1}, CanGrant={2}", what, IsOpen(), CanGrantBonusNow()));
}

}  // namespace purlwick
