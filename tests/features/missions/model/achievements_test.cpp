/*
 * Drives the achievement manager through whole play sessions and checks progress, level-ups and
 * display keys, next to the pure arithmetic of the config policy. Tables are loaded first, then
 * the manager is initialised on its save key; entering home or winning a level feeds it events,
 * and level-ups it reaches wait in a queue until they are marked as shown. The manager is one
 * shared instance, so state carries from step to step within a test and the order of calls decides
 * the numbers. A restart followed by another Init checks what was saved.
 */
#include "features/missions/model/achievement_data_manager.h"
#include "missions_fixture.h"

namespace purlwick {
namespace {

using enum AchievementType;
using Policy = AchievementConfigPolicy;

// Two levels and an endless step for each of the six kinds; the time limit of the fast win is 45 seconds.
constexpr const char* kTargets = R"([
  {"achievement_id":"main_1","achievement_type":0,"target":10,"is_target":0,"achievement_sequence":1,"title_key":"","message_key":""},
  {"achievement_id":"main_2","achievement_type":0,"target":20,"is_target":0,"achievement_sequence":1,"title_key":"","message_key":""},
  {"achievement_id":"main_N","achievement_type":0,"target":25,"is_target":1,"achievement_sequence":1,"title_key":"","message_key":""},
  {"achievement_id":"daily_1","achievement_type":1,"target":1,"is_target":0,"achievement_sequence":2,"title_key":"","message_key":""},
  {"achievement_id":"daily_2","achievement_type":1,"target":2,"is_target":0,"achievement_sequence":2,"title_key":"","message_key":""},
  {"achievement_id":"cats_1","achievement_type":2,"target":15,"is_target":0,"achievement_sequence":3,"title_key":"","message_key":""},
  {"achievement_id":"cats_2","achievement_type":2,"target":1600,"is_target":0,"achievement_sequence":3,"title_key":"","message_key":""},
  {"achievement_id":"speed_1","achievement_type":3,"target":45,"is_target":0,"achievement_sequence":4,"title_key":"","message_key":""},
  {"achievement_id":"days_1","achievement_type":4,"target":1,"is_target":0,"achievement_sequence":5,"title_key":"","message_key":""},
  {"achievement_id":"days_2","achievement_type":4,"target":3,"is_target":0,"achievement_sequence":5,"title_key":"","message_key":""},
  {"achievement_id":"hard_1","achievement_type":5,"target":1,"is_target":0,"achievement_sequence":6,"title_key":"","message_key":"hard_first_custom"},
  {"achievement_id":"hard_2","achievement_type":5,"target":30,"is_target":0,"achievement_sequence":6,"title_key":"","message_key":""}
])";

// Each test begins with the achievement switch on and the player at level 1, where no level has
// been cleared yet. Tests that need an older player raise the level after Start and before Enter.
class Achievements : public MissionsFixture {
 protected:
  Achievements() {
    Ab().achievement_exp = 1;
    SetLevel(1);
  }

  static AchievementDataManager& Manager() { return AchievementDataManager::Instance(); }
  // The tables must be in place before Init, because the rules are built from them there: the
  // tests read targets and the log lines about refused rows straight after this call.
  void Start(const char* targets = kTargets) {
    SetTables({{"activity_tbachi_target", targets}});
    Manager().Init("ACHIEVEMENT_DATA");
  }
  // What the app shell does on entering home or a level.
  static void Enter() {
    Manager().CheckActive();
    Manager().InitializeEntryData();
    Manager().RecordActiveDay();
  }
  // What the level page does on a first main-line win at the player's level.
  static void Win(int cats, int seconds = 120, int difficulty = 0) {
    // The level is read before the win is recorded and raised only afterwards, so the manager sees
    // the level being cleared as the player's current one. Two calls in a row therefore clear two
    // different levels.
    const int level = UserLevelDataModelManager::Instance().GetLevelId();
    Manager().CheckActive();
    Manager().RecordActiveDay();
    Manager().RecordLevelCompleted(true, level, cats, seconds, difficulty, false, true);
    SetLevel(level + 1);
  }
  static std::vector<std::pair<AchievementType, int>> Pending() {
    // Reduces the snapshot to type and level but keeps its order, so comparisons with this list
    // also check which level-up comes first.
    std::vector<std::pair<AchievementType, int>> pending;
    for (const AchievementLevelUpData& item : Manager().GetPendingLevelUpsSnapshot())
      pending.emplace_back(item.Type, item.Level);
    return pending;
  }
};

TEST_F(Achievements, LevelsFollowTheTargetsAndThenTheEndlessStep) {
  const std::vector<int> targets = {10, 20};
  // Past the listed targets each level adds one step to the last of them: level 3 is 20 + 25 = 45
  // and level 4 is 45 + 25 = 70.
  EXPECT_EQ(Policy::ResolveTarget(targets, 25, 3), 45);
  EXPECT_EQ(Policy::ResolveTarget(targets, 25, 4), 70);
  // The thresholds run 10, 20, 45, 70, 95, 120, so 100 has passed five of them and level 6 is
  // still ahead.
  EXPECT_EQ(Policy::ResolveReachedLevel(targets, 25, 100), 5);
  EXPECT_EQ(Policy::ResolveTarget(targets, 25, 6), 120);
  // A step of zero means there is no endless part: the level stops at the two listed targets, and
  // asking for a third target gives -1.
  EXPECT_EQ(Policy::ResolveReachedLevel(targets, 0, 100), 2);
  EXPECT_EQ(Policy::ResolveTarget(targets, 0, 3), -1);
  EXPECT_EQ(Policy::ResolveReachedLevel(targets, 25, 9), 0);
  EXPECT_EQ(Policy::ResolveReachedLevel(targets, 25, 10), 1);
  // With a step of one the level would grow far beyond an int, so it is clamped to the largest int
  // instead of wrapping round.
  EXPECT_EQ(Policy::ResolveReachedLevel(targets, 1, std::numeric_limits<int64_t>::max()), 2147483647);
  // The sum is 2000000000 + 2 * 2000000000, which needs 64 bits although the listed target and the
  // step each fit in 32.
  EXPECT_EQ(Policy::ResolveTarget(std::vector<int>{2000000000}, 2000000000, 3), 6000000000);
  const std::vector<std::string> ids = {"main_1", "main_2"};
  EXPECT_EQ(Policy::ResolveAchievementId(ids, "main_N", 2), "main_2");
  // Beyond the listed ids the N of the endless id gives way to the level number, padded to three
  // digits; a longer number is kept whole. A lower-case n is no placeholder and yields an empty
  // id.
  EXPECT_EQ(Policy::ResolveAchievementId(ids, "main_N", 12), "main_012");
  EXPECT_EQ(Policy::ResolveAchievementId(ids, "main_N", 1234), "main_1234");
  EXPECT_EQ(Policy::ResolveAchievementId(ids, "main_n", 12), "");
  EXPECT_EQ(Policy::ResolveFennowHistoricalBase(120), 1550);
  EXPECT_EQ(Policy::ResolveHardHistoricalBase(120), 24);
}

TEST_F(Achievements, AFirstWinCountsTheDayTheCatsAndTheLevelButNotSpeedBelowLevelTwelve) {
  Start();
  Enter();
  Win(20, 30);
  EXPECT_EQ(Manager().GetProgress(ActiveDays), 1);
  EXPECT_EQ(Manager().GetProgress(FennowRescue), 20);
  EXPECT_EQ(Manager().GetProgress(SpeedMaster), 0);
  EXPECT_EQ(Manager().GetProgress(MainLineMilestone), 1);
  EXPECT_EQ(Manager().GetProgress(DailyMilestone), 1);
  EXPECT_EQ(Manager().GetProgress(HardLevelClear), 0);
  // The day comes first because Enter records it before the win. Main line is absent, since one
  // cleared level is short of its first target of 10.
  EXPECT_EQ(Pending(), (std::vector<std::pair<AchievementType, int>>{
                           {ActiveDays, 1}, {FennowRescue, 1}, {DailyMilestone, 1}}));
  EXPECT_EQ(Manager().GetNextTarget(FennowRescue), 1600);
  // The 45 in the speed row is a time limit in seconds, not a count. The target of this kind is
  // therefore one fast win.
  EXPECT_EQ(Manager().GetNextTarget(SpeedMaster), 1);
  EXPECT_EQ(Manager().GetNextTarget(MainLineMilestone), 10);
}

TEST_F(Achievements, TwoLevelUpsWaitInTurnAndOnlyTheUnshownOneComesBack) {
  Start();
  Enter();
  Win(3);
  // Drops the level-ups of the first day and the first daily clear, so that the next check sees
  // only what the second win adds.
  Manager().ClearPendingLevelUps();
  Win(3);  // The day's second first clear: "2 of 2".
  SetClock(DateTime(2026, 3, 9, 23));
  ASSERT_EQ(Pending(), (std::vector<std::pair<AchievementType, int>>{{DailyMilestone, 2}}));
  const AchievementLevelUpData first = Manager().GetPendingLevelUpsSnapshot().front();
  EXPECT_EQ(first.Progress, 2);
  EXPECT_EQ(first.Target, 2);
  Win(20);  // The cats reach 26: the first cats level.
  const std::vector<AchievementLevelUpData> shown = Manager().GetPendingLevelUpsSnapshot();
  ASSERT_EQ(shown.size(), 2u);
  // The argument points into the copied snapshot, not into the queue, so the entry has to be found
  // by its content. The mark must also reach the save, or the daily level-up would come back after
  // the restart.
  Manager().MarkLevelUpAsShown(&shown[0]);
  // The player quits with the second still on its way.
  Restart();
  Manager().Init("ACHIEVEMENT_DATA");
  EXPECT_EQ(Pending(), (std::vector<std::pair<AchievementType, int>>{{FennowRescue, 1}}));
  EXPECT_EQ(Manager().GetDisplaySequence(FennowRescue), 3);
}

TEST_F(Achievements, AnUpdatingPlayerGetsTheLevelsAlreadyClearedAndTheEstimatedCats) {
  Start();
  // The jump happens after Init, so it is Enter that credits the 119 levels below 120. That credit
  // precedes the active day, which is why the main line stands first in the queue.
  SetLevel(120);
  Enter();
  EXPECT_EQ(Manager().GetProgress(MainLineMilestone), 119);
  // 119 is past both configured levels and three endless steps: one level-up, for the highest.
  EXPECT_EQ(Pending(),
            (std::vector<std::pair<AchievementType, int>>{{MainLineMilestone, 5}, {ActiveDays, 1}}));
  EXPECT_EQ(Manager().GetPendingLevelUpsSnapshot()[0].AchievementId, "main_005");
  EXPECT_EQ(Manager().GetPendingLevelUpsSnapshot()[0].Target, 95);
  Win(30, 120, 1);
  // The estimate for level 120 is added to the 30 cats of this win. Taking it again on the next
  // win would break the total of 1550 + 30 + 5 = 1585 below.
  EXPECT_EQ(Manager().GetProgress(FennowRescue), 1550 + 30);
  EXPECT_EQ(Manager().GetProgress(HardLevelClear), 24 + 1);
  // The estimate is taken once.
  Win(5);
  EXPECT_EQ(Manager().GetProgress(FennowRescue), 1585);
}

TEST_F(Achievements, TheFastWinCountsOnceFromLevelTwelveAndOnlyUpToItsLimit) {
  Start();
  SetLevel(12);
  Enter();
  const auto fast = [](int seconds, bool guide = false) {
    // The level passed here is 3 while the player stands at 12, so the gate goes by the player's
    // level. A win that is neither a first clear nor on the main line still qualifies.
    Manager().RecordLevelCompleted(false, 3, 0, seconds, 0, guide, false);
    return Manager().GetProgress(SpeedMaster);
  };
  EXPECT_EQ(Manager().GetSpeedMasterTargetSeconds(), 45);
  // The refused wins come before the good one, because the count stays at 1 once reached and could
  // no longer show a wrong acceptance. Zero seconds, one second over the limit and a guided win
  // are all turned down.
  EXPECT_EQ(fast(0), 0);
  EXPECT_EQ(fast(46), 0);
  EXPECT_EQ(fast(20, true), 0);
  EXPECT_EQ(fast(45), 1);
  EXPECT_EQ(fast(10), 1);
  EXPECT_EQ(Manager().GetLevel(SpeedMaster), 1);
}

TEST_F(Achievements, ANewLocalDateResetsTheDailyCountAndCountsAnotherDayEvenBackwards) {
  Start();
  Enter();
  Win(1);
  Win(1);
  EXPECT_EQ(Manager().GetLevel(DailyMilestone), 2);
  // Just after local midnight, which is 22:00 in UTC.
  SetClock(DateTime(2026, 3, 10, 0, 1));
  // The daily count starts again at 1, but the level reached yesterday stays at 2: resetting
  // progress does not take levels back.
  Win(1);
  EXPECT_EQ(Manager().GetProgress(DailyMilestone), 1);
  EXPECT_EQ(Manager().GetLevel(DailyMilestone), 2);
  EXPECT_EQ(Manager().GetProgress(ActiveDays), 2);
  Enter();
  EXPECT_EQ(Manager().GetProgress(ActiveDays), 2);
  // The day is compared for being different, not later. Moving the clock back to the 8th therefore
  // counts as a third active day.
  SetClock(DateTime(2026, 3, 8, 12));
  Enter();
  EXPECT_EQ(Manager().GetProgress(ActiveDays), 3);
}

TEST_F(Achievements, SwitchedOffNothingCountsAndTheSaveStaysAsItIs) {
  Start();
  Enter();
  Win(4);
  // Taken while the feature is still on, as the reference for a byte-for-byte comparison. Progress
  // can still be read when it is off, and stays at 4 rather than 54.
  const std::string saved = Saved("ACHIEVEMENT_DATA");
  Ab().achievement_exp = 0;
  Enter();
  Win(50);
  EXPECT_FALSE(Manager().IsUnlock());
  EXPECT_EQ(Saved("ACHIEVEMENT_DATA"), saved);
  EXPECT_EQ(Manager().GetProgress(FennowRescue), 4);
  Manager().RecordLevelCompleted(true, 0, 5, 5, 0, false, true);
  // One skip comes from the win with 50 cats and one from the direct call just above; the earlier
  // win was counted and logged none.
  EXPECT_EQ(Logged("[RecordLevelCompleted] 跳过全部成就统计"), 2);
}

TEST_F(Achievements, TheQueueHoldsOneLevelUpAKindAndAReplacedOneIsNotConsumed) {
  Start();
  Enter();
  Manager().AddProgressForDebug(MainLineMilestone, 10);
  // A copy of the entry for level 1, kept so that it can be handed back after the queue has moved
  // on.
  const AchievementLevelUpData lower = Manager().GetPendingLevelUpsSnapshot().back();
  ASSERT_EQ(lower.Level, 1);
  // The total becomes 70, which is exactly the fourth threshold (10, 20, 45, 70). The new level-up
  // takes the place of the level 1 entry instead of joining it.
  Manager().AddProgressForDebug(MainLineMilestone, 60);
  EXPECT_EQ(Pending(),
            (std::vector<std::pair<AchievementType, int>>{{ActiveDays, 1}, {MainLineMilestone, 4}}));
  // A match needs both type and level. If type alone were enough, confirming the old popup would
  // swallow the level 4 entry that the player has not seen.
  Manager().MarkLevelUpAsShown(&lower);
  EXPECT_EQ(Pending().size(), 2u);
  EXPECT_EQ(Logged("[MarkLevelUpAsShown] 未找到匹配的待展示记录 type=0, level=1"), 1);
  // Saturating, never negative.
  Manager().AddProgressForDebug(FennowRescue, std::numeric_limits<int64_t>::max());
  Manager().AddProgressForDebug(FennowRescue, 5);
  EXPECT_EQ(Manager().GetProgress(FennowRescue), std::numeric_limits<int64_t>::max());
}

TEST_F(Achievements, DisplayKeysComeFromTheRowsThenTheKind) {
  Start();
  const AchievementLevelUpData first_hard{HardLevelClear, 1, "hard_1", 1, 1};
  const AchievementLevelUpData second_hard{HardLevelClear, 2, "hard_2", 30, 30};
  const AchievementLevelUpData speed{SpeedMaster, 1, "speed_1", 1, 1};
  // The rows leave the title empty, so it falls back to the default of the kind, while the message
  // comes from the row that sets one.
  EXPECT_EQ(Manager().GetDisplayKeys(&first_hard),
            (AchievementDisplayKeys{"hard_clear_title", "hard_first_custom"}));
  // The rule's last non-empty message key stands for every level of the kind.
  EXPECT_EQ(Manager().GetDisplayKeys(&second_hard),
            (AchievementDisplayKeys{"hard_clear_title", "hard_first_custom"}));
  EXPECT_EQ(Manager().GetDisplayKeys(&speed),
            (AchievementDisplayKeys{"speed_clear_title", "speed_clear_message"}));
  // A null item gets the main-line keys, so a caller has something to display without checking
  // first.
  EXPECT_EQ(Manager().GetDisplayKeys(nullptr),
            (AchievementDisplayKeys{"main_clear_title", "main_clear_message"}));
}

TEST_F(Achievements, BadRowsAreRefusedAndTheRestStillBuilds) {
  Start(R"([
    {"achievement_id":"a_1","achievement_type":0,"target":5,"is_target":0,"achievement_sequence":3,"title_key":"","message_key":""},
    {"achievement_id":"a_N","achievement_type":0,"target":5,"is_target":1,"achievement_sequence":3,"title_key":"","message_key":""},
    {"achievement_id":"a_M","achievement_type":0,"target":9,"is_target":1,"achievement_sequence":3,"title_key":"","message_key":""},
    {"achievement_id":"b_1","achievement_type":1,"target":0,"is_target":0,"achievement_sequence":3,"title_key":"","message_key":""},
    {"achievement_id":"c_N","achievement_type":2,"target":7,"is_target":1,"achievement_sequence":3,"title_key":"","message_key":""}])");
  EXPECT_EQ(Logged("同一成就类型配置了多个增量行: type=0"), 1);
  EXPECT_EQ(Logged("成就配置非法: id=b_1, type=1, target=0, isTarget=0"), 1);
  // The duplicate endless row and the zero target are refused one by one. The main line keeps its
  // rule, with 5 as the first target.
  EXPECT_EQ(Manager().GetNextTarget(MainLineMilestone), 5);
  EXPECT_EQ(Manager().GetNextTarget(FennowRescue), -1) << "an endless row alone makes no rule";
  // A kind without a rule reports the largest int as its sequence, which places it behind every
  // configured kind when sorting in ascending order.
  EXPECT_EQ(Manager().GetDisplaySequence(FennowRescue), 2147483647);
}

}  // namespace
}  // namespace purlwick
