/*
 * Plays the daily missions the way the game does: events reported to the page logic advance the
 * saved rows, confirming a finished row fills the points bar, and the bar opens chests. Most tests
 * load a small pool, bind the missions on it and replace the random pick with a known set, then
 * read results from the record, the view models, the coins or the log. Page logic and data manager
 * work on one shared record, so a change through either shows in both. The clock, the player level
 * and the hooks stand for the outside world and must be set before the call that reads them.
 */
#include <set>

#include "base/files.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "missions_fixture.h"
#include "player/message_ids.h"
#include "player/task_names.h"
#include "pool.h"
#include "puzzle/rules/occupants.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {
namespace {

using test::ChestRow;
using test::Chests;
using test::kThreeChests;
using test::Pool;
using test::PoolRow;
using Messages = MessageIdConfig;

// The page logic is made anew for each test, while the missions behind it are reached through a
// shared manager. The cat is a member because reports pass pointers to it.
class DailyMissions : public MissionsFixture {
 protected:
  // Binds the missions on this pool; the day then holds the pool's rows once each, in order.
  void Open(const std::vector<PoolRow>& pool, const std::vector<ChestRow>& chests = kThreeChests) {
    // Both tables go in before binding, since binding picks a set from them. The picked set is
    // then thrown away in favour of the given rows, so tests do not depend on the random draw.
    SetTables({{"activity_tbmissiondata", Pool(pool)}, {"activity_tbmissionrewards", Chests(chests)}});
    BindMissions();
    day = pool;
    Day();
  }
  void Day() {
    // Clearing first matters: adding alone would put the rows behind those that binding picked.
    Missions().Record().CleanCurMission();
    for (const PoolRow& row : day) Missions().AddMissionForDebug(row.id);
  }
  // Dereferences without a check, so the id must belong to the current set.
  int Progress(int id) { return Missions().GetMissionDataByID(id)->missionProgress; }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const MissionSaveData& mission : Missions().GetCurrentMissionSnapshots()) ids.push_back(mission.id);
    return ids;
  }
  void Report(MissionType type, std::initializer_list<MissionArg> args = {}) {
    // Every report is worth one step. The arguments are handed on as a pointer and a length over
    // the initializer list, which lives only until the calling statement ends.
    logic.AddMissionProgress(type, 1, {args.begin(), args.size()});
  }
  void Complete(int id) {
    // Writes the record directly and bypasses the report, so no listener is told and no judge or
    // lock is asked.
    MissionSaveData& mission = *Missions().GetMissionDataByID(id);
    mission.missionProgress = mission.targetMissionProgress;
  }

  DailyMissionUILogic logic;
  std::vector<PoolRow> day;
  const CatModel any_cat{1, {0, 0}, MvpCatConfig{}};
};

TEST_F(DailyMissions, ANewDayFromTheShippedPoolHasEightMissionsWorthMoreThanEighty) {
  BindMissions();
  for (const int level : {1, 12, 30, 75, 160, 300}) {
    SetLevel(level);
    // Six levels with forty draws each. The loop variable hides the fixture member of the same
    // name, which this test does not use.
    for (int day = 0; day < 40; ++day) {
      // Seeding from the day and the level makes each draw repeatable, so a failure at a given
      // level comes back on the next run.
      Random::Global() = Random(static_cast<uint64_t>(day * 7919 + level));
      Missions().ResetDailyMission(true);
      const std::vector<MissionSaveData> set = Missions().GetCurrentMissionSnapshots();
      int points = 0;
      std::set<int> ids;
      for (const MissionSaveData& mission : set) {
        points += Missions().GetMissionRewardPoints(mission.id);
        ids.insert(mission.id);
        // Nothing is picked that can never progress.
        EXPECT_NE(mission.type, static_cast<int>(MissionType::PlayJourney));
        // The judge for main levels does not know check type 11 and answers false, so a picked row
        // of that kind would stay at zero all day.
        EXPECT_FALSE(mission.type == 0 && mission.checkType == 11) << mission.id;
        EXPECT_GE(mission.targetMissionProgress, 1) << mission.id;
        EXPECT_TRUE(Missions().IsMissionUnlocked(mission.id)) << mission.id << " at level " << level;
      }
      // The bar of the normal set ends at 80, so a set has to offer more than that for a player to
      // fill it with something to spare.
      EXPECT_GE(set.size(), 8u) << "level " << level;
      EXPECT_GT(points, 80) << "level " << level;
      EXPECT_EQ(ids.size(), set.size()) << "the shipped pool needs no repeats at level " << level;
    }
  }
}

TEST_F(DailyMissions, EatenCatsCountSavedBeforeTheMessageAndTheRowStopsAtItsTarget) {
  // The first row takes only red cats and the second takes any cat. The third is of another type
  // and must stay untouched by cat reports.
  Open({{.id = 1, .param = 1, .checkparam = 1}, {.id = 2, .num = 30, .param = 4}, {.id = 3, .type = 6}});
  int messages = 0;
  std::string saved;
  // The listener copies the save at the moment it is called. Finding the newest progress in that
  // copy proves that the save was written before the message went out.
  MessageManager::Instance().RegisterMessage(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE, Owner(logic), [&] {
    ++messages;
    saved = Saved("DAILY_MISSION_DATA");
    // Listeners run inside the report and may read the rows at once.
    EXPECT_FALSE(logic.GetCurrentMissionViewModels(true).empty());
  });
  const CatModel red(1, {0, 0}, MvpCatConfig{.color = ElementColor::Red_01});
  const CatModel blue(2, {0, 0}, MvpCatConfig{.color = ElementColor::Blue_08});
  // Each red cat advances two rows but sends one message, so 12 red and one blue make 13 messages,
  // not 25.
  for (int i = 0; i < 12; ++i) Report(MissionType::CleanCat, {&red});
  Report(MissionType::CleanCat, {&blue});
  // A batch size is a number, not a cat: neither of these missions takes it.
  Report(MissionType::CleanCat, {5});
  // The stored count runs on past the target of 10. Only the text shown to the player is cut to
  // 10/10.
  EXPECT_EQ(Progress(1), 12);
  EXPECT_EQ(Progress(2), 13);
  EXPECT_EQ(messages, 13);
  // The backslash in the raw string is part of the text searched for: the record sits as escaped
  // text inside the save.
  EXPECT_THAT(saved, testing::HasSubstr(R"(missionProgress\":13)"));

  const std::vector<DailyMissionItemViewModel> rows = logic.GetCurrentMissionViewModels(true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].MissionId, 1);
  // A claimable row comes first, then the unfinished ones with the further advanced on top.
  EXPECT_EQ(rows[0].State(), DailyMissionItemState::Claimable);
  EXPECT_EQ(rows[0].ProgressText(), "10/10");
  EXPECT_EQ(rows[1].MissionId, 2);  // 13/30 before 0/1
  EXPECT_EQ(rows[1].ProgressText(), "13/30");
  EXPECT_EQ(rows[2].MissionId, 3);
}

TEST_F(DailyMissions, ConfirmingFillsTheBarAndPaysWhatOverflowsInCoins) {
  Open({{.id = 1, .points = 10}, {.id = 2, .points = 10, .num = 3}});
  DailyMissionConfirmResult result;
  EXPECT_FALSE(logic.TryConfirmMission(1, result, true)) << "below its target";

  Complete(1);
  // Five points short of the end of the bar, so a mission worth 10 overflows by 5.
  ASSERT_TRUE(Missions().SetRewardProgressForDebug(75));
  const int coins = Coins();
  EXPECT_TRUE(logic.TryConfirmMission(1, result, true));
  // The bar goes from 75 to 80 instead of 85, and the 5 points that do not fit are paid as 5
  // coins.
  EXPECT_EQ(result, (DailyMissionConfirmResult{1, 10, 75, 80, 5}));
  EXPECT_EQ(Coins(), coins + 5);
  EXPECT_EQ(Missions().GetRewardProgress(), 80);
  EXPECT_FALSE(logic.TryConfirmMission(1, result, true)) << "confirmed already";
  // A refused confirmation also clears the result, so nothing of the previous success can be shown
  // again.
  EXPECT_EQ(result, DailyMissionConfirmResult{});

  // The character set's bar goes to 100.
  Ab().daily_missions_1 = 1;
  SetTables(
      {{"activity_tbmission_order", R"([{"id":1,"group":1,"item":1,"points":10,"before":"0","color":"3"},
                                               {"id":2,"group":1,"item":2,"points":10,"before":"0","color":"3"}])"}});
  SetTables({{"activity_tbmissiondata", Pool({{.id = 1, .group = 1, .role = 3}, {.id = 2, .group = 2}})}});
  // The switch and the new tables take effect only with a new set; until then the old one keeps
  // its own bar.
  Missions().ResetDailyMission(true);
  ASSERT_EQ(Missions().GetCurrentMissionSnapshots().size(), 2u);
  ASSERT_TRUE(Missions().IsCurrentDailyMissionTestSet());
  Complete(1);
  Missions().SetRewardProgressForDebug(75);
  EXPECT_TRUE(logic.TryConfirmMission(1, result, false));
  // With an end of 100 the full 10 points fit, 75 + 10 = 85, so the overflow is 0 and the coins
  // below do not move again.
  EXPECT_EQ(result, (DailyMissionConfirmResult{1, 10, 75, 85, 0}));
  EXPECT_EQ(Coins(), coins + 5);
}

TEST_F(DailyMissions, TappingOneReachedChestClaimsThemAllAndANoteFollowsItsPages) {
  Open({{.id = 1}});
  std::vector<int> presented;
  bool paper_after = false;
  // Stands in for the reward popup. It keeps the chest ids and whether a follow-up action was
  // passed, which is how the note is to open after the pages.
  MissionHooks::Current().present_mission_rewards = [&](const std::vector<int>& ids, Vec2,
                                                        MissionHooks::Action done) {
    presented = ids;
    paper_after = done != nullptr;
    return true;
  };
  Missions().SetRewardProgressForDebug(60);
  const int coins = Coins();
  EXPECT_FALSE(logic.ClaimProgressReward(2, {})) << "80 points are not reached";
  // The argument is an index from zero, while the presented ids are those of the table: index 1
  // with 60 points brings ids 1 and 2.
  EXPECT_TRUE(logic.ClaimProgressReward(1, {}));
  EXPECT_EQ(presented, (std::vector<int>{1, 2}));
  EXPECT_TRUE(paper_after);
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(UserPropDataManager::Instance().GetRemainCount(1401), 1);
  // Claiming spends no points, and a chest is claimed once a set.
  EXPECT_EQ(Missions().GetRewardProgress(), 60);
  // The first chest was taken along with the second by the single tap, so asking for it now is
  // refused.
  EXPECT_FALSE(logic.ClaimProgressReward(0, {}));
  const std::vector<DailyMissionChestViewModel> chests = logic.GetChestViewModels();
  EXPECT_TRUE(chests[0].IsClaimed && chests[1].IsClaimed && !chests[2].IsClaimed && !chests[2].CanClaim);
}

TEST_F(DailyMissions, ASetOutlivesMidnightWhileAChestWaitsAndTheCountdownReadsHoursAndMinutes) {
  SetClock(DateTime(2026, 3, 9, 23, 0));
  Open({{.id = 1, .points = 30, .num = 1}});
  ASSERT_EQ(Ids(), std::vector<int>{1});
  Report(MissionType::CleanCat, {&any_cat});
  DailyMissionConfirmResult result;
  ASSERT_TRUE(logic.TryConfirmMission(1, result, true));
  ASSERT_TRUE(Missions().CanClaimProgressReward(0));
  // A waiting chest takes precedence over the countdown in the home entry.
  EXPECT_EQ(Missions().GetHomeEntryTimeText(false), "Claim");

  // 3725 seconds before midnight, with nothing left to claim.
  std::vector<int> claimed;
  SetClock(DateTime(2026, 3, 9, 22, 57, 55));
  // The chest has to be emptied first, or the text would still read Claim. What remains is 1 hour,
  // 2 minutes and 5 seconds, and the seconds are dropped.
  ASSERT_TRUE(Missions().TryClaimAllClaimableProgressRewards(claimed));
  EXPECT_EQ(Missions().GetHomeEntryTimeText(false), "1H2M");
  Missions().SetRewardProgressForDebug(30);
  Missions().GetProgressReward(0);

  // Past midnight an unclaimed chest keeps the old set and its points.
  Missions().SetRewardProgressForDebug(55);
  SetClock(DateTime(2026, 3, 10, 0, 30));
  // The refresh is due but held back, since 55 points reach a chest that is still unclaimed.
  // Replacing the set now would take that reward from the player.
  Missions().TryRefreshDailyMission();
  EXPECT_EQ(Missions().GetRewardProgress(), 55);
  EXPECT_TRUE(Missions().GetMissionDataByID(1)->isConfirmed);

  ASSERT_TRUE(Missions().TryClaimAllClaimableProgressRewards(claimed));
  // Opening the page also performs the overdue refresh, now that no chest is waiting. Points and
  // confirmations start again from nothing.
  logic.OpenDailyMissionUI(nullptr, DailyMissionOpenSource::Default, false);
  EXPECT_EQ(Missions().GetRewardProgress(), 0);
  EXPECT_FALSE(Missions().GetMissionDataByID(1)->isConfirmed);
  EXPECT_FALSE(Missions().CanClaimProgressReward(0));
  // The new set lasts until the midnight after this refresh.
  EXPECT_EQ(Missions().Data()->refreshMissionTimeStamp, DateTime(2026, 3, 10, 22, 0).UnixSeconds());
}

TEST_F(DailyMissions, TheDayAndItsProgressSurviveARestart) {
  Open(test::EightGroups());
  const std::vector<int> day = Ids();
  Report(MissionType::CleanCat, {&any_cat});
  Missions().SetRewardProgressForDebug(40);
  Restart();
  // Binding after a restart must load the saved set. A fresh draw would show up as other ids or as
  // lost progress and points.
  BindMissions();
  EXPECT_EQ(Ids(), day);
  EXPECT_EQ(Progress(day[0]), 1);
  EXPECT_EQ(Missions().GetRewardProgress(), 40);
}

// Each would keep the day's set for ever, and light home's red dot and "Claim" for a claim that isn't there.
TEST_F(DailyMissions, NothingThatCanNeverBeClaimedCallsForAClaimOrHoldsBackTheNextDay) {
  const auto next_day_replaces = [&](const char* what, auto&& spoil) {
    SetClock(DateTime(2026, 3, 9, 12));
    Open({{.id = 1, .num = 1}, {.id = 2, .num = 0}});
    // Each round moves the clock back to the 9th, so the stamp is set again to the coming
    // midnight. One left from the refresh of the round before would lie beyond the second clock,
    // and nothing would be due.
    Missions().Record().refreshMissionTimeStamp = DailyMissionDataManager::GetNextDailyRefreshTimestamp();
    spoil();
    EXPECT_FALSE(Missions().ShouldShowHomeEntryRedDot()) << what;
    EXPECT_EQ(Missions().GetHomeEntryTimeText(false), "Missions") << what;
    SetClock(DateTime(2026, 3, 10, 9));
    // Used as a marker: only a replaced set can have this flag back at false, although the new set
    // holds a mission with the same id.
    Missions().GetMissionDataByID(1)->isConfirmed = true;
    Missions().TryRefreshDailyMission();
    EXPECT_FALSE(Missions().GetMissionDataByID(1)->isConfirmed) << what;
  };
  next_day_replaces("a mission without a target", [] {});
  next_day_replaces("a mission whose row has gone", [&] {
    // Its progress is beyond its target, so it looks finished, but without a table row there is
    // nothing to confirm it against.
    Missions().Record().dataList.push_back(
        {.id = 99, .type = 3, .missionProgress = 5, .targetMissionProgress = 1});
  });
  next_day_replaces("a chest that cannot pay", [&] {
    // One reward text cannot be parsed, the other mixes valid coins with an unknown item. That one
    // bad item blocks its whole chest, so no partial payment is made.
    SetTables(
        {{"activity_tbmissionrewards", Chests({{1, "nothing", 10, 10}, {2, "1001,5;9999,1", 20, 20}})}});
    Missions().SetRewardProgressForDebug(30);
    std::vector<DailyMissionRewardItem> granted;
    EXPECT_FALSE(Missions().TryClaimProgressReward(0, granted));
    EXPECT_FALSE(Missions().TryClaimProgressReward(1, granted));
    EXPECT_EQ(Logged("每日任务宝箱奖励配置为空或格式错误：id=1, reward=nothing"), 1);
    EXPECT_EQ(Logged("每日任务宝箱奖励道具不存在，无法领取：rewardId=2, propId=9999"), 1);
  });
}

TEST_F(DailyMissions, AMissionPickedTwiceIsConfirmedOneCopyAtATime) {
  Open({{.id = 1, .num = 1}});
  // A small pool may force the picker to repeat a row, and the set then holds two entries with the
  // same id.
  Missions().Record().dataList.push_back(*Missions().GetMissionDataByID(1));
  Report(MissionType::CleanCat, {&any_cat});
  DailyMissionConfirmResult result;
  // One report has finished both copies. Each call takes the next unconfirmed copy, so the points
  // add up to 10 + 10 = 20 and a third call finds none.
  EXPECT_TRUE(logic.TryConfirmMission(1, result, true));
  EXPECT_TRUE(logic.TryConfirmMission(1, result, true));
  EXPECT_FALSE(logic.TryConfirmMission(1, result, true));
  EXPECT_TRUE(Missions().AreAllMissionsConfirmed());
  EXPECT_EQ(Missions().GetRewardProgress(), 20);
}

TEST_F(DailyMissions, JourneyMissionsWaitForTheJourneysLevelUntilItsRecordIsLoaded) {
  Open({{.id = 1, .condition = "Journey"}});
  SetLevel(27);
  EXPECT_FALSE(Missions().IsMissionUnlocked(1));
  SetLevel(28);
  EXPECT_TRUE(Missions().IsMissionUnlocked(1));
  // An empty answer means that it is not known yet, and the level decides as before. A definite
  // false, as below, overrules the level.
  MissionHooks::Current().is_journey_unlocked = [] { return std::optional<bool>(); };
  EXPECT_TRUE(Missions().IsMissionUnlocked(1));
  MissionHooks::Current().is_journey_unlocked = [] { return std::optional<bool>(false); };
  EXPECT_FALSE(Missions().IsMissionUnlocked(1));
  // A locked mission does not count.
  Report(MissionType::CleanCat, {&any_cat});
  EXPECT_EQ(Progress(1), 0);
}

TEST_F(DailyMissions, TheTenthLevelMissionFollowsTheLevelAndNotTheWins) {
  SetLevel(17);
  Open({{.id = 104, .type = 0, .num = 1, .param = 1}, {.id = 5, .type = 0, .num = 3, .param = 1}});
  // The row asks for 1, but this mission gets its target from the level: from 17 the next multiple
  // of ten is 20, and progress starts at 17 rather than at zero.
  EXPECT_EQ(Missions().GetMissionDataByID(104)->targetMissionProgress, 20);
  EXPECT_EQ(Progress(104), 17);
  SetLevel(18);
  logic.OnGameComplete(CompleteLevelConfig{});
  EXPECT_EQ(Progress(104), 18);
  // The ordinary mission beside it counts wins, so the same completed level takes it from 0 to 1.
  EXPECT_EQ(Progress(5), 1);
  EXPECT_EQ(DailyMissionDataManager::GetNextTenLevelTarget(0), 10);
  // The target lies strictly above the level: at 10 it is already 20, so a new mission is not
  // finished from the start.
  EXPECT_EQ(DailyMissionDataManager::GetNextTenLevelTarget(10), 20);
  EXPECT_EQ(DailyMissionDataManager::GetNextTenLevelTarget(19), 20);
}

TEST_F(DailyMissions, TheWinScreenOffersOnlyAMissionCompletedDuringTheLevel) {
  Open({{.id = 1, .num = 1}, {.id = 2, .num = 2}, {.id = 3, .num = 9}});
  EXPECT_FALSE(logic.GetFirstClaimableMissionForSettlement());
  // Finished before the level begins, so the snapshot taken at the start records it as old and the
  // win screen leaves it out.
  Complete(1);
  logic.OnLevelGameplayStarted(true);
  const CatModel cat(1, {0, 0}, MvpCatConfig{});
  Report(MissionType::CleanCat, {&cat});
  // Mission 2 stands at 1 of 2 and mission 1 is excluded by the snapshot, so there is nothing to
  // offer yet.
  EXPECT_FALSE(logic.GetFirstClaimableMissionForSettlement());
  // A resumed level keeps the snapshot of its start.
  logic.OnLevelGameplayStarted(false);
  Report(MissionType::CleanCat, {&cat});
  ASSERT_TRUE(logic.GetFirstClaimableMissionForSettlement());
  EXPECT_EQ(logic.GetFirstClaimableMissionForSettlement()->MissionId, 2);
}

TEST_F(DailyMissions, TheCharacterSetWaitsBehindPrerequisites) {
  Ab().daily_missions_1 = 1;
  SetLevel(23);
  // The order table gives each place in the set its points and the places that must be confirmed
  // first. Item 1 is open at once, item 2 waits for item 1, and item 3 waits for both.
  SetTables({{"activity_tbmission_order", R"([
      {"id":1,"group":4,"item":2,"points":15,"before":"1","color":"5"},
      {"id":2,"group":4,"item":1,"points":10,"before":"0","color":"5,2"},
      {"id":3,"group":4,"item":3,"points":20,"before":"1,2","color":"5"}])"}});
  SetTables({{"activity_tbmissiondata", Pool({{.id = 7, .group = 1, .num = 1, .role = 5},
                                              {.id = 104, .type = 0, .group = 2, .num = 1, .param = 1},
                                              {.id = 9, .group = 3, .num = 1, .linked = 1}})}});
  // Binds directly instead of through Open, because the picked set itself is under test and Open
  // would replace it.
  BindMissions();
  ASSERT_TRUE(Missions().IsCurrentDailyMissionTestSet());
  EXPECT_EQ(Missions().Data()->selectedCharacterRole, 5);
  EXPECT_EQ(Missions().GetSelectedOrderGroup(), 4);
  EXPECT_EQ(Missions().GetMaxRewardProgress(), 100);
  // The linked row is left out of the draw, so two missions remain and the third place of the
  // order stays empty.
  ASSERT_EQ(Ids(), (std::vector<int>{7, 104}));
  EXPECT_EQ(Missions().GetMissionDataByID(7)->orderItem, 1);
  // Waiting behind item 1, the tenth-level mission has not started and is not listed.
  EXPECT_FALSE(Missions().IsMissionUnlocked(104));
  EXPECT_EQ(Progress(104), 0);
  EXPECT_EQ(logic.GetCurrentMissionViewModels(true).size(), 1u);

  Report(MissionType::CleanCat, {&any_cat});
  DailyMissionConfirmResult result;
  ASSERT_TRUE(logic.TryConfirmMission(7, result, true));
  // The points belong to the place in the order, not to the pool row: item 1 pays 10 and item 2
  // pays 15.
  EXPECT_EQ(result.RewardPoints, 10);
  EXPECT_TRUE(Missions().IsMissionUnlocked(104));
  // Once its predecessor is confirmed, the mission starts at the current level, 23, with 30 as the
  // next multiple of ten.
  EXPECT_EQ(Progress(104), 23);
  EXPECT_EQ(Missions().GetMissionDataByID(104)->targetMissionProgress, 30);
  EXPECT_EQ(Missions().GetMissionRewardPoints(104), 15);
}

TEST_F(DailyMissions, TheFirstUnlockGuideIsPreparedOnceAndSendsThePlayerHome) {
  SetTables({{"pack_tbcommon", R"([{"key":"daily_missions_start","ios_default":10,"android_default":10}])"}});
  Open({{.id = 1}});
  // One level short of the opening at 10, so this is the win that is about to unlock the missions.
  SetLevel(9);
  logic.OnGameComplete(CompleteLevelConfig{});
  EXPECT_TRUE(Missions().ShouldShowUnlockContinueOnSettlement());
  Missions().ConsumeUnlockContinuePending();
  EXPECT_FALSE(Missions().ShouldShowUnlockContinueOnSettlement());
  // The home guide waits until the missions are open.
  EXPECT_FALSE(Missions().CanShowFirstUnlockGuideOnHome());
  SetLevel(10);
  EXPECT_TRUE(Missions().CanShowFirstUnlockGuideOnHome());
  // One who has seen the help already gets the hand guide alone.
  Missions().MarkDailyMissionHelpShown();
  EXPECT_TRUE(Missions().ShouldSkipUnlockHelpAndShowEntrance());
  Missions().MarkFirstUnlockGuideShown();
  EXPECT_TRUE(Missions().CanShowFirstUnlockEntranceGuideOnHome());
  Missions().MarkFirstUnlockEntranceGuideShown();
  // A guide that has been shown cannot be prepared again, whatever level is completed later. The
  // restart below checks that this is remembered in the save.
  EXPECT_FALSE(Missions().TryPrepareFirstUnlockGuideAfterMainLevelComplete(20));
  Restart();
  BindMissions();
  EXPECT_FALSE(Missions().CanEnqueueFirstUnlockEntranceGuideOnHome());
}

TEST_F(DailyMissions, TheRewardedAdOfferPaysAHundredCoinsEveryTime) {
  Open({{.id = 1, .type = 6, .jump = 2}, {.id = 2, .jump = 3}});
  std::vector<int> shown;
  // Collects the counts over several calls, so the list shows that each grant is presented by
  // itself and not as a sum.
  MissionHooks::Current().present_rewards = [&](const std::vector<int>& ids, const std::vector<int>& counts,
                                                Vec2) {
    shown.insert(shown.end(), counts.begin(), counts.end());
    EXPECT_EQ(ids, std::vector<int>{ResourceIdConfig::Coin});
  };
  const int coins = Coins();
  DailyMissionUILogic::GrantRewardAdCoinReward();
  DailyMissionUILogic::GrantRewardAdCoinReward();
  EXPECT_EQ(Coins(), coins + 200);
  EXPECT_EQ(shown, (std::vector<int>{100, 100}));
  // Without an ad service the Go button pays nothing.
  logic.NavigateToMission(1);
  EXPECT_EQ(Logged("激励广告不可用，跳过发奖。"), 1);
  logic.NavigateToMission(2);
  EXPECT_EQ(Logged("商城未解锁，跳过跳转。"), 1);
  logic.NavigateToMission(77);
  EXPECT_EQ(Logged("任务跳转失败：找不到配置 missionId=77"), 1);
}

TEST_F(DailyMissions, AtHomeTheGuideQueuesOnceAndItsHandLeadsToThePage) {
  Open({{.id = 1}});
  MissionHooks& hooks = MissionHooks::Current();
  bool home = false;
  MissionHooks::Action tap;
  int guides = 0;
  hooks.is_home_open = [&] { return home; };
  hooks.is_entrance_target_active = [] { return true; };
  // Keeps the tap action instead of running it, so the test can decide when the player taps.
  hooks.show_entrance_guide = [&](MissionHooks::Action on_tap, MissionHooks::Action) {
    ++guides;
    tap = std::move(on_tap);
  };
  TaskLinkManager& queue = TaskLinkManager::Instance();
  using Names = TaskNameStringConfig;

  // Without this step there would be no guide to queue, and the check with home closed would prove
  // nothing.
  ASSERT_TRUE(Missions().TryPrepareFirstUnlockGuideAfterMainLevelComplete(20));
  logic.EnqueueFirstUnlockGuideTask(true);
  EXPECT_FALSE(queue.HasTask()) << "nothing while home is not open";
  home = true;
  logic.EnqueueFirstUnlockGuideTask(true);
  logic.EnqueueFirstUnlockGuideTask(true);
  EXPECT_TRUE(queue.HasTask(Names::TASK_DAILY_MISSION_UNLOCK_GUIDE));
  EXPECT_TRUE(queue.HasTask(Names::TASK_DAILY_MISSION_ENTRANCE_GUIDE));
  // Empties the queue without running it. Neither guide counts as shown yet, so the next part can
  // queue again.
  queue.StopAndResetQueue();

  // One who has seen the help already: the hand alone, which shows on its turn and leads to the page.
  Missions().MarkDailyMissionHelpShown();
  logic.EnqueueFirstUnlockGuideTask(true);
  EXPECT_FALSE(queue.HasTask(Names::TASK_DAILY_MISSION_UNLOCK_GUIDE));
  // Skipping the help marks its guide as done, so it cannot turn up later behind the hand.
  EXPECT_TRUE(Missions().Data()->hasShownDailyMissionUnlockGuide);
  queue.StartTask();
  // Queued tasks run as time passes, so the hand appears only after a step of the clock.
  StepSeconds(1);
  // Has to stop the test on failure: if the hook was not called, the stored tap action is empty
  // and must not be run below.
  ASSERT_EQ(guides, 1);
  tap();
  EXPECT_TRUE(Missions().Data()->hasShownDailyMissionEntranceGuide);
  queue.StopAndResetQueue();
  logic.EnqueueFirstUnlockGuideTask(true);
  EXPECT_FALSE(queue.HasTask()) << "never again";
}

}  // namespace
}  // namespace purlwick
