// The win screen as the player meets it: its timeline, the chest bar, the chest and the way on.
#include "base/time.h"
#include "settlement_fixture.h"

namespace purlwick {
namespace {

class WinScreenTest : public test::SettlementFixture {
 protected:
  void WinWithThreeChests(int level) {
    Enter(level);
    UseThreeChests();
    SetConstant("level_coins", 15);
    coins_before_ = Stock(ResourceIdConfig::Coin);
    Win();
    opened_ = Time::Now();
  }

  // Runs on until that many seconds after the screen opened.
  void At(double seconds) { Play(Format("wait {0:0.###}", opened_ + seconds - Time::Now())); }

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
    expect-text Btn_Coin )" +
       ToText(coins_before_ + 15));
  Play("until WinTip 0\n wait 1\n expect-text Jindu 5/15\n until Btn_Level/Normal 10");
  Play(
      "expect-text Btn_Level \"Level 26\"\n expect-hidden chestpop\n tap Btn_Level/Normal\n gone "
      "LevelComplete");
  driver.Until("level 26", [] {
    const auto* page = MvpGamePageController::InstanceOrNull();
    return page && page->Runtime() && !page->IsLoading() && page->CurrentLevelOneBased() == 26;
  });
}

TEST_F(WinScreenTest, AChestOpensWithItsRewardsAndTheCoinsCatchUpAfterTheTap) {
  Enter(35);
  const int claws_before = Stock(ResourceIdConfig::PurlwickClaw);
  UseThreeChests();
  SetConstant("level_coins", 15);
  coins_before_ = Stock(ResourceIdConfig::Coin);
  Win();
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

}  // namespace
}  // namespace purlwick
