// The home entrances of the timed activities and the daily rewards: the lucky spin and the daily gift, drawn
// from their activity's state, and their taps. Boot's table of home names them among its entrance rows.
#pragma once

#include "home/screen/home_rows.h"

namespace purlwick::activity_entrances {

inline constexpr char LuckySpinNode[] = "LuckySpin";
inline constexpr char DailyGiftNode[] = "GiftBox";
inline constexpr char DailyRewardNode[] = "DailyRewardIcon";
inline constexpr char DailyStreakNode[] = "Btn_DailyStreakNormal";

HomeEntrance LuckySpin();
HomeEntrance DailyGift();
// The seven-day login reward: shown from its unlock level, with its red dot while a reward waits.
HomeEntrance DailyReward();
// The win streak: a fire with the count, or a grey one without a streak. Whether it shows is decided once a
// home panel, as it opens (the unlock test saves, so it is not asked every second).
HomeEntrance DailyStreak();
void OnHomeOpenedForDailyStreak();
// What the last home panel decided, until the game goes.
bool DailyStreakShown();
void ForgetDailyStreakShown();

}  // namespace purlwick::activity_entrances
