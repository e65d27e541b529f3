// The debug panel's logic: the registry of its 24 pages and the operations that several pages share
// (toasts, coins and items, vibration, ad revenue, a test analytics event). It is the first logic registered
// and lives for the whole run. A debug build opens its panel at start-up; a release build only through the
// hidden unlock, which calls EnsureReleaseDebugButtonVisible.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/debug_page.h"
#include "framework/core/logic_manager.h"
#include "platform/ads/ad_types.h"

namespace purlwick {

class DebugUILogic : public BaseLogic {
 public:
  static constexpr float DebugCoinFlyDelaySeconds = 0.12f;
  static constexpr float DebugLuckySpinRefreshDelaySeconds = 0.05f;
  static constexpr float DebugDailyGiftRefreshDelaySeconds = 0.05f;
  static constexpr char DebugAdLtvInputTips[] =
      "Arg1输入金额，例如0.05；Arg2输入类型：rewarded/interstitial/banner";
  static constexpr int64_t DebugVibrateDefaultDurationMs = 100;
  static constexpr int DebugVibrateDefaultStrength = 100;

  // The pages, in the order of their tabs.
  class DebugLowDeviceOptPage;
  class DebugAdsPage;
  class DebugBuildingPage;
  class DebugPropPage;
  class DebugLevelPage;
  class DebugCommonPage;
  class DebugLocalizationPreviewPage;
  class DebugLogPage;
  class DebugAbTestPage;
  class DebugColorCollectActivityPage;
  class DebugCollectHatActivityPage;
  class DebugLuckySpinActivityPage;
  class DebugDailyGiftActivityPage;
  class DebugDailyMissionPage;
  class DebugAchievementPage;
  class DebugVibratePage;
  class DebugDailyChallengeActivityPage;
  class DebugIapPage;
  class DebugDailyStreakPage;
  class DebugJourneyPage;
  class DebugRankPage;
  class DebugFennowFlightPage;
  class DebugBubbleItemPage;
  class DebugPinataPage;

  void OpenUI() override;
  void CloseUI() override;
  // Opens the panel if need be and shows its floating button.
  void EnsureReleaseDebugButtonVisible();

  // Empties the registry and registers a new object of every page.
  void RegisterDebugPages();
  void RegisterDebugPage(const std::shared_ptr<DebugPageBase>& page) {
    AddDebugGroup(page->CreateGroup(*this));
  }
  // The first group of a name wins.
  void AddDebugGroup(std::shared_ptr<DebugGroup> group);
  void RemoveDebugGroup(const std::string& group_name);
  std::vector<std::shared_ptr<DebugGroup>> GetDebugGroups(int page) const;

  // ---- Shared by the pages

  // Plain text, not a term.
  static void ShowDebugToast(const std::string& message);
  static void AddPropForDebug(int prop_id, int count);
  // Adds or spends coins and refreshes every coin display.
  void AdjustCoinForDebug(int delta);

  static bool TryParseDebugLtvValue(const std::string& value_text, double& value);
  static bool TryParseDebugAdType(const std::string& type_text, MessageAdType& ad_type);
  static bool TryParseDebugVibrateDuration(const std::string& duration_text, int64_t& duration_ms);
  static bool TryParseDebugVibrateStrength(const std::string& strength_text, int& strength);
  // Toasts and logs what is wrong.
  static bool TryGetDebugVibrateArgs(const std::string& duration_text, const std::string& strength_text,
                                     const std::string& action_name, int64_t& duration_ms, int& strength);
  void PlayVibrateForDebug(const std::string& duration_text, const std::string& strength_text);
  void ApplyConsumeDropVibrateForDebug(const std::string& duration_text, const std::string& strength_text);
  void ApplyDragDropVibrateForDebug(const std::string& duration_text, const std::string& strength_text);
  void LogAdLtvForDebug(const std::string& reason);
  static void DebugGameBack(double input);

  // A day change at once: the ad counters, every timed activity, and the two day messages.
  static void TriggerCrossDayForDebug();

 private:
  std::vector<std::shared_ptr<DebugGroup>> m_DebugGroups;
};

}  // namespace purlwick
