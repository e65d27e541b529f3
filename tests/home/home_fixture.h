// The real game, launched at a level from which it opens on home, with the home panel at hand.
#pragma once

#include <gtest/gtest.h>

#include "base/format.h"
#include "config/tables.h"
#include "framework/tasks/task_link_manager.h"
#include "home/screen/home_ui_view.h"
#include "platform/shop/shop_data_manager.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "support/game_fixture.h"

namespace purlwick::test {

class HomeFixture : public GameFixture {
 protected:
  // The collect event greets a player from level 13 on; its own tests show that greeting.
  HomeFixture() { Play(R"(host {"ab": {"colletc_switch_3": 0}})"); }

  // Returns once home has greeted the player and the level button works. `ab` is laid over the A/B values.
  // The three-in-one offer, which would greet every player from level 18, is left out as if it were owned.
  void OpenHome(int level, std::string_view ab = "{}") {
    Play(Format(R"(host {{"notifications": "deny", "ab": {0}}})", ab));
    Play(Format("level {0}", level));
    driver.WhenSavesLoaded([] { ShopDataManager::Instance().SetHasBuyBundle3In1(true); });
    UntilHomeIsIdle();
  }

  void UntilHomeIsIdle() {
    Play("until MainUI/Btn_Level\n gone LoadingCanvas");
    driver.Until("the idle home", [] {
      const HomeUIView* home = HomeUIView::Current();
      return home && home->CanEnterMainLevel();
    });
  }

  static HomeUIView& Home() { return *HomeUIView::Current(); }
  static TaskLinkManager& Queue() { return TaskLinkManager::Instance(); }
  // A chest every ten levels from level 32.
  static void UseChestAt32() {
    SetTable(Tables().TbLevelChest,
             R"([{"LevelId": 32, "LevelInterval": 10, "AwardList": [1001], "CountList": [30]}])");
  }
};

}  // namespace purlwick::test
