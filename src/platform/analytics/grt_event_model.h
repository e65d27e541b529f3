// The player's saved growth counters: ad revenue, first-week login days, and levels started and won.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/record.h"
#include "platform/ads/ad_types.h"
#include "player/data_manager.h"

namespace purlwick {

// The maps and lists, and the interstitial count, are reserved: part of the saved format, never filled.
struct GrtEventData : BaseData {
  double TotalAdRevenueUsd = 0;
  std::map<int, double> RevenueProgressByTrackValueUsd;
  std::map<std::string, double> WindowRevenueProgressByEventKeyUsd;
  std::map<std::string, double> LevelRevenueProgressByEventKeyUsd;
  std::vector<std::string> ReportedLevelLtvEventKeys;
  int TotalCompletedLevelCount = 0;
  std::vector<int> ReportedCompletedLevelTrackValues7Days;
  int TotalGameStartCount = 0;
  int TotalGameEndCount = 0;
  std::vector<int> ReportedGameStartTrackValues3DayWindow;
  std::vector<int> ReportedGameEndTrackValues3DayWindow;
  int TotalInterstitialDisplayCount3DayWindow = 0;
  std::vector<int> ReportedInterstitialDisplayTrackValues3DayWindow;
  std::vector<int> ReportedInterstitialDisplayTrackValues7DayWindow;
  std::vector<int> ReportedGameStartTrackValues7DayWindow;
  std::vector<int> ReportedGameEndTrackValues7DayWindow;
  int TotalLoginDayCount = 0;
  // Unix seconds of the local midnight that began the last counted day.
  int64_t LastLoginDayTimestamp = 0;
  std::vector<int> ReportedLoginDayTrackValues7Days;
  PURLWICK_FIELDS(GrtEventData, TotalAdRevenueUsd, RevenueProgressByTrackValueUsd,
                  WindowRevenueProgressByEventKeyUsd, LevelRevenueProgressByEventKeyUsd,
                  ReportedLevelLtvEventKeys, TotalCompletedLevelCount, ReportedCompletedLevelTrackValues7Days,
                  TotalGameStartCount, TotalGameEndCount, ReportedGameStartTrackValues3DayWindow,
                  ReportedGameEndTrackValues3DayWindow, TotalInterstitialDisplayCount3DayWindow,
                  ReportedInterstitialDisplayTrackValues3DayWindow,
                  ReportedInterstitialDisplayTrackValues7DayWindow, ReportedGameStartTrackValues7DayWindow,
                  ReportedGameEndTrackValues7DayWindow, TotalLoginDayCount, LastLoginDayTimestamp,
                  ReportedLoginDayTrackValues7Days)
};

class GrtEventModel : public DataManagerSingleton<GrtEventModel, GrtEventData> {
 public:
  // Counts today once, during the first seven days after install.
  void OnLogin();
  int GetTotalLoginDayCount() const { return m_Data->TotalLoginDayCount; }

  void OnAdRevenue(double revenue_usd);
  void OnGameStart();
  // Also sends the growth threshold report.
  void OnLevelCompleted();

  void LogTypedAdRevenueForDebug(MessageAdType type, double revenue_usd) const;
  double GetTotalAdRevenueUsdForDebug() const { return m_Data->TotalAdRevenueUsd; }
  void SetTotalAdRevenueUsdForDebug(double total_usd);
};

}  // namespace purlwick
