// The timed activities and the daily rewards: the daily reward, the win streak and the daily challenge.

#include "boot/registry.h"
#include "features/activities/model/activity_data.h"
#include "features/activities/model/daily_challenge_data.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "player/model_names.h"
#include "puzzle/page/flow/win_steps.h"

namespace purlwick::features::activities {

void Register(GameRegistry& game) {
  using Files = ModelStringConfig;
  // The activities' record after the age survey's; the daily rewards after the growth events' login.
  game.AddDataManager<ActivityDataManager>(650, Files::ACTIVITY_DATA);
  game.AddDataManager<DailyRewardDataManager>(910, Files::DAILY_REWARD);
  game.AddDataManager<DailyChallengeDataManager>(920, Files::DAILY_CHALLENGE);
  game.AddDataManager<DailyStreakDataManager>(930, Files::DAILY_STREAK);

  game.AddLogic<DailyRewardUILogic>(1710);
  game.AddLogic<DailyStreakUILogic>(1720);
  game.AddLogic<DailyChallengeUILogic>(1730);

  // The win streak counts the day, and pays a chest day at once.
  WinRows::Current().result_steps.Add(1150, {WonLevels::Any, [](WonLevel&) {
                                               if (auto* streak = LogicManager::Find<DailyStreakUILogic>())
                                                 streak->OnGameComplete();
                                             }});
}

}  // namespace purlwick::features::activities
