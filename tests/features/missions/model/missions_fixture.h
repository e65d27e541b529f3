// The daily missions and achievements on the framework's managers, the player's level and stock, and the
// shipped tables unless a test writes its own, on a virtual clock two hours east of UTC.
#pragma once

#include <gmock/gmock.h>

#include "base/files.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/mission_hooks.h"
#include "framework/core/singleton_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/fixed_switches.h"
#include "player/model_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/framework_fixture.h"

namespace purlwick {

class MissionsFixture : public test::FrameworkFixture {
 protected:
  MissionsFixture() {
    SingletonManager::CreateSingleton<AbTestManager>();
    BindLevelAndStock();
    // Past the level at which the missions open.
    SetLevel(20);
  }
  ~MissionsFixture() override {
    DataManager::ReleaseAll();
    MissionHooks::Current() = {};
    FixedSwitches::Current() = {};
  }

  // The managers below the missions, which start-up binds first.
  static void BindLevelAndStock() {
    UserLevelDataModelManager::Instance().Init(ModelStringConfig::LEVEL_MODEL);
    UserPropDataManager::Instance().Init(ModelStringConfig::PROP_MODEL);
  }
  static DailyMissionDataManager& Missions() { return DailyMissionDataManager::Instance(); }
  static void BindMissions() { Missions().Init(ModelStringConfig::DAILY_MISSION_DATA); }

  // The process ends and starts again on the same saves. Nothing is flushed on the way out.
  void Restart() {
    const std::shared_ptr<GameAbData> ab = AbTestManager::Data();
    // The old values live on in `ab` while the managers are made again.
    const GameAbData& kept = *ab;
    DataManager::ReleaseAll();
    SingletonManager::ReleaseAll();
    Relaunch();
    SingletonManager::CreateSingleton<AbTestManager>();
    *AbTestManager::Data() = kept;
    BindLevelAndStock();
  }

  static void SetLevel(int level) {
    UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
    UserLevelDataModelManager::Instance().SaveData();
  }
  // The save file as it is on the disk.
  std::string Saved(std::string_view key) const {
    StorageManager::Instance().WaitForWrites();
    return ReadFile(SavePath(key)).value_or("");
  }
  static GameAbData& Ab() { return *AbTestManager::Data(); }
  static int Coins() { return UserPropDataManager::Instance().GetRemainCount(ResourceIdConfig::Coin); }
  static void SetClock(DateTime local) { WallClock::SetVirtual(local, TimeSpan::FromHours(2)); }

  void SetTables(std::initializer_list<std::pair<const char*, std::string>> tables) {
    for (const auto& [name, json] : tables) SetTable(name, json);
    LoadTables();
  }
};

}  // namespace purlwick
