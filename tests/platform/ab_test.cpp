/*
 * Checks how experiment values are parsed, when they take effect and how they swap level files.
 * The first two tests read bare GameAbData objects; the AbTest ones go through the fixture, where
 * Launch takes optional host JSON and Play lets time pass. SyncSdkGameData then brings announced
 * values into what AbTestManager::Data() returns.
 */
#include "engine/storage/application.h"
#include "platform/ab/level_replace_resolver.h"
#include "platform/fixture.h"

namespace purlwick {
namespace {

using AbTest = PlatformTest;

GameAbData With(const char* json) { return FromJson<GameAbData>(Json::Parse(json)); }

// The highest-numbered group present wins, not the largest value: an explicit level_group_7 of 0
// beats a level_group_5 of 11.
TEST(GameAbDataTest, TheNewestLevelGroupExperimentDecides) {
  const struct {
    const char* values;
    int group;
    bool dead_check;
  } cases[] = {
      {"{}", 0, false},
      {R"({"level_group_4":8})", 8, true},
      {R"({"level_group_4":8,"level_group_5":9,"level_group_6":3})", 3, false},
      {R"({"level_group_5":11,"level_group_6":10})", 10, true},
      {R"({"level_group_5":11,"level_group_7":0})", 0, false},
      {R"({"level_group_7":14})", 14, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(With(c.values).LevelGroup(), c.group) << c.values;
    EXPECT_EQ(With(c.values).IsDeadGameCheckEnabled(), c.dead_check) << c.values;
  }
}

// Each position falls back alone: "x,60" gives 30 for the unreadable first part yet keeps 60. A
// lone "45" yields both defaults, and in " 20 ,,30" the empty second part gives 51 because 30
// comes third.
TEST(GameAbDataTest, ChallengeLevelsFallBackOneByOne) {
  for (const auto& [text, unlock, challenge] :
       {std::tuple{"45", 30, 51}, {"x,60", 30, 60}, {" 20 ,,30", 20, 51}}) {
    GameAbData data;
    data.challenge_level = text;
    EXPECT_EQ(std::pair(data.DcUnlockLevel(), data.DcChallengeLevel()), std::pair(unlock, challenge)) << text;
  }
}

TEST_F(AbTest, TheShippedHostFileTurnsOnWhatAPlayerShouldSee) {
  Launch();
  const auto ab = AbTestManager::Data();
  EXPECT_TRUE(ab->IsOpenBombTimer() && ab->IsDeadGameCheckEnabled() && ab->IsOpenMoveHint() &&
              ab->IsColorCompleteEnabled() && ab->HardLevelShow() && ab->IsOpenSettlementStats());
  // Pins the shipped inter_cd of 60, the baseline that later tests compare against.
  EXPECT_TRUE(ab->ToString().starts_with("{inter_start=15,inter_cd=60,"));
  EXPECT_TRUE(Ads().HasAdCache("reward_claw"));
  EXPECT_FALSE(Ads().HasAdCache("inter_next_start"));
  EXPECT_FALSE(Ads().CanShowBanner(5000));
}

TEST_F(AbTest, NewValuesApplyOnlyAtASynchronisationAfterTheirAnnouncement) {
  Launch(R"({"abGroups":{"2":{"inter_cd":7}}})");
  Play(0.1);
  Ab().SyncSdkGameData("HomeInit");
  const Connection updates = Ab().AbUpdated.Connect(Note("updated"));

  Change(R"({"ab":{"inter_cd":5}})");
  // Syncs before Play has run, so the changed value is not yet announced and inter_cd stays 60.
  Ab().SyncSdkGameData("GameComplete");
  Play(0.1);
  EXPECT_EQ(AbTestManager::Data()->inter_cd, 60);
  Ab().SyncSdkGameData("HomeInit");
  Ab().SyncSdkGameData("GameComplete");
  EXPECT_EQ(AbTestManager::Data()->inter_cd, 5);
  // Two synchronisations, but one new set of values, so one notification.
  EXPECT_EQ(calls, Texts{"updated"});

  EXPECT_FALSE(Ab().SetABGroupId("two"));
  EXPECT_TRUE(Ab().SetABGroupId("2"));
  Play(0.1);
  Ab().SyncSdkGameData("HomeInit");
  EXPECT_EQ(AbTestManager::Data()->inter_cd, 7);
}

TEST_F(AbTest, LocalOverridesAreCheckedKeptAndAppliedOnlyWhileEnabled) {
  Launch();
  std::string error;
  EXPECT_FALSE(Ab().TrySetLocalAbValue("inter_cd", "yes", error));
  EXPECT_FALSE(Ab().TrySetLocalAbValue("no_such_field", "1", error));
  EXPECT_TRUE(Ab().TrySetLocalAbValue("inter_cd", " 7 ", error));
  EXPECT_TRUE(Ab().TrySetLocalAbValue("challenge_level", "1,2", error));
  // Overrides are stored but not enabled, so even a refresh leaves 60.
  Ab().RefreshAb();
  EXPECT_EQ(AbTestManager::Data()->inter_cd, 60);

  Ab().SetLocalAbConfigEnabled(true, false);
  Launch();
  EXPECT_EQ(AbTestManager::Data()->inter_cd, 7);
  EXPECT_EQ(AbTestManager::Data()->DcChallengeLevel(), 2);
  // Counts the two accepted overrides; the rejected ones were never stored.
  EXPECT_EQ(Ab().ClearLocalAbValues(true), 2);
  EXPECT_EQ(AbTestManager::Data()->inter_cd, 60);
}

TEST_F(AbTest, LevelReplacementEntriesApplyToTheRightPlayers) {
  Launch(R"({"ab":{"level_group_6":5}})");
  Application::SetVersion("1.2.3.7");
  const std::pair<const char*, int> cases[] = {
      {"", 101},
      {"5_101_9001", 9001},
      {"4_101_9001", 101},
      {" android 5 _ 101 _ 9001 ", 9001},
      {"iOS5_101_9001", 101},
      {"1.2.3_5_101_9001", 9001},
      {"1.2_5_101_9001", 101},
      {"_5_101_9001", 101},
      {"5_101_0;Android-1_101_9001;5_101", 101},
      {"5_101_9001；5_101_9002", 9002},
      {"5_101_9001;;junk;5_101_404", 9001},
  };
  const auto exists = [](int id) { return id != 404; };
  for (const auto& [text, file] : cases) {
    AbTestManager::Data()->level_replace = text;
    EXPECT_EQ(LevelReplaceResolver::ResolveExpectedLoadJson(101, exists), file) << text;
    EXPECT_EQ(LevelReplaceResolver::ShouldClearPersistedJson(101, 101, exists), file != 101) << text;
    // A persisted file other than the level's own is kept, whatever the entries say.
    EXPECT_FALSE(LevelReplaceResolver::ShouldClearPersistedJson(101, 9001, exists)) << text;
  }
}

}  // namespace
}  // namespace purlwick
