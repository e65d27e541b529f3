// A fresh run for the activity rules: the framework, the player's records and the activities' own, on
// the virtual clock, with screens that only remember which panels are open and which were asked for.
#pragma once

#include <set>

#include "features/activities/model/activity_hooks.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_challenge_data.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "player/model_names.h"
#include "player/resource_ids.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/framework_fixture.h"

namespace purlwick::test {

class ActivitiesFixture : public FrameworkFixture {
 protected:
  using Files = ModelStringConfig;
  using Items = ResourceIdConfig;

  ActivitiesFixture() {
    ActivityHooks& hooks = ActivityHooks::Current();
    hooks.isPanelOpen = [this](std::string_view panel) { return open_panels.contains(std::string(panel)); };
    hooks.showPanel = [this](const std::string& panel, UIDataPtr data) { shown.emplace_back(panel, data); };
    hooks.canOpenFeature = [this](std::string_view) { return content_ready; };
    hooks.prepareFeature = [this](const std::string& feature) { prepared.push_back(feature); };
  }
  ~ActivitiesFixture() override {
    SingletonManager::ReleaseSingleton<ActivityManager>();
    DataManager::ReleaseAll();
    ActivityHooks::Current() = {};
  }

  // The records, in the order of start-up, with the player at a main-line level.
  void Start(int level) {
    UserDataManager::Instance().Init(Files::USER_MODEL);
    UserPropDataManager::Instance().Init(Files::PROP_MODEL);
    UserLevelDataModelManager::Instance().Init(Files::LEVEL_MODEL);
    SetLevel(level);
    ActivityDataManager::Instance().Init(Files::ACTIVITY_DATA);
    DailyRewardDataManager::Instance().Init(Files::DAILY_REWARD);
    DailyChallengeDataManager::Instance().Init(Files::DAILY_CHALLENGE);
    DailyStreakDataManager::Instance().Init(Files::DAILY_STREAK);
    SingletonManager::CreateSingleton<ActivityManager>();
    LogicManager::Instance().AddLogic<DailyRewardUILogic>();
    LogicManager::Instance().AddLogic<DailyStreakUILogic>();
    LogicManager::Instance().AddLogic<DailyChallengeUILogic>();
  }
  // A kill and a new start on the same saves.
  void Restart() {
    const int level = UserLevelDataModelManager::Instance().GetLevelId();
    SingletonManager::ReleaseSingleton<ActivityManager>();
    DataManager::ReleaseAll();
    Relaunch();
    Start(level);
  }

  static void SetLevel(int level) {
    UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
    UserLevelDataModelManager::Instance().SaveData(true);
  }
  // Moves the local clock to a moment, keeping the zone.
  static void SetClock(DateTime local) { WallClock::SetVirtual(local, TimeSpan::FromHours(2)); }
  static int Held(int item) { return UserPropDataManager::Instance().GetRemainCount(item); }
  static ActivityManager& Activities() { return ActivityManager::Instance(); }
  static ActivityDataManager& Data() { return ActivityDataManager::Instance(); }

  std::set<std::string> open_panels;
  std::vector<std::pair<std::string, UIDataPtr>> shown;
  std::vector<std::string> prepared;
  bool content_ready = true;
};

}  // namespace purlwick::test
