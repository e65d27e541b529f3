// The home entrances of the timed activities and the daily rewards: the lucky spin and the daily gift, drawn
// from their activity's state, and their taps. The registration adds them to home's entrance rows.
#pragma once

#include "home/screen/home_rows.h"

namespace purlwick::activity_entrances {

inline constexpr char LuckySpinNode[] = "LuckySpin";
inline constexpr char DailyGiftNode[] = "GiftBox";
inline constexpr char DailyRewardNode[] = "DailyRewardIcon";

HomeEntrance LuckySpin();
HomeEntrance DailyGift();
// The seven-day login reward: shown from its unlock level, with its red dot while a reward waits.
HomeEntrance DailyReward();

}  // namespace purlwick::activity_entrances
