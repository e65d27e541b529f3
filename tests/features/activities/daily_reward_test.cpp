/*
 * Runs the seven-day login reward against a clock the tests set, from the config table to the
 * stored record. Claims go in through the logic object, and the results are read back from the
 * data manager's cards, counters and log, and from the player's stock. The two are reached through
 * static accessors, so a test sets its clock, starts the game at a level and only then claims.
 * Tables that a test replaces are loaded before that start.
 */
#include "activities_fixture.h"
#include "framework/utility/time_utility.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {

using State = DailyRewardClaimSate;

class DailyRewardTest : public test::ActivitiesFixture {
 protected:
  static DailyRewardDataManager& Login() { return DailyRewardDataManager::Instance(); }
  static DailyRewardUILogic& Logic() { return *LogicManager::Find<DailyRewardUILogic>(); }
  static std::vector<State> Cards() {
    std::vector<State> states;
    // The states keep the order of the cards, so index 0 is the first day of the round.
    for (const DailyRewardItemUIData& card : Login().GetRewardDatasUI()) states.push_back(card.ClaimState);
    return states;
  }
  // Moves the fixture's own date on and sets the clock from it, so repeated calls add up and the
  // hour stays at 10:00. It claims nothing, which lets a test skip days by calling it alone.
  void NextDay() {
    day_ = day_.AddDays(1);
    SetClock(day_);
  }

  DateTime day_{2026, 3, 9, 10};
};

TEST_F(DailyRewardTest, ADoubledClaimPaysTwiceEachItemAndAnnouncesIt) {
  SetTable("pack_tbdailyreward",
           R"([{"id":1,"day":1,"reward":"1001,100;1011,1"},{"id":2,"day":2,"reward":"1001,40"},
    {"id":3,"day":3,"reward":"1001,50"},{"id":4,"day":4,"reward":"1001,60"},{"id":5,"day":5,"reward":"1001,80"},
    {"id":6,"day":6,"reward":"1001,100"},{"id":7,"day":7,"reward":"1001,200;1011,2;1012,1"}])");
  LoadTables();
  Start(8);
  std::vector<int> changed;
  int claims = 0;
  MessageManager::Instance().RegisterMessage(MessageIdConfig::ON_PROP_CHANGE, Owner::Forever(),
                                             [&](int item) { changed.push_back(item); });
  // Packs count and order into one number: each claim message adds 1, plus 10 for each item
  // message already received. Two items and then one claim message give 1 + 2 * 10 = 21, while a
  // claim message sent first would give 1.
  MessageManager::Instance().RegisterMessage(MessageIdConfig::OnClaimDailyReward, Owner::Forever(),
                                             [&] { claims += 1 + static_cast<int>(changed.size()) * 10; });
  const int coins = Held(Items::Coin);
  const int magnets = Held(Items::PurlwickMagnet);
  ASSERT_TRUE(Logic().ClaimReward(true));
  // Day 1 pays 100 coins and one magnet, so the doubled claim adds 200 and 2. Each item is still
  // announced once, not once for each payment.
  EXPECT_EQ(Held(Items::Coin), coins + 200);
  EXPECT_EQ(Held(Items::PurlwickMagnet), magnets + 2);
  EXPECT_EQ(changed, (std::vector{1001, 1011}));
  EXPECT_EQ(claims, 21) << "one claim message, after both item messages";
  EXPECT_EQ(Cards(), (std::vector{State::Collected, State::Lock, State::Lock, State::Lock, State::Lock,
                                  State::Lock, State::Lock}));
  // Nothing more today.
  EXPECT_FALSE(Logic().ClaimReward(false));
  EXPECT_EQ(Held(Items::Coin), coins + 200);
}

TEST_F(DailyRewardTest, AMissedDayCostsNothingAndTheDayAfterTheSeventhStartsAgain) {
  SetClock(day_);
  Start(8);
  EXPECT_TRUE(Logic().ClaimReward(false));
  for (int day = 2; day <= 3; ++day) {
    NextDay();
    EXPECT_TRUE(Logic().ClaimReward(false));
  }
  EXPECT_EQ(Login().ClaimedCount(), 3);
  // Four days away.
  for (int away = 0; away < 4; ++away) NextDay();
  EXPECT_TRUE(Login().HasPendingReward());
  // The index counts from 0 and follows the claims made, not the days passed: after three claims
  // and four days away it is 3, the fourth card.
  EXPECT_EQ(Login().CurrentRewardIndex(), 3);
  EXPECT_EQ(Cards()[3], State::UnLock);
  for (int day = 4; day <= 7; ++day) {
    EXPECT_TRUE(Logic().ClaimReward(false));
    NextDay();
  }
  // The seventh was claimed yesterday: a new round.
  EXPECT_TRUE(Login().HasPendingReward());
  EXPECT_EQ(Login().ClaimedCount(), 0);
  EXPECT_EQ(Cards()[0], State::UnLock);
  EXPECT_EQ(Logged("New round started"), 1);
}

TEST_F(DailyRewardTest, TheDayHoldsWhileThePopupIsUpAndAClockSetBackOpensNoDay) {
  SetClock(day_);
  Start(8);
  ASSERT_TRUE(Logic().ClaimReward(false));
  // Showing the popup holds the day it was opened on, so the date change below makes nothing due
  // until OnCloseView lets it through.
  Logic().OnShowView();
  NextDay();
  EXPECT_FALSE(Login().HasPendingReward());
  Logic().OnCloseView();
  EXPECT_TRUE(Login().HasPendingReward());
  ASSERT_TRUE(Logic().ClaimReward(false));
  // The last claim was on the 10th and the clock now says the 7th. An earlier date opens no new
  // claim, and the countdown still runs to the next midnight of the clock as set: from 10:00, 14
  // hours.
  SetClock(day_.AddDays(-3));
  EXPECT_FALSE(Login().HasPendingReward());
  EXPECT_EQ(Login().GetCountdownUntilNextDailyReset(), 14 * 3600);
}

TEST_F(DailyRewardTest, BelowItsLevelNothingIsDueAndTheRecordIsLeftAlone) {
  SetClock(day_);
  Start(7);
  EXPECT_FALSE(Login().HasPendingReward());
  EXPECT_FALSE(Logic().ClaimReward(false));
  EXPECT_TRUE(Login().Data().lastClaimDate.empty());
}

TEST_F(DailyRewardTest, AStoredRoundIsMendedAtLoad) {
  SetClock(day_);
  Start(8);
  const auto reload = [&](std::string_view record) {
    // A save still being written could replace the file made below, so pending writes must finish
    // first. The record goes in as a string inside the outer object, and the restart makes the
    // game load it.
    StorageManager::Instance().WaitForWrites();
    Json file = Json::Object();
    file.Set("DailyRewardData", std::string(record));
    WriteFileAtomically(SavePath(Files::DAILY_REWARD), file.Dump());
    Restart();
  };
  // Nine claims are cut to the seven of a round. The claim is dated today, so the full round
  // stands and is not yet replaced by a new one.
  reload(R"({"claimedCount":9,"rewardIds":[1,2,3,4,5,6,7],"todayClaimIndex":6,"lastClaimDate":"20260309"})");
  EXPECT_EQ(Login().ClaimedCount(), 7);
  reload(R"({"claimedCount":-2,"rewardIds":null,"todayClaimIndex":3,"lastClaimDate":""})");
  EXPECT_EQ(Login().ClaimedCount(), 0);
  EXPECT_EQ(Login().Data().todayClaimIndex, -1);
  EXPECT_EQ(Login().Data().rewardIds, (std::vector{1, 2, 3, 4, 5, 6, 7}));

  // A round that names a row gone from the table, or ends short, is made again with the claims kept.
  reload(
      R"({"claimedCount":2,"rewardIds":[1,2,40,4,5,6,7],"todayClaimIndex":-1,"lastClaimDate":"20260308"})");
  EXPECT_EQ(Login().Data().rewardIds, (std::vector{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Login().ClaimedCount(), 2);
  // Three claims on a round of three ids would leave no fourth card to pay. The rebuilt round has
  // one.
  reload(R"({"claimedCount":3,"rewardIds":[1,2,3],"todayClaimIndex":-1,"lastClaimDate":"20260308"})");
  const int coins = Held(Items::Coin);
  EXPECT_TRUE(Logic().ClaimReward(false));
  EXPECT_EQ(Held(Items::Coin), coins + 10) << "day 4's coins";
}

TEST_F(DailyRewardTest, ConfigMatchesIdOrDayInFileOrder) {
  SetTable("pack_tbdailyreward",
           R"([{"id":10,"day":3,"reward":"1001,1"},{"id":3,"day":9,"reward":"1001,2"}])");
  LoadTables();
  Start(8);
  // Row 10 matches 3 by its day and row 3 matches it by its id; the row that comes first in the
  // file wins.
  EXPECT_EQ(DailyRewardDataManager::GetConfig(3)->Id, 10);
  EXPECT_EQ(DailyRewardDataManager::GetConfig(9)->Id, 3);
  EXPECT_EQ(DailyRewardDataManager::GetConfig(77), nullptr);
  // Sorting by id would give 3 and then 10; by day, row 10 (day 3) comes before row 3 (day 9).
  EXPECT_EQ(Login().Data().rewardIds, (std::vector{10, 3})) << "by day";
  EXPECT_GE(Logged("login_7 config count not enough: 2"), 1);
}

}  // namespace
}  // namespace purlwick
