// The whole real game in a test, with the driver's commands (docs/drive.md) beside the test's own checks.
// An error that the game logs fails the test, unless `allow-error` announced it.
//
//   Play("level 12\n until MainUI");
#pragma once

#include <gtest/gtest.h>

#include "base/json.h"
#include "config/tables.h"
#include "drive/driver.h"
#include "drive/screen_query.h"
#include "framework/config/config_load_manager.h"
#include "platform/ab/fixed_switches.h"
#include "platform/shop/shop_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/rules/snapshot_json.h"
#include "support/paths.h"

namespace purlwick::test {

class GameFixture : public testing::Test {
 protected:
  // The win streak's panel stands between the first win of a day and the win screen; the cup and the race
  // greet a player from levels 14 and 25, at home and on the win screen; the three-in-one offer pops on
  // home from level 18. The tests of each turn it back on (FixedSwitches::IsOpenDailyStreak,
  // FixedSwitches::IsOpenRank, host "race_switch_1", SetHasBuyBundle3In1(false) once the saves are loaded).
  GameFixture() {
    FixedSwitches::Current().IsOpenDailyStreak = false;
    FixedSwitches::Current().IsOpenRank = false;
    driver.WhenSavesLoaded([] { ShopDataManager::Instance().SetHasBuyBundle3In1(true); });
  }
  ~GameFixture() override { FixedSwitches::Current() = {}; }

  void Play(std::string_view script) { driver.Run(script); }

  // A level's board is built and has finished loading.
  static bool BoardIsLoaded() {
    const auto* page = MvpGamePageController::InstanceOrNull();
    return page && page->Runtime() && !page->IsLoading();
  }
  void UntilBoard() { driver.Until("the board", BoardIsLoaded); }
  // Once the saves are loaded: the game will take the board for an attempt left in play at that level, and
  // return to it on a restart. Does not save.
  static void PlantSavedBoard(int level, const MvpLevelConfig& board) {
    LevelData& record = *UserLevelDataModelManager::RecordOrNull();
    record.PurlwickSavedProgressLevel = level - 1;
    record.PurlwickSavedProgressJson = record.PurlwickInitialBoardJson = WriteSnapshotJson(board);
  }

  // The design tables as the running game reads them; a test may replace rows and constants.
  static cfg::Tables& Tables() { return const_cast<cfg::Tables&>(ConfigLoadManager::Instance().m_Tables()); }
  static void SetTable(cfg::TableBase& table, std::string_view rows) {
    table.Read({"Test.Rows"}, Json::Parse(rows));
  }
  static void SetConstant(std::string_view key, int value) {
    const_cast<cfg::Pack::Common&>(Tables().TbCommon.Get(key)).AndroidDefault = value;
  }
  static int Stock(int item) { return UserPropDataManager::Instance().GetRemainCount(item); }

  TempFolder folder;
  // Achievements, shipped on, greet a home and a win with their level-ups, the race greets a player from
  // level 25, the collect event welcomes one and hangs chips on the cats, and the journey's themed cycles
  // welcome one from level 28; a test of any turns it on.
  Driver driver{{.host = {.data_folder = folder.Path() / "data",
                          .settings = Json::Parse(R"({"ab": {"achievement_exp": 0, "race_switch_1": 0,
                                                             "colletc_switch_3": 0, "journey_switch_1": 0}})")}}};
};

}  // namespace purlwick::test
