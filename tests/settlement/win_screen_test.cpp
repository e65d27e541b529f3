// The win screen as the player meets it: its timeline, the chest bar, the chest and the way on.
#include "base/time.h"
#include "settlement_fixture.h"

namespace purlwick {
namespace {

// Each test enters a level, wins it, and then drives the game through short scripts that wait for
// named nodes, read their text and tap them. WinWithThreeChests fixes the coins a win pays and
// notes the stock and the opening time, which At and the later coin checks rely on, so it must run
// before either. The numbers hang together across tests: winning level 25 moves the bar from 4/15
// to 5/15, and winning level 35 fills it.
class WinScreenTest : public test::SettlementFixture {
 protected:
  // Without the collect event's welcome and rewards between the bar and the level button.
  WinScreenTest() { Play(R"(host {"ab": {"colletc_switch_3": 0}})"); }

  void WinWithThreeChests(int level) {
    Enter(level);
    UseThreeChests();
    SetConstant("level_coins", 15);
    // Read before Win, because a win adds its coins to the stock at once; read later, the sums
    // below would count them twice.
    coins_before_ = Stock(ResourceIdConfig::Coin);
    Win();
    opened_ = Time::Now();
  }

  // Runs on until that many seconds after the screen opened.
  void At(double seconds) { Play(Format("wait {0:0.###}", opened_ + seconds - Time::Now())); }

  // No introduction stands between the entry and the board.
  static void KnowEveryObstacle() {
    for (int kind = 1; kind <= 15; ++kind)
      Record().PurlwickShownObstaclePresentations.push_back(ToText(kind));
  }

  int coins_before_ = 0;
  double opened_ = 0;
};

TEST_F(WinScreenTest, GlowsThenShowsTheWinAndMovesTheBarOnToTheNextLevel) {
  WinWithThreeChests(25);
  At(0.5);
  Play("expect-hidden Effect_jiesuan_glow01\n expect-hidden Jindu");
  At(0.7);
  Play("until Effect_jiesuan_glow01 0\n expect-hidden Jindu");
  At(1.6);
  Play(R"(
    expect-text Jindu 4/15
    expect-text CoinItemNum x15
    expect-text Steps/Caption Moves
    expect-text Btn_Coin )" +
       ToText(coins_before_ + 15));
  Play("until WinTip 0\n wait 1\n expect-text Jindu 5/15\n until Btn_Level/Normal 10");
  Play(
      "expect-text Btn_Level \"Level 26\"\n expect-hidden chestpop\n tap Btn_Level/Normal\n gone "
      "LevelComplete");
  driver.Until("level 26", [] { return BoardIsLoaded() && Page().CurrentLevelOneBased() == 26; });
}

TEST_F(WinScreenTest, AChestOpensWithItsRewardsAndTheCoinsCatchUpAfterTheTap) {
  Enter(35);
  const int claws_before = Stock(ResourceIdConfig::PurlwickClaw);
  UseThreeChests();
  SetConstant("level_coins", 15);
  coins_before_ = Stock(ResourceIdConfig::Coin);
  Win();
  // The level's 15 coins plus the 50 in the chest. The stock holds both straight after the win,
  // while the counter on the screen shows only the 15 until the chest is tapped away.
  const int coins_after = coins_before_ + 15 + 50;
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins_after);
  Play(R"(
    until chestpop 6
    expect-text JIndu 15/15
    expect-text Reward01 x50
    expect-text Reward02 x2
    expect-text Btn_Coin )" +
       ToText(coins_before_ + 15));
  Play("wait 0.5\n expect-hidden Btn_Level\n tap chestpop/BG\n wait 0.3\n expect-text Btn_Coin " +
       ToText(coins_before_ + 15));
  Play("wait 0.2\n expect-text Btn_Coin " + ToText(coins_after) + "\n until Btn_Level/Normal 10");

  // The rewards were the player's before the screen showed them.
  Play("relaunch\n expect-stock 1001 " + ToText(coins_after) + "\n expect-stock 1012 " +
       ToText(claws_before + 2));
}

// Level 34 is one short of the win that fills the bar, so the bubble belongs to the button for
// level 35.
TEST_F(WinScreenTest, PointsAtTheLevelButtonWhenTheNextLevelOpensAChest) {
  Play(R"(host {"ab": {"level_hint_ab": 1}})");
  Enter(34, [] {
    for (int kind = 1; kind <= 15; ++kind)
      Record().PurlwickShownObstaclePresentations.push_back(ToText(kind));
  });
  UseThreeChests();
  Win();
  Play(R"(until Btn_Level 10
          until PromptBubble/Bubble2 3
          expect-text PromptBubble/Bubble2 "Win this one to open the chest!"
          tap Btn_Level/Hard
          gone PromptBubble 1
          gone LevelComplete)");
}

TEST_F(WinScreenTest, ADoubleTapPlaysTheSettlementTwiceAsFastUntilItEnds) {
  Play(R"(host {"ab": {"settle_anim_speed_ab": 1, "piggy_switch_1": 0}})");
  Enter(40, KnowEveryObstacle);
  Win();
  // Taps 0.4 seconds apart leave the speed alone. The next tap follows the second by only 0.1, so
  // those two make the pair that doubles it.
  Play("tap-at 270 480\n wait 0.4\n tap-at 270 480\n wait 0.1");
  EXPECT_EQ(Time::TimeScale(), 1);
  Play("tap-at 270 480\n wait 0.1");
  EXPECT_EQ(Time::TimeScale(), 2);
  Play("until Btn_Level 10\n tap Btn_Level/Normal\n gone LevelComplete");
  EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace purlwick
