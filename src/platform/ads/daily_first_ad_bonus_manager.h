// The extra items that the day's first rewarded ad grants, and the Extra badge that announces them.
// It is behind the fixed switch IsDailyFirstAdBonus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/record.h"
#include "base/signal.h"
#include "config/columns.h"
#include "player/data_manager.h"

namespace purlwick {

// Time stamps are Unix seconds; 0 is never.
struct DailyFirstAdBonusSaveData : BaseData {
  int64_t DailyFirstAdBonusTimeStamp = 0;
  // Days on which the intro was shown.
  int FirstBonusTriggerCount = 0;
  int64_t ExtraIntroShowTimeStamp = 0;
  PURLWICK_FIELDS(DailyFirstAdBonusSaveData, DailyFirstAdBonusTimeStamp, FirstBonusTriggerCount,
                  ExtraIntroShowTimeStamp)
};

class DailyFirstAdBonusManager
    : public DataManagerSingleton<DailyFirstAdBonusManager, DailyFirstAdBonusSaveData> {
 public:
  using Rewards = std::vector<cfg::AwardItem>;

  static constexpr float PendingDisplayExpireSeconds = 30;

  void Init(const std::string& file_name) override;

  bool IsOpen() const;
  // The test behind every Extra badge.
  bool CanGrantBonusNow() const;
  bool HasClaimedToday() const;
  // Claims the day of the given moment (now, without one) and adds the items to the stock. Empty when
  // nothing was granted.
  Rewards TryGrantBonus(std::optional<int64_t> claim_time_stamp = {});

  bool ShouldShowExtraIntroUI() const;
  // Whether the intro is opening.
  bool TryShowExtraIntroUI(std::function<void()> continue_action, std::function<void()> on_intro_abandoned);
  // The intro calls this as it opens.
  void MarkExtraIntroShownToday();

  // The last grant waits here for a reward screen to show it. Empty once taken or expired.
  Rewards TryConsumePendingDisplayRewards();
  void RestorePendingDisplayRewards(Rewards rewards);
  void ClearPendingDisplayRewards() { pending_display_.clear(); }

  // Every view with an Extra badge connects while it is open, and asks CanGrantBonusNow again.
  Signal<> ExtraPresentationChanged;
  void RefreshExtraPresentationViews() { ExtraPresentationChanged.Emit(); }

  void DebugResetClaimTimeStamp();

 private:
  void RefreshAndLog(const char* what);

  Rewards pending_display_;
  double pending_display_realtime_ = 0;
  Lifetime listeners_;
};

}  // namespace purlwick
