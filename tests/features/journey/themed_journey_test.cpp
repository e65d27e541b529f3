// The themed seven-day cycles: preparing, starting, ending and handing over, and play inside a cycle.
#include "features/journey/journey_fixture.h"

#include "base/strings.h"

namespace purlwick {
namespace {

// Drives a themed cycle through its states: prepared and waiting, running, ended with a result to
// show, then the next cycle or the classic line. RefreshAtHome prepares a cycle or ends an expired
// one, StartPendingCycleIfNeeded starts the week, and CompletePendingPeriodEndOnShown uses up the
// result and hands over. The tests steer this with a movable clock, the experiment switch,
// replaced tables and rewritten save files. While a cycle runs or its result waits, the classic
// getters answer from it, so many checks read through Classic() on purpose.
constexpr char kSwitchOn[] = R"({"ab":{"journey_switch_1":1}})";
// Seven days of 86400 seconds.
constexpr int64_t kWeek = 604800;

class ThemedJourney : public JourneyTest {
 protected:
  // The tables are set before any launch. A test that needs other rows replaces a table by name
  // before it calls Launch or StartAtHome.
  ThemedJourney() {
    SetTable("activity_tbjourneylevel", LevelRows(60, 60));
    SetTable("activity_tbjourneyreward", RewardRows({{5, kCoins50}}));
    SetTable("activity_tbjourneypaper", PaperRows(20));
    for (const auto& [theme, suffix] : std::vector<std::pair<std::string, std::string>>{
             {"desert", "_1"}, {"wanju", "_2"}, {"garden", "_3"}, {"beach", "_4"}}) {
      SetTable("activity_tbjourney_season_level_" + theme, LevelRows(30, 45, suffix));
      // The thresholds are the stars for each chest on its own, not running totals: 10 + 20 + 30 =
      // 60, exactly the 20 levels of a first cycle at three stars.
      SetTable(
          "activity_tbjourney_season_reward_" + theme,
          RewardRows({{10, kCoins50}, {20, kCoins50}, {30, R"([{"itemID":1402,"itemCnt":1}])"}}, suffix));
    }
  }

  // A player at the unlock level with the switch on, home entered once.
  void StartAtHome(std::string_view host = kSwitchOn) {
    Launch(host);
    // The main level is raised before CheckActive so that the check finds the classic journey
    // unlockable; the home refresh after it prepares the first cycle.
    SetMainLevel(28);
    Classic().CheckActive();
    Themed().RefreshAtHome();
  }
  const JourneyTempData& Temp() { return *Themed().TempData(); }
};

TEST_F(ThemedJourney, TheFirstCycleIsDesertAndItsSevenDaysStartAtTheFirstEntry) {
  StartAtHome();
  ASSERT_TRUE(Themed().IsCyclePendingStart());
  EXPECT_TRUE(Themed().IsExperimentEnabled());
  // Theme ids are not the order of play: the first period has theme 2, Desert, and the following
  // ones have 1, 3 and 4 before Desert returns.
  EXPECT_EQ(std::tuple(Themed().PeriodId(), Themed().ThemeId(), Themed().MaxLevel()), std::tuple(1, 2, 20));
  EXPECT_EQ(Themed().RemainingSeconds(), 0) << "a waiting cycle's countdown reads 0";
  EXPECT_EQ(Themed().CycleDurationSeconds(), kWeek);
  EXPECT_EQ(Classic().State(), JourneySate::Unlock);
  EXPECT_FALSE(Themed().CanEnterLevel(1));

  // Three days pass while the cycle waits, yet the full week remains after the start: the clock
  // runs from the entry, not from the preparation.
  AdvanceClock(3 * 86400);
  EXPECT_TRUE(Themed().StartPendingCycleIfNeeded());
  // Events carry their own theme names: theme 2, whose tables are called desert, is sent as
  // dessert, and theme 1, wanju, as toy.
  EXPECT_EQ(Sent("journey_start", {{"theme", "dessert"}, {"level_num", "20"}, {"season", "1"}}), 1u);
  EXPECT_EQ(Themed().RemainingSeconds(), kWeek);
  EXPECT_EQ(Themed().CycleDurationSeconds(), kWeek);
  // The return value tells that the cycle is running, not that this call started it, so a repeated
  // call gives true without a second event.
  EXPECT_TRUE(Themed().StartPendingCycleIfNeeded());
  EXPECT_EQ(Sent("journey_start"), 1u) << "only once";
  AdvanceClock(kWeek - 10);
  EXPECT_EQ(Themed().RemainingSeconds(), 10);
}

TEST_F(ThemedJourney, AnUnfinishedCycleEndsAfterItsWeekAndWanjuFollows) {
  StartAtHome();
  Themed().StartPendingCycleIfNeeded();
  // Odd levels give three stars and even ones two: 9 + 6 = 15 over six levels.
  for (int level = 1; level <= 6; ++level) WinThemed(level, level % 2 ? 3 : 2);
  ASSERT_EQ(Themed().LevelId(), 7);
  EXPECT_FALSE(Themed().CanEnterLevel(8));

  // Exactly one week after the start already counts as expired; no extra second is needed.
  AdvanceClock(kWeek);
  Themed().RefreshAtHome();
  const JourneyNewPeriodResult* result = Themed().PendingPeriodResult();
  ASSERT_TRUE(result);
  // Six levels were won and the seventh was reached. The reached level counts as consumed even
  // though it was not finished, hence 7 and not 6. The days stay 0 because the cycle was never
  // completed.
  EXPECT_EQ(std::tuple(result->CompletedLevelCount, result->MaxLevel, result->ReachedLevelId,
                       result->ConsumedLevelCount, result->TotalStars, result->CompleteDays),
            std::tuple(6, 20, 7, 7, 15, 0));
  EXPECT_TRUE(result->ContinueToNextPeriod);
  EXPECT_EQ(Sent("journey_end", {{"theme", "dessert"},
                                 {"level_complete", "6"},
                                 {"level_num", "20"},
                                 {"season", "1"},
                                 {"star_get", "15"},
                                 {"complete_days", "0"}}),
            1u);
  EXPECT_TRUE(Themed().ShouldReturnHomeAfterSettlement());
  EXPECT_FALSE(Themed().CanEnterLevel(1)) << "no level while the result waits";
  EXPECT_EQ(Classic().LevelId(), 7) << "the getters still answer from the ended cycle";

  Launch(kSwitchOn);
  ASSERT_TRUE(Themed().HasPendingPeriodResult()) << "the result waits across a restart";
  Themed().CompletePendingPeriodEndOnShown();
  EXPECT_TRUE(Themed().IsCyclePendingStart());
  // Handing over prepares period 2 with theme 1 at its first level, and it waits for an entry just
  // as the first cycle did.
  EXPECT_EQ(std::tuple(Themed().PeriodId(), Themed().ThemeId(), Themed().LevelId()), std::tuple(2, 1, 1));
  EXPECT_EQ(Themed().GetTotalStarNum(), 0);
  // The counts are indexed by theme id minus 1, so the seven Desert rows are in the second slot.
  EXPECT_EQ(Themed().Record().ThemeLevelConsumedCounts, (std::vector<int>{0, 7, 0, 0}));
  Themed().CompletePendingPeriodEndOnShown();
  EXPECT_EQ(Themed().PeriodId(), 2) << "nothing waits any more";

  // Garden, Beach, and the Desert again, which carries on from its eighth row.
  for (const int theme : {3, 4, 2}) {
    // Each pass plays out the cycle prepared by the pass before, so the theme checked at its end
    // is that of the next period. Three passes lead from period 2 to period 5.
    Themed().StartPendingCycleIfNeeded();
    AdvanceClock(kWeek);
    Themed().RefreshAtHome();
    Themed().CompletePendingPeriodEndOnShown();
    EXPECT_EQ(Themed().ThemeId(), theme);
  }
  EXPECT_EQ(Themed().PeriodId(), 5);
  // The offset is the row count stored when the first Desert cycle ended. As a zero-based index, 7
  // is the eighth row.
  EXPECT_EQ(Themed().LevelTableStartOffset(), 7);
}

TEST_F(ThemedJourney, FinishingACycleCountsItsDayAndLaterCyclesHaveThirtyLevels) {
  StartAtHome();
  Themed().StartPendingCycleIfNeeded();
  // Days are counted from 1: two full days and 100 seconds after the start lie in the third day,
  // so finishing now records 3.
  AdvanceClock(2 * 86400 + 100);
  for (int level = 1; level <= 20; ++level) {
    EXPECT_FALSE(Themed().ShouldReturnHomeAfterSettlement()) << level;
    WinThemed(level, 3);
  }
  EXPECT_TRUE(Themed().IsPeriodCompleted());
  EXPECT_TRUE(Themed().ShouldReturnHomeAfterSettlement());
  EXPECT_EQ(Themed().Record().CompleteDays, 3);
  // The level stays at the maximum after the last win and does not move on to 21.
  EXPECT_EQ(Themed().LevelId(), 20);
  EXPECT_FALSE(Classic().IsPlayingProgressLevel()) << "a finished cycle has no progress level";
  AdvanceClock(2 * 86400);
  // This replay falls on the fifth day and would record 5 if a later win could overwrite the day.
  WinThemed(20, 2);
  EXPECT_EQ(Themed().Record().CompleteDays, 3) << "kept from the first win";
  EXPECT_TRUE(Themed().IsCycleActive()) << "finishing does not end the cycle early";

  // The cycle runs out while its last level is played: the win ends it.
  ASSERT_TRUE(Themed().OnGameStart(20));
  AdvanceClock(kWeek);
  // No refresh runs between the expiry and this call, so the win itself has to notice that the
  // week is over and make the result. It is also counted before the cycle closes.
  Themed().OnJourneyGameComplete(1);
  ASSERT_TRUE(Themed().HasPendingPeriodResult());
  EXPECT_EQ(Themed().PendingPeriodResult()->CompletedLevelCount, 20);
  EXPECT_EQ(Themed().PendingPeriodResult()->CompleteDays, 3);
  Themed().CompletePendingPeriodEndOnShown();
  EXPECT_EQ(Themed().MaxLevel(), 30);
  Themed().StartPendingCycleIfNeeded();
  EXPECT_EQ(Sent("journey_start", {{"theme", "toy"}, {"level_num", "30"}, {"season", "2"}}), 1u);
}

TEST_F(ThemedJourney, WithTheSwitchOffTheClassicMapReturnsWhenTheCycleEnds) {
  StartAtHome();
  Themed().StartPendingCycleIfNeeded();
  WinThemed(1, 3);
  // The change takes the switches alone, without the outer "ab" object that the launch text has.
  ChangeAb(R"({"journey_switch_1":0})");
  // The refresh only notes that the player is to leave. The cycle keeps running, so switching off
  // takes no started week away.
  Themed().RefreshAtSettlement();
  EXPECT_TRUE(Themed().Record().ExitAfterCurrentCycle);
  EXPECT_TRUE(Themed().IsExperimentEnabled()) << "the running cycle plays to its end";

  AdvanceClock(kWeek);
  Themed().RefreshAtHome();
  ASSERT_TRUE(Themed().HasPendingPeriodResult());
  EXPECT_FALSE(Themed().PendingPeriodResult()->ContinueToNextPeriod);
  Themed().CompletePendingPeriodEndOnShown();
  EXPECT_FALSE(Themed().IsExperimentEnabled());
  EXPECT_FALSE(Themed().IsCycleActive());
  EXPECT_EQ(Classic().LevelId(), 1) << "the classic line again";
  EXPECT_EQ(Classic().State(), JourneySate::Unlock);
  Themed().RefreshAtHome();
  EXPECT_FALSE(Themed().IsExperimentEnabled()) << "no new cycle while the switch is off";

  // Back on: a new cycle. Off after its result was made and on again before the panel: the next period.
  ChangeAb(R"({"journey_switch_1":1})");
  Themed().RefreshAtHome();
  // Period numbers carry on after the break: the returning player gets period 2, not a new period
  // 1.
  EXPECT_EQ(std::tuple(Themed().IsCyclePendingStart(), Themed().PeriodId()), std::tuple(true, 2));
  Themed().StartPendingCycleIfNeeded();
  AdvanceClock(kWeek);
  Themed().RefreshAtHome();
  ChangeAb(R"({"journey_switch_1":0})");
  Themed().RefreshAtHome();
  // Whether another period follows is worked out again at each home refresh while the result
  // waits, so the last switch value seen before the panel decides.
  EXPECT_FALSE(Themed().PendingPeriodResult()->ContinueToNextPeriod);
  ChangeAb(R"({"journey_switch_1":1})");
  Themed().RefreshAtHome();
  Themed().CompletePendingPeriodEndOnShown();
  EXPECT_EQ(std::tuple(Themed().IsCyclePendingStart(), Themed().PeriodId(), Themed().ThemeId()),
            std::tuple(true, 3, 3));
}

TEST_F(ThemedJourney, TheClassicGettersAnswerFromTheRunningCycle) {
  StartAtHome();
  WinClassic(1, 3);  // Classic progress from before the cycle began.
  Themed().StartPendingCycleIfNeeded();
  ASSERT_TRUE(Themed().OnGameStart(1));
  EXPECT_EQ(Classic().TempData(), Themed().TempData());
  // The fixture gives themed levels 45 seconds and classic ones 60, so the time two lines below
  // shows which table answered.
  EXPECT_EQ(Classic().LevelJsonId(), 1);
  EXPECT_EQ(Classic().GetLevelTotalTime(), 45);
  EXPECT_EQ(Classic().GetCurrentPlayLevelId(), 1);
  EXPECT_TRUE(Classic().IsPlayingProgressLevel());
  Classic().OnLevelRestart();
  // The restart went through the classic side, but the flag is cleared in the themed data.
  EXPECT_FALSE(Temp().IsFirstEnter);
  Themed().OnJourneyGameComplete(2);
  EXPECT_EQ(Classic().LevelId(), 2);
  // The classic win on level 1 had three stars, so a 2 here can only come from the cycle.
  EXPECT_EQ(Classic().GetLevelStarNum(1), 2);
  EXPECT_EQ(Classic().GetTotalStarNum(), 2);
  // The themed first chest needs 10 stars and the classic one 5, which again tells the two sources
  // apart.
  EXPECT_EQ(std::tuple(Classic().GetStartNumThisRound(), Classic().GetRoundStarTarget()), std::tuple(2, 10));
  int json = 0;
  EXPECT_TRUE(Classic().TryGetLevelJsonId(2, json));
  EXPECT_EQ(json, 2);
  // Record() is not redirected as the getters are: this 2 comes from the classic win before the
  // cycle began.
  EXPECT_EQ(Classic().Record().LevelId, 2) << "the classic line is untouched";
}

TEST_F(ThemedJourney, ATheme_sChestsOpenOnceAndTheBarThenReadsFull) {
  // The thresholds add up to 57, which is 19 levels at three stars, so the twentieth level is won
  // with no chest left to open.
  SetTable("activity_tbjourney_season_reward_desert",
           RewardRows({{10, kCoins50}, {20, kCoins50}, {27, R"([{"itemID":1402,"itemCnt":1}])"}}, "_1"));
  StartAtHome();
  Themed().StartPendingCycleIfNeeded();
  const int coins = Coins();
  for (int level = 1; level <= 19; ++level) WinThemed(level, 3);
  EXPECT_EQ(Themed().Record().RewardTimes, 3) << "10, 20 and 27 of 57 stars";
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(Themed().Record().PendingPapers.size(), 1u);
  EXPECT_TRUE(Themed().HasCollectedAllConfiguredRewards());
  // With no next chest to aim at, the bar keeps the last chest's target and reads full instead of
  // starting again from 0.
  EXPECT_EQ(std::tuple(Themed().GetStartNumThisRound(), Themed().GetRoundStarTarget()), std::tuple(27, 27));
  EXPECT_TRUE(Themed().GetNextRewardPreview().empty());
  EXPECT_FALSE(Themed().Record().CurrentRewardSnapshot);

  // Stars still count after the last chest: this win brings them to 60, the most that 20 levels
  // can give, while the bar stays at 27 of 27.
  WinThemed(20, 3);
  EXPECT_TRUE(Themed().HasCollectedAllLevelStars());
  EXPECT_EQ(std::tuple(Temp().BoxProgressAfter, Temp().BoxTargetAfter), std::tuple(27, 27));
  EXPECT_TRUE(Temp().RewardBatches.empty());
}

TEST_F(ThemedJourney, PapersCarryOnFromTheClassicLineAndComeFirstAfterTheCycles) {
  // Twelve classic papers handed out, one still waiting.
  const std::pair<int, std::string> paper{1, R"([{"itemID":1402,"itemCnt":1}])"};
  // Each of the six classic chests costs one star and holds one paper. Four wins at three stars
  // make 12 stars, so the chests loop once and papers 0 to 11 are handed out.
  SetTable("activity_tbjourneyreward", RewardRows(std::vector(6, paper)));
  SetTable("activity_tbjourney_season_reward_desert",
           RewardRows({{12, paper.second}, {6, paper.second}}, "_1"));
  Launch(kSwitchOn);
  SetMainLevel(28);
  for (int level = 1; level <= 4; ++level) WinClassic(level, 3);
  // Papers 0 to 10 are marked as shown, which leaves 11 waiting on the classic side through the
  // whole cycle.
  for (int paper = 0; paper < 11; ++paper) ASSERT_TRUE(Classic().MarkPaperAsShown(paper));
  ASSERT_EQ(Classic().PaperIndex(), 12);

  Themed().RefreshAtHome();
  EXPECT_EQ(Themed().Record().PaperIndex, 12) << "seeded when the first cycle was prepared";
  Themed().StartPendingCycleIfNeeded();
  // Twelve stars open the first Desert chest, which gives paper 12, the next after the classic
  // ones.
  for (int level = 1; level <= 4; ++level) WinThemed(level, 3);
  int next = -1;
  ASSERT_TRUE(Classic().TryGetNextPendingPaper(next));
  EXPECT_EQ(next, 12) << "while a cycle runs its list is the answer";
  EXPECT_TRUE(Classic().MarkPaperAsShown(12));
  EXPECT_FALSE(Classic().TryGetNextPendingPaper(next));

  // Six more stars open the second chest. Its paper 13 is deliberately left unread until the cycle
  // has ended.
  WinThemed(5, 3);
  WinThemed(6, 3);
  EXPECT_EQ(Themed().Record().PendingPapers, std::vector<int>{13});
  ChangeAb(R"({"journey_switch_1":0})");
  AdvanceClock(kWeek);
  Themed().RefreshAtHome();
  Themed().CompletePendingPeriodEndOnShown();
  EXPECT_EQ(Classic().PaperIndex(), 14) << "the classic line carries on after the cycle's papers";
  // The leftover themed paper is not moved into this list; the lookup below reads both lists and
  // puts the themed one first.
  EXPECT_EQ(Classic().Record().PendingPapers, std::vector<int>{11});
  ASSERT_TRUE(Classic().TryGetNextPendingPaper(next));
  EXPECT_EQ(next, 13) << "the cycle's leftover paper before the classic one";
  // Only the paper on offer can be marked, so 11 is refused until 13 has been shown.
  EXPECT_FALSE(Classic().MarkPaperAsShown(11));
  EXPECT_TRUE(Classic().MarkPaperAsShown(13));
  ASSERT_TRUE(Classic().TryGetNextPendingPaper(next));
  EXPECT_EQ(next, 11);
}

TEST_F(ThemedJourney, LoadingRepairsOldAndDamagedRecords) {
  Launch(kSwitchOn);
  const auto write = [&](std::string_view record) {
    Json file = Json::Object();
    // The record is stored as a string inside the outer object, so it is encoded twice. The game
    // is stopped before the file is replaced and launched afterwards, so that loading reads
    // exactly this text.
    file.Set("JourneyNewData", std::string(record));
    Kill();
    WriteFileAtomically(SavePath("JOURNEY_NEW_DATA"), file.Dump());
    Launch(kSwitchOn);
  };
  // A cycle that began before starts were deferred, never seen by the player: it waits for an entry now.
  write(
      R"({"PeriodId":3,"ThemeId":1,"IsCycleActive":true,"CycleStartTime":5,"CycleEndTime":604805,"LevelId":25,
            "CompleteDays":9,"ThemeLevelConsumedCounts":[0,0,0,0,4,0,2,1],"LevelStars":[0,3,1],
            "LevelEnterCounts":[0,2,2]})");
  const JourneyNewData& data = Themed().Record();
  EXPECT_TRUE(data.IsCyclePendingStart);
  EXPECT_FALSE(data.IsCycleActive);
  // The start time is cleared for the later entry, the theme follows from period 3 rather than the
  // saved 1, level 25 is limited to the maximum of 20, and 9 days to the week's 7.
  EXPECT_EQ(std::tuple(data.CycleStartTime, data.ThemeId, data.LevelId, data.CompleteDays),
            std::tuple(0, 3, 20, 7));
  // Eight counts with four leading zeros are one block too many, so the first block is dropped.
  EXPECT_EQ(data.ThemeLevelConsumedCounts, (std::vector<int>{4, 0, 2, 1}));
  // The same repair takes one leading zero off the stars, and the remaining {3, 1} is filled with
  // zeros to one entry for each of the 20 levels.
  EXPECT_EQ(data.LevelStars,
            (std::vector<uint8_t>{3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(data.LevelTableStartOffset, 0);
  EXPECT_TRUE(data.HasMigratedDeferredCycleStart);

  // Once converted, a running cycle stays running; one whose welcome was seen is never turned back.
  write(
      R"({"PeriodId":1,"IsCycleActive":true,"IsCyclePendingStart":true,"HasMigratedDeferredCycleStart":true})");
  // When both flags are saved as true, running wins and the waiting flag is cleared.
  EXPECT_TRUE(Themed().IsCycleActive());
  EXPECT_FALSE(Themed().IsCyclePendingStart());
  EXPECT_EQ(Themed().RemainingSeconds(), kWeek) << "a running cycle without an end is given its week";
  write(R"({"PeriodId":1,"IsCycleActive":true,"HasShowWelcome":true,"CycleStartTime":1,"CycleEndTime":99})");
  EXPECT_TRUE(Themed().IsCycleActive());
  // An end time that is already set stays as it is, even though it is far less than a week after
  // the start.
  EXPECT_EQ(Themed().Record().CycleEndTime, 99);
}

TEST_F(ThemedJourney, ACycleWalksItsTheme_sTableFromWhereTheLastOneStopped) {
  SetTable("activity_tbjourney_season_level_desert", LevelRows(20, 45, "_1"));
  StartAtHome();
  Themed().StartPendingCycleIfNeeded();
  // As if earlier Desert cycles had used 18 rows.
  Kill();
  Json file = Json::Parse(ReadFile(SavePath("JOURNEY_NEW_DATA")).value());
  Json record = Json::Parse(file["JourneyNewData"].AsString());
  // The offset is written into the save because reaching it by play would take several Desert
  // cycles.
  record.Set("LevelTableStartOffset", 18);
  file.Set("JourneyNewData", record.Dump());
  WriteFileAtomically(SavePath("JOURNEY_NEW_DATA"), file.Dump());
  Launch(kSwitchOn);

  std::vector<int> files;
  for (int level = 1; level <= 4; ++level) {
    int json = 0, time = 0;
    ASSERT_TRUE(Themed().TryGetLevelRuntimeConfig(level, json, time));
    files.push_back(json);
  }
  // Rows 18 and 19 are the last of the 20, then the walk wraps: level 3 is at (18 + 2) % 20 = 0,
  // which has id 1.
  EXPECT_EQ(files, (std::vector<int>{19, 20, 1, 2}));
  // Looking up a level's board works ahead of the player's progress, as the loop above did up to
  // level 4, but starting one does not.
  EXPECT_FALSE(Themed().OnGameStart(2)) << "past the frontier";
}

}  // namespace
}  // namespace purlwick
