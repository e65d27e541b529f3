/*
 * Walks collect periods through their life: unlock, three-day run, rollover, switch-off and repair
 * of an old save. The tests launch the game, set the player's level, move a virtual clock and call
 * CheckActive, the step that starts or rolls a period; its first argument tells whether the
 * event's content is ready. Results are read from the saved record, the log and the analytics
 * events. A StartTime of 0 means no period has started, and a relaunch keeps the record.
 */
#include "collect_fixture.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

using Type = CollectChipType;

class CollectPeriodTest : public test::CollectFixture {};

TEST_F(CollectPeriodTest, TheFirstPeriodStartsAtTheUnlockLevelWithTheContentReady) {
  Launch();
  SetLevel(6);
  EXPECT_TRUE(Collect().IsShowActEntrence()) << "the entrance shows from the appear level";
  EXPECT_TRUE(Record().HasShowEntrance);
  SetLevel(12);
  // Content is reported ready here, so the level alone holds the period back; the next call turns
  // this round, with the level reached and the content missing.
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Record().StartTime, 0) << "locked below level 13";
  EXPECT_EQ(Logged("用户等级未达到开启等级"), 1);

  // Winning level 12 moves the player to 13 before the collect step runs.
  SetLevel(13);
  Collect().CheckActive(false, Type::NONE);
  EXPECT_EQ(Record().StartTime, 0);
  EXPECT_EQ(Logged("热更资源未就绪"), 1);
  Collect().CheckActive(true, Type::NONE);
  // This reference is used only up to the relaunch below; after it the test asks for Record()
  // again.
  const CollectData& d = Record();
  EXPECT_EQ(d.StartTime, Now());
  EXPECT_EQ(d.ActIndex, 1);
  EXPECT_EQ(d.ChipType, Type::CAKE);
  EXPECT_EQ(d.PeriodDays, 3);
  EXPECT_EQ(d.LifecycleVersion, 1);
  EXPECT_EQ(d.RuleVersion, 1);
  EXPECT_EQ(d.FirstUnlockTime, d.StartTime);
  EXPECT_EQ(d.CollectTimerMode, 2);
  EXPECT_EQ(d.ConfigVersion, 4) << "a timed period reads the timed stage table";
  EXPECT_EQ(d.ConfigLayer, 1);
  ASSERT_TRUE(d.ConfigSnapshot);
  EXPECT_EQ(d.ConfigSnapshot->size(), 8u);
  ASSERT_TRUE(d.EndlessConfigSnapshot);
  EXPECT_EQ(d.EndlessConfigSnapshot->size(), 3u);
  EXPECT_EQ(Sent("collect_status", {{"status", "open"}, {"theme", "cake"}, {"season", "1"}, {"level", "13"}}),
            1u);

  // Until the welcome is seen, levels carry no chips.
  EXPECT_TRUE(Collect().NeedWelcome());
  EXPECT_EQ(Collect().GetLevelChipType(), Type::NONE);
  Collect().MarkWelcome();
  EXPECT_EQ(Collect().GetLevelChipType(), Type::CAKE);
  EXPECT_EQ(Collect().PeriodCollectTimerMode(), CollectLevelTimerMode::Fixed90);

  // The period survives a kill.
  Launch();
  EXPECT_EQ(Record().ChipType, Type::CAKE);
  EXPECT_EQ(Collect().GetLevelChipType(), Type::CAKE);
}

TEST_F(CollectPeriodTest, APeriodEndsExactlyThreeDaysLaterAndTheNextStartsNow) {
  Launch();
  SetLevel(20);
  Collect().CheckActive(true, Type::NONE);
  Collect().MarkWelcome();
  const int64_t start = Record().StartTime;
  // 3 days x 86400 seconds = 259200.
  EXPECT_EQ(Collect().GetEndTime(), start + 259200);
  Record().ChipCount = 3;

  // The end is exclusive: at start + 259199 the period still runs and CheckActive leaves it alone,
  // one second later it is over.
  Advance(TimeSpan::FromSeconds(259199));
  EXPECT_FALSE(Collect().IsTimeOverNoCheck());
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Record().ActIndex, 1);
  Advance(TimeSpan::FromSeconds(1));
  EXPECT_TRUE(Collect().IsTimeOverNoCheck());
  EXPECT_EQ(Collect().GetLevelChipType(), Type::NONE) << "an ended period puts no chips in levels";

  // The player comes back two days later: the next period starts then, whatever was missed.
  Advance(TimeSpan::FromDays(2));
  Collect().CheckActive(true, Type::NONE);
  // Five days after the first start the index goes up by one only, and the new period runs its
  // full length from the return, not from the old end.
  EXPECT_EQ(Record().ActIndex, 2);
  EXPECT_EQ(Record().ChipType, Type::BRUSH);
  EXPECT_EQ(Record().StartTime, Now());
  EXPECT_EQ(Record().ChipCount, 0);
  EXPECT_FALSE(Record().HasGuideWelcome);
  // The closing event must carry the old period's theme and its 3 chips, although the record has
  // already been cleared for the new one.
  EXPECT_EQ(Sent("collect_status", {{"status", "time_up"}, {"theme", "cake"}, {"collect_num", "3"}}), 1u);
  EXPECT_EQ(Sent("collect_status", {{"status", "open"}, {"theme", "pen"}, {"season", "2"}}), 1u);
  EXPECT_EQ(Record().FinishActCount, 0);
  EXPECT_EQ(Record().ConfigLayer, 1);

  // A clock set back does not end or restart the period.
  Advance(TimeSpan::FromDays(-5));
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Record().ActIndex, 2);
  EXPECT_FALSE(Collect().IsTimeOverNoCheck());
}

TEST_F(CollectPeriodTest, ThemesTurnInFourAndAWonGrandPrizeMovesToTheLaterTable) {
  Launch();
  // Period 5 wraps round to the first theme. Period 0 gives BRUSH: it is neither clamped to the
  // first theme nor wrapped back to the last.
  for (const auto& [period, type] : std::vector<std::pair<int, Type>>{{1, Type::CAKE},
                                                                      {2, Type::BRUSH},
                                                                      {3, Type::HAT},
                                                                      {4, Type::JIGSAW},
                                                                      {5, Type::CAKE},
                                                                      {0, Type::BRUSH}})
    EXPECT_EQ(Collect().GetChipType(period), type) << period;

  SetLevel(30);
  Collect().CheckActive(true, Type::NONE);
  // Setting the flag by hand spares playing the stages; the rollover reads it to raise
  // FinishActCount, to choose layer 2 and to leave out the time_up event.
  Record().HasClaimedGrandPrizeThisPeriod = true;
  Advance(TimeSpan::FromDays(3));
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Record().FinishActCount, 1);
  EXPECT_EQ(Sent("collect_status", {{"status", "time_up"}}), 0u);
  EXPECT_EQ(Record().ConfigLayer, 2);
  EXPECT_EQ(Record().ConfigSnapshot->front().CollectNum, 5) << "the later table";
  EXPECT_EQ(Sent("collect_status", {{"status", "open"}, {"reward_layer", "2"}, {"season", "2"}}), 1u);
}

TEST_F(CollectPeriodTest, TheSwitchOffStartsNothingAndLetsARunningPeriodEnd) {
  Launch(R"({"ab": {"colletc_switch_3": 0}})");
  SetLevel(30);
  EXPECT_FALSE(Collect().IsShowActEntrence());
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Record().StartTime, 0);
  EXPECT_EQ(Logged("AB 开关未开启"), 1);

  // The switch also picks the timer mode: a period started under value 1 records mode 1.
  Launch(R"({"ab": {"colletc_switch_3": 1}})");
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Record().CollectTimerMode, 1);
  // Relaunching with the switch off keeps the saved period, so availability follows the record
  // until its time is up.
  Launch(R"({"ab": {"colletc_switch_3": 0}})");
  EXPECT_TRUE(Collect().IsCurrentPeriodAvailable()) << "the entrance stays until the period ends";
  Advance(TimeSpan::FromDays(3));
  EXPECT_FALSE(Collect().IsCurrentPeriodAvailable());
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Record().ActIndex, 1) << "no rollover while the switch is off";
}

TEST_F(CollectPeriodTest, AnEntranceLevelAboveTheUnlockLevelIsLoggedAndCapped) {
  Launch(R"({"ab": {"colletc_switch_3": 2, "collect_open_level": 4, "collect_appear_level": 9}})");
  // Level 4 is below the configured appear level 9, so the entrance shows only because that level
  // is capped to the unlock level 4.
  SetLevel(4);
  EXPECT_TRUE(Collect().IsShowActEntrence());
  EXPECT_NE(TakeErrors().find("appear=9, unlock=4"), std::string::npos);
}

TEST_F(CollectPeriodTest, ALegacyRunningPeriodIsRepairedAtLoad) {
  // A save from before period lengths were kept: started on a Tuesday evening, 2 stages won.
  WallClock::SetVirtual(DateTime(2026, 3, 10, 20), TimeSpan::FromHours(2));
  const int64_t start = Now();
  const std::string record = Format(
      R"({{"ActIndex": 3, "ChipType": 3, "StartTime": {0}, "RewardIndex": 7, "HasGuideWelcome": true}})",
      start);
  // The first launch and the wait let pending writes finish, so that none can overwrite the
  // handwritten save that the second launch loads.
  Launch();
  StorageManager::Instance().WaitForWrites();
  Json file = Json::Object();
  // The record is stored as a string holding JSON, not as a nested object.
  file.Set("CollectData", record);
  WriteFileAtomically(SavePath("COLLECT_ACT_DATA"), file.Dump());
  Launch();
  const CollectData& d = Record();
  // The old record has no length or version fields: the length is filled in as 7 days, while both
  // versions stay 0 and keep the period on the legacy rules.
  EXPECT_EQ(d.PeriodDays, 7);
  EXPECT_EQ(d.LifecycleVersion, 0);
  EXPECT_EQ(d.RuleVersion, 0);
  EXPECT_EQ(d.FirstUnlockTime, start);
  EXPECT_EQ(d.ConfigVersion, 1);
  EXPECT_EQ(d.ConfigSnapshot->size(), 7u) << "the legacy first table";
  // RewardIndex 7 equals the size of the seven-stage table, which is how the repair can tell that
  // the grand prize was won.
  EXPECT_TRUE(d.HasClaimedGrandPrizeThisPeriod) << "every stage was already won";
  EXPECT_TRUE(Collect().IsAllDone());
  EXPECT_EQ(Collect().GetEntryChipType(), Type::JIGSAW) << "a finished period shows the next theme";
  EXPECT_EQ(Collect().GetLevelChipType(), Type::NONE);
  // Seven local days after the start day's midnight.
  EXPECT_EQ(Collect().GetEndTime(), TimeUtility::DateTimeToTimeStamp(DateTime(2026, 3, 17)));
}

}  // namespace
}  // namespace purlwick
