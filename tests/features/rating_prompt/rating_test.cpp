/*
 * Wins the level just before the rating mark and follows the popups that come after the win. The
 * shared helper sets the network first, then the constant on entering, then wins. The tests read
 * the open panels, the player's record and the log to see that the chain waits for the popup and
 * then goes on.
 */
#include "framework/tasks/task_link_manager.h"
#include "home/popups/att_guide.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

class RatingTest : public test::PopupsFixture {
 protected:
  void WinTheLevelBeforeTheRatedOne(bool online) {
    if (!online) Play(R"(host {"reachability": "offline"})");
    // The mark is 12 and the player enters at 11, so this one win brings the mark up.
    Enter(11, [] { SetConstant("rate", 12); });
    Win();
  }
};

TEST_F(RatingTest, TheWinBeforeTheRatedLevelAsksOnceAndTheChainGoesOn) {
  WinTheLevelBeforeTheRatedOne(true);
  Play("until RateUs/CloseBtn 20");
  EXPECT_TRUE(Record().RatedUs);
  Play("expect-saved LevelModel RatedUs true\n tap RateUs/CloseBtn\n gone RateUs");
  // The tracking guide keeps its turn after it, and is skipped.
  driver.Until("the end of the chain", [] { return !TaskLinkManager::Instance().HasTask(); });
  Play("expect-log TaskCompleteGuideAtt\n until LevelComplete/Btn_Level");
  Play("expect-saved ATTGUIDE_CACHE_DATA nextShowLevel 50\n expect-saved ATTGUIDE_CACHE_DATA nextShowTime 0");
}

TEST_F(RatingTest, FewerThanFiveStarsLeadToTheFeedbackFormBeforeTheChainGoesOn) {
  WinTheLevelBeforeTheRatedOne(true);
  Play(
      "until RateUs/Star3\n tap RateUs/Star3\n tap RateUs/RateBtn\n gone RateUs\n until FeedBackUI/BtnClose");
  // While the form is open the settlement's button must stay hidden, which shows the chain is
  // still held.
  EXPECT_FALSE(Shows(Panel(UIStringConfig::LEVEL_COMPLETE)->Find("Btn_Level").Get()));
  Play("wait 0.5\n tap FeedBackUI/BtnClose\n gone FeedBackUI\n until LevelComplete/Btn_Level");
}

TEST_F(RatingTest, OfflineNothingIsAsked) {
  WinTheLevelBeforeTheRatedOne(false);
  Play("until LevelComplete/Btn_Level 30");
  EXPECT_FALSE(IsOpen(UIStringConfig::RATE_US));
  EXPECT_FALSE(Record().RatedUs);
}

}  // namespace
}  // namespace purlwick
