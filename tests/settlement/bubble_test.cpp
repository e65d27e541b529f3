/*
 * Plays the timed bubble offer in the real game and counts its shows through the data manager. The
 * constructor shortens the timings before the board opens, waits until input is accepted and
 * reports one eaten cat, so both tests start their quiet time from a known moment.
 */
#include "framework/core/logic_manager.h"
#include "framework/core/message_manager.h"
#include "player/message_ids.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/bubble/bubble_data_manager.h"
#include "settlement_fixture.h"

namespace purlwick {
namespace {

class BubbleTest : public test::SettlementFixture {
 protected:
  BubbleTest() {
    Enter(12, [] {
      SetConstant("game_rv_bubble_level", 12);
      SetConstant("game_rv_bubble_limit", 2);
      SetConstant("game_rv_bubble_appear_time", 3);
      SetConstant("game_rv_bubble_time", 2);
    });
    UntilPlayable();
    EatACat();
  }

  static void EatACat() { MessageManager::Instance().SendMessage(MessageIdConfig::ON_CAT_CONSUMED); }
  static int Shows() { return BubbleItemDataManager::Instance().Data().showCount; }
};

TEST_F(BubbleTest, ComesAfterAWhileWithoutEatingAndOnlySoOftenInAnAttempt) {
  Play("wait 2.9");
  EatACat();
  // The two waits make 5.8 in all, but the cat between them restarts the count, so the quiet time
  // never reaches 3.
  Play("wait 2.9");
  EXPECT_EQ(Shows(), 0);
  // 0.2 more makes 3.1. The long wait leaves room for further offers, so a count of 2 shows the
  // limit holding.
  Play("wait 0.2\n expect-event btn_show btn_name=game_rv_bubble\n wait 20");
  EXPECT_EQ(Shows(), 2);

  Page().RestartCurrentLevel();
  EXPECT_EQ(Shows(), 0);
  driver.Until("another bubble", [] { return Shows() == 1; });
}

TEST_F(BubbleTest, ItsAdGrantsAndArmsThePicturedBoosterAndEndsTheOffers) {
  Play("wait 3.6");
  const PurlwickToolKind pictured = BubbleItemDataManager::Instance().OfferedKind();
  const int before = PurlwickToolConfig::GetCurrentCount(pictured);
  Play(R"(host {"ads": {"seconds": 0}})");
  Play("tap ItemFlyOut\n wait 20");
  EXPECT_EQ(PurlwickToolConfig::GetCurrentCount(pictured), before + 1);
  EXPECT_EQ(PurlwickToolController::InstanceOrNull()->ActiveTool(), pictured);
  EXPECT_EQ(Shows(), 1);
}

}  // namespace
}  // namespace purlwick
