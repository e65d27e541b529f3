/*
 * Checks the alternative win page: its progress bars, its box and the doubling of the box by an
 * ad. `Settle` fixes the tables, coins and stock first, then saves the rewards and opens the page,
 * so a script can compare what the page shows with what the player already owns.
 */
#include "app/flow/base_game.h"
#include "app/flow/main_game_base.h"
#include "framework/ui/ugui_manager.h"
#include "settlement/alternative/progress_bars.h"
#include "settlement/level_complete_logic.h"
#include "settlement_fixture.h"

namespace purlwick {
namespace {

class AlternativePageTest : public test::SettlementFixture {
 protected:
  // Settles the level as the level page would; the switch sends it to the alternative page. Boxes come
  // every third level.
  void Settle(int level, std::string_view box) {
    FixedSwitches::Current().WinPage = 1;
    Enter(1);
    SetTable(Tables().TbLevelChestInterval, "[]");
    SetTable(Tables().TbLevelChest3, Format(R"([{{"level_start": 1, {0}}}])", box));
    SetConstant("level_coins", 15);
    SetConstant("chest_video_start", 9);
    Play("gone LoadingCanvas\n stock 1001 100\n stock 1012 0");

    // The record holds the level just won, so after level 9 the page leads on to level 10.
    Record().PurlwickCurrentLevel = level;
    auto& logic = *LogicManager::Find<LevelCompleteUILogic>();
    const auto record = logic.BuildRecord(level, 0, 0);
    // The rewards are in stock before the page opens, which is why the first box finds 165 coins
    // in stock while the page still shows 115.
    logic.SaveLevelRewards(*record);
    MainGameBase::Instance().GetPlayingGame()->HidePurlwickPresentationImmediately();
    logic.OpenUI(record);
  }
};

TEST_F(AlternativePageTest, ANewIntervalWaitsForTheBoxBeingFilled) {
  Enter(1);
  const auto bars = [](int last_level) {
    std::string text;
    for (int level = 1; level <= last_level; ++level)
      text +=
          Format("{0}/{1} ", ResolveBoxProgress(level).ProgressLevel, ResolveBoxProgress(level).ProgressMax);
    return text;
  };
  // Interval 5 starts at level 5, in the middle of the box of levels 4 to 6; that box still fills
  // at 3/3, and level 7 begins the longer one.
  SetTable(Tables().TbLevelChestInterval,
           R"([{"level_start": 5, "interval": 5}, {"level_start": 1, "interval": 3}])");
  EXPECT_EQ(bars(8), "1/3 2/3 3/3 1/3 2/3 3/3 1/5 2/5 ");
  // Levels 1 and 2 come before the only row and stand at 1/2; counting starts at level 3.
  SetTable(Tables().TbLevelChestInterval, R"([{"level_start": 3, "interval": 2}])");
  EXPECT_EQ(bars(5), "1/2 1/2 1/2 2/2 1/2 ");
}

TEST_F(AlternativePageTest, AnAdDoublesTheBoxAndAFullBarAnnouncesTheNextElement) {
  Settle(9, R"("coins": 50, "item": "1012,2")");
  // The stock is 100 + 15 for the level + 50 from the box = 165. An ad closed early adds nothing;
  // a completed one adds the box once more, giving 215 coins and 4 of item 1012.
  Play(R"(
    until LevelCompleteBoxPop
    expect-text Btn_Coin 115
    expect-stock 1001 165
    host {"ads": {"rewarded": "closed_early", "seconds": 0}}
    tap RewardDoubleBtn
    wait 2
    expect-stock 1001 165
    host {"ads": {"rewarded": "completed"}}
    tap RewardDoubleBtn
    until LevelCompleteBoxPop/CloseBtn
    expect-text Reward1Text x100
    expect-text Reward2Text x4
    expect-hidden RewardDoubleBtn
    expect-stock 1012 4
    tap LevelCompleteBoxPop/CloseBtn
    until UnLockPop
    expect-text Btn_Coin 215
    tap LevelCompleteNew/Btn_Level
    until GameUIPanel
    wait 1
    expect-text LevelText "Level 10")");
}

// Whatever follows the item's count is a note; coins as the item join the box's coins.
TEST_F(AlternativePageTest, CoinsAsTheItemAddToTheCoins) {
  // 100 + 15 + 50 + 20 = 185. The ad adds another 70, and both texts then show the joint total, 2
  // × 70 = 140.
  Settle(9, R"("coins": 50, "item": "1001,20,spring")");
  Play(R"(
    until LevelCompleteBoxPop
    expect-text Reward1Text x50
    expect-text Reward2Text x20
    expect-stock 1001 185
    host {"ads": {"rewarded": "completed", "seconds": 0}}
    tap RewardDoubleBtn
    until LevelCompleteBoxPop/CloseBtn
    expect-text Reward1Text x140
    expect-text Reward2Text x140
    expect-stock 1001 255)");
}

TEST_F(AlternativePageTest, AnEmptyBoxCanBeClosed) {
  Settle(3, R"("coins": 0, "item": "1012")");
  Play("until LevelCompleteBoxPop\n expect-hidden RewardBtn\n tap LevelCompleteBoxPop/CloseBtn");
  Play("until LevelCompleteNew/Btn_Level\n expect-stock 1001 115");
}

TEST_F(AlternativePageTest, BetweenBoxesTheBarsOnlyAdvance) {
  Settle(7, R"("coins": 50, "item": "")");
  // Level 7 is the first after the box of level 6, so the bar goes from 0/3 to 1/3. Tapping the
  // box only previews it: the stock stays at 100 + 15.
  Play(R"(
    until progress
    expect-text progress 0/3
    expect-text UnLockSliderPregress 1/4
    until LevelCompleteNew/Btn_Level
    expect-text progress 1/3
    expect-text UnLockSliderPregress 2/4
    tap BoxBtn
    wait 0.5
    expect-text num1 x50
    expect-hidden Item2
    expect-stock 1001 115)");
}

}  // namespace
}  // namespace purlwick
