// What the activity popups share: where a dialog was opened from, for the analytics, the home screen's coin
// counter, which they hold while they show their own coins, and the coin that flies.
#pragma once

#include <optional>

#include "platform/analytics/interface_events.h"

namespace purlwick::activity_views {

inline constexpr char CoinTemplateFolder[] = "UITemplate/Common";
inline constexpr char CoinTemplateName[] = "FlyCoin.template";

// The win screen, else home, else a level; none when the popup floats over something else.
std::optional<analyze::DlgShow::SourceEnum> DialogSource();
// The win screen, else home.
std::optional<analyze::BtnClick::SourceEnum> ClickSource();

bool CanGrantDailyFirstAdBonus();

// Holds the home screen's coin animation when home is open; false when it is not.
bool SuspendHomeCoins();
void ResumeHomeCoins(float delay);
void RefreshHomeCoinsFromLiveData();
void DiscardPendingHomeRewardPresentations();

}  // namespace purlwick::activity_views
