/*
 * Plays the login reward popup as a player meets it, from the home button through the claim to the
 * next day. Scripts tap and wait in the running game, while the checks read which nodes show on
 * the cards and on home's button, and how the stock changed. Each test enters through the same
 * opening step, which fixes the reward table and the length of the ad. Some claims call the view
 * directly, to act without letting a frame pass.
 */
#include "features/activities/ui/daily_reward_view.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/activities/model/daily_reward_data.h"
#include "framework/utility/ugui_util.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

constexpr int kCoin = ResourceIdConfig::Coin;
constexpr int kMagnet = ResourceIdConfig::PurlwickMagnet;

class DailyRewardViewTest : public test::PopupsFixture {
 protected:
  // At the level that unlocks it, with rewarded ads that take `ad_seconds`.
  void OpenFromHome(int ad_seconds) {
    // The text goes through Format, so doubled braces stand for single ones and {0} takes the ad's
    // seconds. The ad always completes, which leaves its length as the one thing a test varies.
    Play(Format(
        R"(host {{"notifications": "deny", "ab": {{"colletc_switch_3": 0, "piggy_switch_1": 0, "race_switch_1": 0}}, "ads": {{"rewarded": "completed", "seconds": {0}}}}})",
        ad_seconds));
    Play("level 8\n until MainUI/Btn_Level\n gone LoadingCanvas");
    // The table is replaced before the popup opens, so the amounts are known here: day 1 doubled
    // is 200 coins and 2 magnets. Each day includes coins, which lets a test watch the coin stock
    // to see any claim land.
    SetTable(Tables().TbDailyReward, R"([
        {"id": 1, "day": 1, "reward": "1001,100;1011,1"}, {"id": 2, "day": 2, "reward": "1001,40"},
        {"id": 3, "day": 3, "reward": "1001,50"}, {"id": 4, "day": 4, "reward": "1001,60"},
        {"id": 5, "day": 5, "reward": "1001,80"}, {"id": 6, "day": 6, "reward": "1001,100"},
        {"id": 7, "day": 7, "reward": "1001,200;1011,2;1012,1"}])");
    Play("tap DailyRewardIcon\n until DailyRewardUIView/BtnOk\n wait 1");
  }
  // Dereferences the open panel, so it may be called only while the popup exists.
  static DailyRewardPopUI& View() { return *Panel<DailyRewardPopUI>(UIStringConfig::DAILY_REWARD); }
  static bool PartShows(std::string_view card, std::string_view part) {
    // A card that is not found also gives false, so a check that a part is hidden means little
    // unless the same card is seen to show something else.
    const Ref<Node> root = View().Find(card);
    return root && Shows(root->FindDeep(part));
  }
  static bool Home(std::string_view part) {
    // Looks under the main panel, which stays in place beneath the popup, so home's button can be
    // checked while the popup is up.
    const Ref<Node> entrance =
        UGUIUtil::FindDeepChild(Panel(UIStringConfig::MAIN_UI)->GetNode(), "DailyRewardIcon");
    return entrance && Shows(entrance->FindDeep(part));
  }
};

TEST_F(DailyRewardViewTest, TheDoubledClaimPaysTwiceAndTheDayTurnsToTomorrow) {
  OpenFromHome(0);
  EXPECT_TRUE(Home("Icon_RedDots"));
  EXPECT_TRUE(PartShows("Day1", "Now"));
  EXPECT_TRUE(PartShows("Day2", "Lock"));
  EXPECT_TRUE(Shows(View().Find("StaticEffect1").Get()));
  const int coins = Stock(kCoin), magnets = Stock(kMagnet);
  Play("tap BtnDouble");
  // The claim is paid when the ad reports its result, not at the tap, so the test waits for the
  // coins instead of checking at once.
  driver.Until("the doubled claim", [&] { return Stock(kCoin) == coins + 200; }, 15);
  EXPECT_EQ(Stock(kMagnet), magnets + 2);
  Play("wait 0.5");
  EXPECT_TRUE(PartShows("Day1", "Finsh"));
  EXPECT_TRUE(PartShows("Day1", "ImageDuiGou"));
  EXPECT_FALSE(Shows(View().Find("BtnOk").Get()));
  EXPECT_FALSE(Shows(View().Find("BtnDouble").Get()));
  EXPECT_TRUE(Shows(View().Find("TextTommorow").Get()));
  EXPECT_TRUE(Shows(View().Find("TimeNode").Get()));
  EXPECT_FALSE(Home("Icon_RedDots"));

  // The next day's card is due only once the popup has gone.
  Play(Format("advance {0}\n wait 1.5",
              DailyRewardDataManager::Instance().GetCountdownUntilNextDailyReset() + 1));
  EXPECT_TRUE(PartShows("Day2", "Lock"));
  Play("tap BtnClose\n gone DailyRewardUIView\n wait 1.5");
  EXPECT_TRUE(Home("Icon_RedDots"));
}

TEST_F(DailyRewardViewTest, WhileTheAdIsAwaitedTheButtonsIgnoreTapsAndTheAdStillPays) {
  OpenFromHome(3);
  const int coins = Stock(kCoin);
  Play("tap BtnDouble\n wait 0.2");
  EXPECT_TRUE(View().IsWaitingAdReward());
  // A second tap while the ad is awaited claims nothing.
  View().ClickClaimBtn();
  EXPECT_EQ(Stock(kCoin), coins);
  driver.Until("the doubled claim", [&] { return Stock(kCoin) == coins + 200; }, 15);
  EXPECT_FALSE(View().IsWaitingAdReward());
  EXPECT_TRUE(PartShows("Day1", "Finsh"));
}

// The claim itself redraws home's button, which home would otherwise redraw only at its next refresh: in the
// frame of the claim its red dot has gone and its caption counts down to tomorrow's reward.
TEST_F(DailyRewardViewTest, TheClaimRedrawsHomesButtonAtOnce) {
  OpenFromHome(0);
  ASSERT_TRUE(Home("Icon_RedDots"));
  const auto caption = []() -> std::string {
    const Ref<Label> label = UGUIUtil::FindChildText(
        UGUIUtil::FindDeepChild(Panel(UIStringConfig::MAIN_UI)->GetNode(), "DailyRewardIcon"), "Text_Time");
    // Returns a readable text when the label is missing, so a failed comparison says what was not
    // found.
    return label ? label->Text() : "(no Text_Time under DailyRewardIcon)";
  };
  ASSERT_EQ(caption(), Localization::Get("home_btn_daily"));
  // No script runs between this call and the checks, so no later refresh of home can hide a
  // missing redraw.
  View().ClickClaimBtn();
  EXPECT_FALSE(Home("Icon_RedDots"));
  EXPECT_EQ(caption(), DailyRewardDataManager::Instance().GetHomeEntryTimeText());
}

// Today's card wears today's colours on every day of the round, the wide seventh's too: its picture is not
// the one it waits in.
TEST_F(DailyRewardViewTest, TodaysCardStandsOutOnEveryDayOfTheRound) {
  OpenFromHome(0);
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE(Format("day {0}", day));
    const std::string card = Format("Day{0}", day);
    ASSERT_TRUE(PartShows(card, "Now"));
    EXPECT_FALSE(PartShows(card, "Lock"));
    const Image* today = View().Find(card)->Find("Now")->GetComponent<Image>();
    const Image* waiting = View().Find(card)->Find("Lock")->GetComponent<Image>();
    // Both pictures must be set, or a missing one would count as different in the comparison
    // below.
    ASSERT_TRUE(today->sprite && waiting->sprite);
    EXPECT_NE(today->sprite.get(), waiting->sprite.get()) << "today's card looks like a day to come";
    // The seventh day is only looked at. The earlier ones are claimed to bring up the next card.
    if (day == 7) break;
    const int coins = Stock(kCoin);
    Play("tap BtnOk");
    driver.Until("the claim", [&] { return Stock(kCoin) > coins; }, 15);
    // Closing comes before the clock moves: with the popup up, the day would hold and the next
    // card would stay locked.
    Play("wait 0.5\n tap BtnClose\n gone DailyRewardUIView");
    Play(Format("advance {0}\n wait 1.5",
                DailyRewardDataManager::Instance().GetCountdownUntilNextDailyReset() + 1));
    Play("tap DailyRewardIcon\n until DailyRewardUIView/BtnOk\n wait 1");
  }
}

}  // namespace
}  // namespace purlwick
