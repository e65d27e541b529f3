/*
 * Keeps the running totals in m_Data as logins, ad revenue, level starts and wins are reported to
 * it. Every method that changes a total ends with SaveData(true), and the guards return before
 * anything is changed or saved. OnLevelCompleted also calls into AnalyticsManager, and does so
 * before its own counts go up. The ForDebug methods log revenue by ad type or overwrite the total.
 */
#include "platform/analytics/grt_event_model.h"

#include <algorithm>
#include <utility>

#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "framework/utility/time_utility.h"
#include "platform/analytics/analytics_manager.h"
#include "player/user_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "[Ltv Value]";
// Days count from 0, so 6 admits seven days.
constexpr int kLastCountedDay = 6;

}  // namespace

void GrtEventModel::OnLogin() {
  if (UserDataManager::Instance().GetPassDay() > kLastCountedDay) return;
  const int64_t today = TimerUtil::ToTimestamp(WallClock::Today());
  // Only equality is tested, so a clock set back to another day also counts that day.
  if (today == m_Data->LastLoginDayTimestamp) return;
  m_Data->LastLoginDayTimestamp = today;
  ++m_Data->TotalLoginDayCount;
  SaveData(true);
}

void GrtEventModel::OnAdRevenue(double revenue_usd) {
  if (revenue_usd <= 0) return;
  m_Data->TotalAdRevenueUsd += revenue_usd;
  DebugUtility::Log(kTag, Format("[Total] add:{0}, current:{1}", revenue_usd, m_Data->TotalAdRevenueUsd));
  SaveData(true);
}

void GrtEventModel::OnGameStart() {
  ++m_Data->TotalGameStartCount;
  SaveData(true);
}

void GrtEventModel::OnLevelCompleted() {
  // Goes first, so a report that reads the counters sees them without this win: 9 at the tenth.
  AnalyticsManager::Instance().OnGameFinish();
  ++m_Data->TotalCompletedLevelCount;
  ++m_Data->TotalGameEndCount;
  SaveData(true);
}

void GrtEventModel::LogTypedAdRevenueForDebug(MessageAdType type, double revenue_usd) const {
  if (revenue_usd <= 0) return;
  const auto log = [&](const char* kind) {
    DebugUtility::Log(kTag, Format("[{0}] add:{1}", kind, revenue_usd));
  };
  switch (type) {
    case MessageAdType::banner: return log("Banner");
    case MessageAdType::interstitial: return log("Interstitial");
    case MessageAdType::rewarded: return log("Reward");
    case MessageAdType::splash:
    case MessageAdType::native: return;
  }
}

void GrtEventModel::SetTotalAdRevenueUsdForDebug(double total_usd) {
  // A negative total is stored as 0.
  const double previous = std::exchange(m_Data->TotalAdRevenueUsd, std::max(total_usd, 0.0));
  DebugUtility::Log(kTag, Format("[Total] set:{0}, current:{1}", previous, m_Data->TotalAdRevenueUsd));
  SaveData(true);
}

}  // namespace purlwick
