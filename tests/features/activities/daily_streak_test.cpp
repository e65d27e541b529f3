/*
 * Drives the daily win streak through level starts and wins on a set clock, then checks the stored
 * record and what the panel would show. Many tests write the streak and the last win time straight
 * into the record to begin in the middle of a story, and a win or a restart then works from those
 * values. The panel's title and nodes are computed from the record by static functions, so they
 * are checked without opening it.
 */
#include "activities_fixture.h"
#include "framework/utility/time_utility.h"

namespace purlwick {
namespace {

class DailyStreakTest : public test::ActivitiesFixture {
 protected:
  static DailyStreakDataManager& Streak() { return DailyStreakDataManager::Instance(); }
  static DailyStreakUILogic& Logic() { return *LogicManager::Find<DailyStreakUILogic>(); }
  // A level entered and won at once.
  static void Win() {
    // The start has to come first: a win is dated by the moment its level was entered.
    Logic().OnGameStart();
    Logic().OnGameComplete();
  }
  // Turns a local date into the form in which the record keeps lastWinTime.
  static int64_t Stamp(DateTime local) { return TimeUtility::DateTimeToTimeStamp(local); }
};

TEST_F(DailyStreakTest, TheFirstWinOfADayOpensThePanelAndASecondOpensNothing) {
  // A Monday. The win of level 10 is counted once the player stands at level 11.
  SetClock(DateTime(2026, 3, 9, 18));
  Start(10);
  Win();
  EXPECT_EQ(Streak().CurStreak(), 0) << "below the unlock level";
  SetLevel(11);
  Win();
  EXPECT_EQ(Streak().CurStreak(), 1);
  // Weekdays count from Monday as 1, and the block starts on the day of the streak's first win.
  EXPECT_EQ(Streak().StartOfWeek(), 1);
  EXPECT_EQ(Streak().Data().maxStreak, 1);
  EXPECT_EQ(Streak().OrderInBlock(), 1);
  EXPECT_TRUE(Logic().TakePanelTurn(DailyStreakOpenSrc::Game));

  SetLevel(12);
  Win();
  EXPECT_EQ(Streak().CurStreak(), 1);
  int closed = 0;
  // The day's panel belongs to the first win. After the second, a call from the game opens nothing
  // and runs the closing callback at once; a call from home opens the panel whatever was won.
  Logic().OpenUI(DailyStreakOpenSrc::Game, [&] { ++closed; }, nullptr);
  EXPECT_EQ(closed, 1) << "the level's flow does not wait for a panel that does not open";
  EXPECT_TRUE(shown.empty());
  Logic().OpenUI(DailyStreakOpenSrc::Home, nullptr, nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "DailyStrake");
}

TEST_F(DailyStreakTest, EachDayOfTheStreakTakesItsRowOfTheBlock) {
  // Rows repeat every 14 days: day 22 gives (22 - 1) % 14 + 1 = 8. Day 0, before any win, shows
  // row 1.
  for (const auto& [day, row] : std::vector<std::pair<int, int>>{
           {0, 1}, {1, 1}, {7, 7}, {8, 8}, {14, 14}, {15, 1}, {21, 7}, {22, 8}, {29, 1}})
    EXPECT_EQ(DailyStreakDataManager::RowIdOfDay(day), row) << day;

  // Day 3 of a block is a chest day, and pays at the win that reaches it.
  SetClock(DateTime(2026, 3, 9, 18));
  Start(20);
  // Nine days with the last win yesterday, so the next win makes ten. That is row 10, the third
  // day of the second block of seven.
  Streak().Data().curStreak = 9;
  Streak().Data().lastWinTime = Stamp(DateTime(2026, 3, 8, 20));
  const int coins = Held(Items::Coin);
  const int magnets = Held(Items::PurlwickMagnet);
  Win();
  EXPECT_EQ(Streak().CurStreak(), 10);
  EXPECT_EQ(Held(Items::Coin), coins + 15);
  EXPECT_EQ(Held(Items::PurlwickMagnet), magnets + 1);
}

TEST_F(DailyStreakTest, ALevelEnteredBeforeMidnightAndWonAfterCountsForTheDayOfEntry) {
  SetClock(DateTime(2026, 3, 8, 12));
  Start(20);
  Win();
  // Dated by its end, this win would fall on the 10th, two days after the last one, and break the
  // streak. Dated by its start on the 9th, it follows the 8th and gives 2. The level entered and
  // won after midnight then counts for the 10th.
  SetClock(DateTime(2026, 3, 9, 23, 58));
  Logic().OnGameStart();
  SetClock(DateTime(2026, 3, 10, 0, 3));
  Logic().OnGameComplete();
  EXPECT_EQ(Streak().CurStreak(), 2);
  EXPECT_EQ(TimeUtility::TimeStampToDateTime(Streak().Data().lastWinTime).Day(), 9);
  // The new day still needs its own win.
  Win();
  EXPECT_EQ(Streak().CurStreak(), 3);
}

TEST_F(DailyStreakTest, AGapStartsAgainWithoutCountingALoss) {
  SetClock(DateTime(2026, 3, 5, 12));
  Start(20);
  Win();
  SetClock(DateTime(2026, 3, 9, 12));
  // The last win was four days ago, so this one begins a new streak at 1. lostCnt stays at 0
  // because no offer to keep the old streak was turned down.
  Win();
  EXPECT_EQ(Streak().CurStreak(), 1);
  EXPECT_EQ(Streak().Data().lostCnt, 0);
}

TEST_F(DailyStreakTest, ABrokenStreakOfFiveIsKeptByTheAdAndLostByClosingOrQuitting) {
  // Five days won, the last on Sunday the 1st; the offer comes on Thursday the 5th.
  SetClock(DateTime(2026, 3, 5, 10));
  Start(20);
  Streak().Data().curStreak = 5;
  Streak().Data().lastWinTime = Stamp(DateTime(2026, 3, 1, 20));
  EXPECT_TRUE(Logic().CanGuideDisconnectTip());
  Streak().SetHasProtectPopup(true);
  // The offer is made once: with the popup flag set, the guide no longer asks for it.
  EXPECT_FALSE(Logic().CanGuideDisconnectTip());
  // Keeping the streak moves the last win to yesterday, Wednesday the 4th, and leaves the count at
  // 5. Day 1 is then four days earlier, a Saturday, hence a start of week of 6. Today still has no
  // win, so the streak holds but a win is needed to make it 6.
  Streak().ProtectStreak();
  EXPECT_EQ(Streak().CurStreak(), 5);
  EXPECT_EQ(Streak().StartOfWeek(), 6);
  EXPECT_EQ(Streak().Data().protectCnt, 1);
  EXPECT_TRUE(Streak().IsInStreak());
  EXPECT_FALSE(Streak().IsInSameDay());
  EXPECT_EQ(TimeUtility::TimeStampToDateTime(Streak().Data().lastWinTime).Date(), DateTime(2026, 3, 4));
  EXPECT_EQ(DailyStreakPanel::TitleKey(Streak(), DailyStreakOpenSrc::Protect), "daily_streak_tips_protect");
  Win();
  EXPECT_EQ(Streak().CurStreak(), 6);
  // Day 6 falls on Thursday, node 5 of a block that starts on Saturday.
  EXPECT_EQ(DailyStreakPanel::Node(Streak(), 5).weekdayKey, "daily_streak_thu");

  // Broken again: this time the offer is closed.
  SetClock(DateTime(2026, 3, 8, 10));
  Streak().SetHasProtectPopup(true);
  // Closing the offer clears the count, the last win and the start of the week, and adds one loss.
  Streak().ResetStreak();
  EXPECT_EQ(Streak().CurStreak(), 0);
  EXPECT_EQ(Streak().Data().lostCnt, 1);
  EXPECT_EQ(Streak().Data().lastWinTime, 0);
  EXPECT_EQ(Streak().StartOfWeek(), 0);

  // And once more, with the game closed while the offer is up: lost at the next start.
  Streak().Data().curStreak = 3;
  Streak().Data().lastWinTime = Stamp(DateTime(2026, 3, 5, 10));
  // The flag is stored with the record. A start that finds it still set takes the offer as
  // refused, clears the streak and counts a second loss.
  Streak().SetHasProtectPopup(true);
  Restart();
  EXPECT_EQ(Streak().CurStreak(), 0);
  EXPECT_EQ(Streak().Data().lostCnt, 2);
}

TEST_F(DailyStreakTest, ThePanelNamesItsTitleAndLightsTheDaysWonInTheBlock) {
  SetClock(DateTime(2026, 3, 9, 18));
  Start(20);
  // The title does not simply repeat every seven days: 14 shares the key of 7, but 8 has its own
  // and does not go back to 1.
  for (const auto& [streak, key] : std::vector<std::pair<int, std::string>>{{0, "daily_streak_tips_1"},
                                                                            {1, "daily_streak_tips_1"},
                                                                            {2, "daily_streak_tips_2"},
                                                                            {7, "daily_streak_tips_7"},
                                                                            {8, "daily_streak_tips_8"},
                                                                            {14, "daily_streak_tips_7"}}) {
    Streak().Data().curStreak = streak;
    EXPECT_EQ(DailyStreakPanel::TitleKey(Streak(), DailyStreakOpenSrc::Home), key) << streak;
  }

  // Day 1 on Saturday and a win today, Monday, make three days won, so nodes 0 to 2 are lit.
  Streak().Data().curStreak = 3;
  Streak().Data().startOfWeek = 6;
  Streak().Data().lastWinTime = Stamp(DateTime(2026, 3, 9, 12));
  std::vector<std::string> days;
  std::vector<bool> lit;
  for (int node = 0; node < 7; ++node) {
    // Drops the 13 characters of "daily_streak_" and leaves the short weekday.
    days.push_back(DailyStreakPanel::Node(Streak(), node).weekdayKey.substr(13));
    lit.push_back(DailyStreakPanel::Node(Streak(), node).isLit);
  }
  EXPECT_EQ(days, (std::vector<std::string>{"sat", "sun", "mon", "tue", "wed", "thu", "fri"}));
  EXPECT_EQ(lit, (std::vector{true, true, true, false, false, false, false}));
  // Not won yet today: the three days won stay lit, and today's node, the fourth, waits.
  Streak().Data().lastWinTime = Stamp(DateTime(2026, 3, 8, 12));
  EXPECT_TRUE(DailyStreakPanel::Node(Streak(), 2).isLit);
  EXPECT_FALSE(DailyStreakPanel::Node(Streak(), 3).isLit);
  EXPECT_TRUE(DailyStreakPanel::Node(Streak(), 2).isChest);
  // A streak of 9 is in its second block of seven, whose first row is 8, so node 2 has row 10.
  Streak().Data().curStreak = 9;
  EXPECT_EQ(DailyStreakPanel::Node(Streak(), 2).rowId, 10);
}

TEST_F(DailyStreakTest, TheUnlockLevelIsFixedAtTheFirstUnlock) {
  Start(11);
  EXPECT_TRUE(Streak().IsUnlock());
  EXPECT_EQ(Streak().Data().openLevel, 11);
  // Raising the configured level to 30 must not lock the feature again for a player at 11, since
  // the level it opened at is kept in openLevel.
  SetTable("pack_tbcommon", R"([{"key":"daily_streak_level","ios_default":30,"android_default":30}])");
  LoadTables();
  EXPECT_TRUE(Streak().IsUnlock());
}

}  // namespace
}  // namespace purlwick
