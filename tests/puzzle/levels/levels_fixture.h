// A new player with A/B values at their defaults, and helpers to write the tables that a test needs.
#pragma once

#include <gmock/gmock.h>

#include "platform/ab/ab_test_manager.h"
#include "player/model_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/levels/hooks.h"
#include "support/boards.h"
#include "support/framework_fixture.h"

namespace purlwick::test {

class LevelsFixture : public FrameworkFixture {
 protected:
  LevelsFixture() { StartPlayer(); }
  // Runs before the base destructor, so the models go while the framework is still up. The hooks
  // are shared between tests, and one left set would change the next.
  ~LevelsFixture() override {
    DataManager::ReleaseAll();
    LevelHooks::Current() = {};
  }

  // Both look the data up anew, so call them again after Restart() instead of keeping a reference.
  static GameAbData& Ab() { return *AbTestManager::Data(); }
  static LevelData& Record() { return *UserLevelDataModelManager::Instance().LevelData(); }

  // Forgets whatever was not saved.
  void Restart() {
    // Releasing comes first, so the relaunch finds just what had been saved.
    DataManager::ReleaseAll();
    Relaunch();
    StartPlayer();
  }

  // The rows are the group's whole table, not additions to it. Group 0 is the one that other
  // groups fall back to.
  void SetLevels(const std::vector<LevelDifficultySnapshot>& rows, int group = 0) {
    Json table = Json::Array();
    for (const LevelDifficultySnapshot& row : rows) {
      table.Append(Json::Object({{"level", row.Level},
                                 {"id", row.Id},
                                 {"difficulty", row.Difficulty},
                                 {"time_no_booster", row.TimeNoBooster},
                                 {"time_booster", row.TimeBooster},
                                 {"compare", row.Compare},
                                 {"adjust", row.Adjust}}));
    }
    SetTable(Format("game_tbandroid{0}", group), table.Dump());
    LoadTables();
  }

  // Level N plays file 1000 + N; it counts, may be eased, and has targets of 120 and 60 seconds.
  void SetLevelCount(int count) {
    std::vector<LevelDifficultySnapshot> rows;
    for (int level = 1; level <= count; ++level) rows.push_back({level, 1000 + level, 0, 120, 60, 1, 1});
    SetLevels(rows);
  }

  void SetElementStarts(const std::map<std::string, int>& starts) {
    Json table = Json::Array();
    for (const auto& [name, level] : starts) {
      Json row = Json::Object({{"elements", name}});
      // Each group gets the same start, so a test may change its A/B group freely. The iOS columns
      // stay at 0, so these starts hold for Android.
      for (int group = 0; group < cfg::kLevelGroupCount; ++group) {
        row.Set(Format("level_start_{0}_Android", group), level);
        row.Set(Format("level_start_{0}_iOS", group), 0);
      }
      table.Append(row);
    }
    SetTable("pack_tbelementlevel", table.Dump());
    LoadTables();
  }

 private:
  // Shared by the constructor and Restart(), since both need the A/B manager and the level model
  // in place before Ab() or Record() is used.
  static void StartPlayer() {
    SingletonManager::CreateSingleton<AbTestManager>();
    UserLevelDataModelManager::Instance().Init(ModelStringConfig::LEVEL_MODEL);
  }
};

}  // namespace purlwick::test
