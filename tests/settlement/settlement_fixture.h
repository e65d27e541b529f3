// The real game, with short cuts into a level and past its puzzle, and tables that a test can replace.
#pragma once

#include <gtest/gtest.h>

#include "base/format.h"
#include "config/tables.h"
#include "framework/tasks/task_link_manager.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "support/game_fixture.h"

namespace purlwick::test {

class SettlementFixture : public GameFixture {
 protected:
  // Launches straight into the level. `prepare` may change the saves and the tables first.
  void Enter(int level, std::function<void()> prepare = [] {}) {
    Play(R"(host {"notifications": "deny"})");
    Play(Format("level {0}", level));
    driver.WhenSavesLoaded([level, prepare] {
      Record().PurlwickShownPushPermissionIntroPop = true;
      SetConstant("win_page_after", level + 1);
      prepare();
    });
    UntilBoard();
    SetConstant("win_page_after", 1);
  }

  void UntilPlayable() {
    Play("gone LoadingCanvas");
    driver.Until("the end of the entry", [] { return !TaskLinkManager::Instance().HasTask(); });
    driver.Until("input", [] { return Page().AcceptsBoardInput(); });
  }

  // Returns in the frame in which the win screen opens.
  void Win(int seconds = 75) {
    UntilPlayable();
    std::string error;
    ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, seconds)) << error;
    Play("until LevelComplete");
  }

  static MvpGamePageController& Page() { return MvpGamePageController::Instance(); }
  static LevelData& Record() { return *UserLevelDataModelManager::RecordOrNull(); }

  static void UseThreeChests() {
    SetTable(Tables().TbLevelChest, R"([
        {"LevelId": 20, "LevelInterval": 10, "AwardList": [1001], "CountList": [30]},
        {"LevelId": 10, "LevelInterval": 10, "AwardList": [1001], "CountList": [20]},
        {"LevelId": 35, "LevelInterval": 15, "AwardList": [1001, 0, 1012, 1011], "CountList": [50, 9, 2]}])");
  }
};

}  // namespace purlwick::test
