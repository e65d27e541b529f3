// The classic journey: unlocking, the frontier, stars, chests, papers and what survives a restart.
#include "features/journey/journey_fixture.h"

#include <set>

#include "base/strings.h"

namespace purlwick {
namespace {

// Runs the classic journey on 60 levels of 60 s and three papers. The chests differ from test to
// test, so each sets its own before Launch. After WinClassic has played a level, Temp() tells what
// that win changed, Record() what is kept over time, and Saved() what stands on disk.
class ClassicJourney : public JourneyTest {
 protected:
  ClassicJourney() {
    SetTable("activity_tbjourneylevel", LevelRows(60, 60));
    SetTable("activity_tbjourneypaper", PaperRows(3));
  }
  // Chests of these targets, each paying 50 coins.
  void SetChests(const std::vector<int>& targets) {
    std::vector<std::pair<int, std::string>> rows;
    for (int target : targets) rows.emplace_back(target, kCoins50);
    SetTable("activity_tbjourneyreward", RewardRows(rows));
  }
  const JourneyTempData& Temp() { return *Classic().TempData(); }
  std::string Line() { return Temp().EncourageKey + " " + Temp().EncouragePercent; }
};

TEST_F(ClassicJourney, OpensAtTheUnlockLevelAndStaysOpenWhenTheConstantRises) {
  SetChests({5});
  Launch();
  SetMainLevel(27);
  Classic().CheckActive();
  EXPECT_EQ(Classic().State(), JourneySate::Lock);
  SetMainLevel(28);
  Classic().CheckActive();
  EXPECT_EQ(Classic().State(), JourneySate::Unlock);
  // The record keeps the level the journey opened at, which holds it open below when the constant
  // rises to 40 with the player still at 28.
  EXPECT_EQ(Classic().Record().UnlockLevel, 28);

  // Starting from the shipped table leaves the constant under test as the only change. The
  // searched text has to match that row to the letter.
  const std::string constants = ReadFile(test::SourceRoot() / "content/tables/pack_tbcommon.json").value();
  SetTable("pack_tbcommon",
           Replace(constants, R"("key": "journey_level", "ios_default": 28, "android_default": 28)",
                   R"("key": "journey_level", "ios_default": 40, "android_default": 40)"));
  Launch();
  Classic().CheckActive();
  EXPECT_EQ(Classic().State(), JourneySate::Unlock) << "the level it opened at is kept";
}

TEST_F(ClassicJourney, AReplayAddsOnlyTheNewStarsLeavesTheFrontierAndSurvivesARestartAndAKill) {
  // A target of 100 is more than the 15 stars won here, so no chest opens and the bar shows the
  // plain sum.
  SetChests({100});
  Launch();
  for (int level = 1; level <= 4; ++level) WinClassic(level, 3);
  WinClassic(5, 2);
  EXPECT_EQ(Classic().LevelId(), 6);
  EXPECT_EQ(Temp().AddedStarNum, 2);

  WinClassic(5, 3);
  EXPECT_EQ(Temp().StarNum, 3);
  EXPECT_EQ(Temp().AddedStarNum, 1);
  // Four wins of 3 stars and one of 2 make 14; the replay adds 3 - 2 = 1, not another 3.
  EXPECT_EQ(Temp().BoxProgressBefore, 14);
  EXPECT_EQ(Temp().BoxProgressAfter, 15);
  EXPECT_EQ(Classic().LevelId(), 6) << "an older level never moves the frontier";
  WinClassic(5, 1);
  EXPECT_EQ(Temp().AddedStarNum, 0);
  EXPECT_EQ(Classic().GetLevelStarNum(5), 3) << "stars are never lowered";

  for (const bool kill : {false, true}) {
    kill ? KillAndLaunch() : Launch();
    EXPECT_EQ(Classic().LevelId(), 6) << kill;
    EXPECT_EQ(Classic().GetLevelStarNum(5), 3) << kill;
    EXPECT_EQ(Classic().GetTotalStarNum(), 15) << kill;
    // Index 4 is level 5, entered for 2, 3 and then 1 stars; the replay that gained nothing counts
    // too.
    EXPECT_EQ(Classic().Record().LevelEnterCounts[4], 3) << kill;
  }
  EXPECT_EQ(Saved("JOURNEY_DATA", "JourneyData")["LevelStars"].Dump(), "[3,3,3,3,3,0]");
}

TEST_F(ClassicJourney, TheEncouragementLineFollowsFirstStartsAndStars) {
  SetChests({100});
  Launch();
  WinClassic(1, 3);
  EXPECT_EQ(Line(), "journey_encourage_1 99.9");
  WinClassic(2, 2);
  EXPECT_EQ(Line(), "journey_encourage_2 90");
  // A restarted first attempt counts as a replay.
  ASSERT_TRUE(Classic().OnGameStart(3));
  // Start and finish are called apart here, since WinClassic leaves no room for a restart between
  // them.
  Classic().OnLevelRestart();
  Classic().OnGameComplete(3);
  EXPECT_EQ(Line(), "journey_encourage_5 95");

  // Replays draw their percentages with both ends included.
  for (const auto& [stars, key, low, high] :
       std::vector<std::tuple<int, std::string, int, int>>{{1, "journey_encourage_3", 80, 85},
                                                           {2, "journey_encourage_4", 85, 90},
                                                           {0, "journey_encourage_6", 70, 80}}) {
    std::set<int> seen;
    // With at most 11 values to draw, the chance that 400 draws miss one is about 11 ×
    // (10/11)^400, practically nil.
    for (int i = 0; i < 400; ++i) {
      WinClassic(1, stars);
      EXPECT_EQ(Temp().EncourageKey, key);
      seen.insert(std::stoi(Temp().EncouragePercent));
    }
    EXPECT_EQ(*seen.begin(), low) << key;
    EXPECT_EQ(*seen.rbegin(), high) << key;
    // Lowest, highest and count together prove that no number between is left out: 80 to 85 needs
    // 6 values.
    EXPECT_EQ(static_cast<int>(seen.size()), high - low + 1) << key;
  }
  // Level 1 has been entered 1201 times by now, once at the start and 400 times for each of the
  // three star counts.
  EXPECT_EQ(Classic().Record().LevelEnterCounts[0], 255) << "the count stops at 255";
}

TEST_F(ClassicJourney, AWinCanOpenSeveralChestsAndLeavesTheRestInTheBar) {
  SetChests({2, 1, 4});
  Launch();
  const int coins = Coins();
  // Three stars pay for the first chest (2) and the second (1), which leaves 0 towards the third's
  // 4.
  WinClassic(1, 3);
  ASSERT_EQ(Temp().RewardBatches.size(), 2u);
  EXPECT_EQ(Temp().RewardBatches[0].BatchId, 1);
  EXPECT_EQ(Temp().RewardBatches[1].BatchId, 2);
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(Temp().Rewards.size(), 2u);
  EXPECT_EQ(std::tuple(Temp().BoxProgressBefore, Temp().BoxTargetBefore), std::tuple(0, 2));
  EXPECT_EQ(std::tuple(Temp().BoxProgressAfter, Temp().BoxTargetAfter), std::tuple(0, 4));
  EXPECT_EQ(Sent("journey_box_open", {{"box_id", "1"}}), 1u);
  EXPECT_EQ(Sent("journey_box_open", {{"box_id", "2"}}), 1u);
  EXPECT_EQ(Sent("property_change", {{"source", "journey_box"}, {"id", "1001"}}), 2u);

  WinClassic(2, 3);
  EXPECT_TRUE(Temp().RewardBatches.empty());
  EXPECT_EQ(std::tuple(Temp().BoxProgressAfter, Temp().BoxTargetAfter), std::tuple(3, 4));
  EXPECT_EQ(Classic().GetNextRewardPreview().size(), 1u);
}

TEST_F(ClassicJourney, ChestsLoopFromTheSixthRowAndAShortTableStops) {
  SetChests({1, 1, 1, 1, 1, 1, 1, 1});
  Launch();
  std::vector<int> opened;
  // Four wins of 3 stars at a target of 1 open 12 chests, four more than the table has rows.
  for (int level = 1; level <= 4; ++level) {
    WinClassic(level, 3);
    for (const JourneyRewardBatch& batch : Temp().RewardBatches) opened.push_back(batch.BatchId);
  }
  EXPECT_EQ(opened.size(), 12u);
  EXPECT_EQ(Classic().Record().RewardTimes, 12);
  // Rows 0 to 7, then 5, 6, 7, 5; the next is row 6.
  EXPECT_EQ(Classic().Record().CurrentRewardSnapshot->ConfigId, 7);

  SetChests({1, 1, 1, 1, 1});
  Launch();
  // The save still holds the 12 chests opened above, and the short table has to be met from the
  // start.
  Classic().ClearData();
  TakeErrors();
  WinClassic(1, 3);
  WinClassic(2, 3);
  // Six stars are won, but five rows open only five chests: the loop would need a sixth row, so
  // the last star opens nothing.
  EXPECT_EQ(Classic().Record().RewardTimes, 5);
  EXPECT_EQ(Classic().GetRoundStarTarget(), 1);
  EXPECT_TRUE(Contains(TakeErrors(), "Current journey reward snapshot is invalid."));
}

TEST_F(ClassicJourney, PapersAreAwardedInOrderThenAtRandomAndShownOldestFirst) {
  // Item 1402 is a paper, and a count of 2 awards two. The second chest also holds an item with id
  // 0, which has to be reported without costing the player the papers beside it.
  SetTable("activity_tbjourneyreward",
           RewardRows({{3, R"([{"itemID":1402,"itemCnt":2},{"itemID":1001,"itemCnt":20}])"},
                       {3, R"([{"itemID":1402,"itemCnt":2},{"itemID":0,"itemCnt":20}])"}}));
  Launch();
  TakeErrors();
  WinClassic(1, 3);
  EXPECT_EQ(Temp().Papers, (std::vector<int>{0, 1}));
  EXPECT_EQ(Classic().Record().PendingPapers, (std::vector<int>{0, 1}));
  EXPECT_EQ(Sent("journey_note_gain", {{"journey_note_id", "1"}}), 1u);
  EXPECT_EQ(Sent("journey_note_gain", {{"journey_note_id", "2"}}), 1u);

  WinClassic(2, 3);
  EXPECT_TRUE(Contains(TakeErrors(), "Invalid journey reward item. id=2, itemID=0, itemCnt=20"));
  const std::vector<int>& pending = Classic().Record().PendingPapers;
  ASSERT_EQ(pending.size(), 4u);
  EXPECT_EQ(pending[2], 2);
  EXPECT_LT(pending[3], 3) << "the sequence is used up: a random row";
  EXPECT_EQ(Classic().Record().PaperIndex, 3);

  int next = -1;
  ASSERT_TRUE(Classic().TryGetNextPendingPaper(next));
  EXPECT_EQ(next, 0);
  // Papers leave from the front of the queue, so 1 is refused while 0 still waits.
  EXPECT_FALSE(Classic().MarkPaperAsShown(1));
  EXPECT_TRUE(Classic().MarkPaperAsShown(0));
  EXPECT_EQ(Classic().GetPaperContentKey(2), "paper_2");
  EXPECT_TRUE(Classic().GetPaperContentKey(7).starts_with("paper_"));
}

TEST_F(ClassicJourney, OldSavesHaveTheirLegacyPapersReplacedOnceThereAreRows) {
  SetChests({5});
  SetTable("activity_tbjourneypaper", "[]");
  Launch();
  // Of the three papers waiting, 60 and 75 lie beyond a table of 3 rows and are to be redrawn,
  // while 2 is a valid row and stays.
  const Json old = Json::Parse(R"({"LevelId":0,"PendingPapers":[60,2,75],"PaperIndex":9})");
  Json file = Json::Object();
  file.Set("JourneyData", old.Dump());
  // The run has to end before the file is written, or its closing save could overwrite the old
  // one.
  Kill();
  WriteFileAtomically(SavePath("JOURNEY_DATA"), file.Dump());
  Launch();
  EXPECT_FALSE(Classic().Record().HasResolvedPendingPaperIndices) << "no rows yet: tried again next time";
  EXPECT_EQ(Classic().Record().PaperIndex, 0);

  SetTable("activity_tbjourneypaper", PaperRows(3));
  Launch();
  const JourneyData& data = Classic().Record();
  EXPECT_TRUE(data.HasResolvedPendingPaperIndices);
  ASSERT_EQ(data.PendingPapers.size(), 3u);
  EXPECT_LT(data.PendingPapers[0], 3);
  EXPECT_EQ(data.PendingPapers[1], 2);
  EXPECT_LT(data.PendingPapers[2], 3);
  EXPECT_EQ(data.LevelStars.size(), 1u);
  Classic().CheckActive();
  EXPECT_EQ(Classic().LevelId(), 1);
}

// A frontier past the last level, as a damaged save may hold, is read as the last one: a star and a count
// kept for each of two billion levels took more memory than there is, at every start. A win there keeps it.
TEST_F(ClassicJourney, AFrontierPastTheLastLevelIsReadAsTheLastAndAWinThereKeepsIt) {
  constexpr int kLast = JourneyConst::kLastClassicLevelId;
  SetChests({5});
  for (const int saved : {kLast + 1, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(saved);
    Launch();
    // A real jump first gives a well-formed record, so that LevelId is its only damaged value.
    Classic().DebugJumpToLevel(3);
    Json record = Saved("JOURNEY_DATA", "JourneyData");
    record.Set("LevelId", saved);
    WriteFileAtomically(SavePath("JOURNEY_DATA"), Json::Object({{"JourneyData", record.Dump()}}).Dump());
    // KillAndLaunch puts back the files as they stand now, so the edited save survives the end of
    // the running game.
    KillAndLaunch();
    ASSERT_EQ(Classic().LevelId(), kLast);
    EXPECT_EQ(Classic().Record().LevelStars.size(), size_t{kLast});
    WinClassic(kLast, 3);
    EXPECT_EQ(Classic().LevelId(), kLast);
    EXPECT_EQ(Classic().GetLevelStarNum(kLast), 3);
    EXPECT_EQ(Saved("JOURNEY_DATA", "JourneyData")["LevelId"].AsInt(), kLast);
  }
}

TEST_F(ClassicJourney, BrokenRowsAndWinsPastTheFrontierChangeNothing) {
  SetChests({5});
  // Level 1 is whole, level 2 has a json_id of 0, and level 3 has no row at all.
  SetTable("activity_tbjourneylevel",
           R"([{"level_id":1,"json_id":4,"time":60},{"level_id":2,"json_id":0,"time":60}])");
  Launch();
  EXPECT_FALSE(Classic().OnGameStart(2));
  EXPECT_FALSE(Classic().OnGameStart(3));
  EXPECT_TRUE(
      Contains(TakeErrors(), "Unable to resolve journey level config. journeyLevelId=3, loopStart=51"));
  EXPECT_TRUE(Classic().OnGameStart(1));
  EXPECT_EQ(Classic().LevelJsonId(), 4);
  EXPECT_EQ(Classic().GetLevelTotalTime(), 60);
  EXPECT_TRUE(Classic().IsPlayingProgressLevel());

  Classic().DebugJumpToLevel(1);
  // Level 2 lies beyond the frontier of 1. Forcing it into the temp data goes round OnGameStart,
  // so it is OnGameComplete that has to turn the win away.
  Classic().TempData()->LevelId = 2;
  Classic().OnGameComplete(3);
  EXPECT_EQ(Logged("关卡数量超过了最大值，nowLeevel:1,finish:2, 3"), 1);
  EXPECT_EQ(Classic().GetTotalStarNum(), 0);

  EXPECT_FALSE(Classic().HasShownHalfwayPrompt(3));
  Classic().MarkHalfwayPromptShown(3);
  // A repeat and a level of 0 are both ignored, so the list holds 3 just once.
  Classic().MarkHalfwayPromptShown(3);
  Classic().MarkHalfwayPromptShown(0);
  EXPECT_EQ(Classic().Record().HalfwayPromptShownLevelIds, std::vector<int>{3});
}

}  // namespace
}  // namespace purlwick
