/*
 * Loads levels by number and checks which file is played, how its board is changed on the way in,
 * and what a bad file answers. Tests write tables and files through the fixture, set the player's
 * record or A/B values, then call Load for the main line or LoadJourney for a file number. The
 * last tests cover what outlives a load, a replaced file's saved board and a locked mode, by
 * reading them again after Restart.
 */
#include "levels_fixture.h"
#include "puzzle/levels/piece_lock_session.h"
#include "puzzle/rules/level_runtime.h"
#include "resource/resource_runtime_bootstrap.h"
#include "support/await.h"

namespace purlwick::test {
namespace {

using Utility = PurlwickAssetUtility;

// A red piece and its bomb cat, and a blue piece and its cat.
std::string LevelText(int blue_cat_id = 2) {
  // Passing 1 gives the blue cat the red cat's id, which makes the level invalid. The red piece
  // has an orientation constraint, so easing can take only the blue one.
  return Replace(
      R"({"duration":0,"width":4,"height":1,"difficulty":2,"obstacles":[],"dispensers":[],"pieces":[
    {"id":1,"color":1,"catsRequired":1,"position":{"x":0,"y":0},"footprint":[{"x":0,"y":0}],
     "orientationConstraint":1,"hasStar":false},
    {"id":2,"color":8,"catsRequired":1,"position":{"x":3,"y":0},"footprint":[{"x":0,"y":0}],
     "orientationConstraint":0,"hasStar":false}],"cats":[
    {"id":1,"color":1,"position":{"x":1,"y":0},"hasStar":false,"angrySeconds":30},
    {"id":BLUE,"color":8,"position":{"x":2,"y":0},"hasStar":false}]})",
      "BLUE", std::to_string(blue_cat_id));
}

class LevelAssets : public LevelsFixture {
 protected:
  void SetFile(int id, std::string text) {
    assets.files[Format("{0}/{1}.json", Utility::GetLevelLoadFolder(id), id)] = std::move(text);
  }

  LoadedLevel Load(int config_level) {
    std::vector<LoadedLevel> answers;
    const Lifetime waiting;
    Utility::LoadMainLevelAsset(waiting, config_level, [&](LoadedLevel level) { answers.push_back(level); });
    Step(5);
    EXPECT_EQ(answers.size(), 1u);
    return answers.at(0);
  }

  std::optional<MvpLevelConfig> LoadJourney(int file) {
    // An empty optional is an answer without a level; no answer at all makes at() throw.
    std::vector<std::optional<MvpLevelConfig>> answers;
    const Lifetime waiting;
    Utility::LoadJourneyLevelAsset(waiting, file, [&](auto config) { answers.push_back(config); });
    Step(5);
    return answers.at(0);
  }
};

// With 300 levels the loop runs over 101 to 300 without 150 and 220, which is 198 levels; star at
// 9 lies outside it. So 350 is the 50th step of the loop and plays 151, since 150 is skipped, and
// 499 starts over at 101.
TEST_F(LevelAssets, LevelsPastTheEndLoopWithoutTheIntroductions) {
  const struct {
    int total;
    std::map<std::string, int> starts;
    std::map<int, int> plays;
  } cases[] = {
      {300,
       {{"tower", 150}, {"rope", 220}, {"star", 9}},
       {{0, 1}, {150, 150}, {301, 101}, {349, 149}, {350, 151}, {419, 221}, {498, 300}, {499, 101}}},
      {103, {{"tower", 101}, {"rope", 102}}, {{104, 103}, {105, 103}}},
      {102, {{"tower", 101}, {"rope", 102}}, {{103, 101}, {104, 102}}},
      {80, {}, {{81, 80}, {500, 80}}},
      {0, {}, {{7, 7}}},
  };
  // The short tables are the edges: 103 leaves one level to repeat, 102 would leave none and so
  // keeps its introductions, 80 repeats its last level, and an empty table returns the number
  // asked for.
  for (const auto& [total, starts, plays] : cases) {
    SetLevelCount(total);
    SetElementStarts(starts);
    for (const auto& [shown, played] : plays) EXPECT_EQ(Utility::GetLevelConfigId(shown), played) << shown;
  }
}

TEST_F(LevelAssets, FilesAndTemplatesHaveTheirAddresses) {
  EXPECT_EQ(Utility::GetLevelLoadFolder(0), "Purlwick/Levels/100");
  EXPECT_EQ(Utility::GetLevelLoadFolder(200), "Purlwick/Levels/200");
  EXPECT_EQ(Utility::GetPurlwickLevelAsset(201), "Assets/BundleData/Purlwick/Levels/300/201.json");
  EXPECT_EQ(Utility::GetPurlwickTemplateAsset("CatTemplate"),
            "Assets/BundleData/Purlwick/Templates/Base/CatTemplate.template");
  EXPECT_EQ(Utility::GetLoadFolder("Effect_Purlwick_glow07"), "Purlwick/Effect");
  EXPECT_EQ(Utility::GetLoadFolder("ScissorsItem"), "Purlwick/Templates/Main");
}

TEST_F(LevelAssets, EveryKindOfObstacleHasARowInTheShippedTable) {
  for (const auto& [name, kind] : ObstacleMappping::ObstacleDic()) {
    EXPECT_EQ(EnumName(kind), name);
    EXPECT_TRUE(ConfigLoadManager::TablesOrNull()->TbElementLevel.GetOrDefault(Utility::GetElementName(kind)))
        << name;
  }
}

// The record is one behind the level being played: at 29 the player is on 30, where tower starts.
// A start of 0 means no start, so rope stays locked.
TEST_F(LevelAssets, AnElementUnlocksAtItsStartLevel) {
  SetLevelCount(40);
  SetElementStarts({{"tower", 30}, {"rope", 0}});
  Record().PurlwickCurrentLevel = 28;
  EXPECT_FALSE(Utility::IsElementUnlocked("tower"));
  Record().PurlwickCurrentLevel = 29;
  EXPECT_TRUE(Utility::IsElementUnlocked("tower"));
  EXPECT_FALSE(Utility::IsElementUnlocked("rope"));
  EXPECT_TRUE(Utility::IsMainLineElementLevelJson(30));
  EXPECT_FALSE(Utility::IsMainLineElementLevelJson(31));
}

// The file's own difficulty of 2 gives way to the row's 1, and the tag of -1 has the level eased
// by taking the blue piece. The bomb's 30 seconds are cleared under the default switch. A journey
// load skips the row's grade and the easing, and keeps the bomb once the switch is set.
TEST_F(LevelAssets, ALoadedLevelIsGradedEasedAndGivenBombsBySwitch) {
  SetLevels({{25, 1025, 1, 120, 60, 1, 1}});
  SetFile(1025, LevelText());
  Record().PurlwickCurrentLevel = 24;
  Record().PurlwickUserLevelTag = -1;

  const LoadedLevel level = Load(25);
  EXPECT_EQ(level.json_level_id, 1025);
  EXPECT_EQ(level.snapshot, (LevelDifficultySnapshot{25, 1025, 1, 120, 60, 1, 1}));
  EXPECT_EQ(level.config->difficulty, 1);
  EXPECT_EQ(level.config->levelAdjustRemovedPieceId, 2);
  EXPECT_EQ(level.config->cats[0].angrySeconds, 0);

  Ab().level_group_6 = 10;
  const std::optional<MvpLevelConfig> journey = LoadJourney(1025);
  EXPECT_EQ(journey->difficulty, 0);
  EXPECT_EQ(journey->pieces.size(), 2u);
  EXPECT_EQ(journey->cats[0].angrySeconds, 30);
}

TEST_F(LevelAssets, AMissingOrBrokenFileStillAnswers) {
  SetLevelCount(3);
  SetFile(1002, "{");
  SetFile(1003, LevelText(/*blue_cat_id=*/1));
  for (int level = 1; level <= 3; ++level) {
    const LoadedLevel loaded = Load(level);
    EXPECT_FALSE(loaded.config || loaded.snapshot.IsValid());
    EXPECT_EQ(loaded.json_level_id, 1000 + level);
    EXPECT_FALSE(LoadJourney(1000 + level));
  }
  // Each file is asked for twice, once by Load and once by LoadJourney, so one fault is logged two
  // times.
  EXPECT_EQ(Logged("关卡资源加载失败"), 2);
  EXPECT_EQ(Logged("error=Cat 稳定编号重复：1"), 2);
  EXPECT_EQ(Load(0).json_level_id, 0);
}

TEST_F(LevelAssets, ALevelWithAnUnmetObstacleGivesWayOnceToItsIntroduction) {
  SetLevelCount(50);
  SetElementStarts({{"tower", 30}, {"rope", 40}});
  for (int file : {1030, 1040, 1050}) SetFile(file, LevelText());
  using Kind = PurlwickObstaclePresentationKind;
  Kind next = Kind::Tower;
  // The first call names Tower and later calls name Ropes, so level 30 could lead on to 40 if the
  // loader followed introductions more than once.
  LevelHooks::Current().first_unshown_obstacle = [&](const MvpLevelRuntime&) {
    return std::exchange(next, Kind::Ropes);
  };
  EXPECT_EQ(Load(50).snapshot.Level, 30);
  EXPECT_EQ(Load(40).snapshot.Level, 40);
  next = Kind::Stone;
  EXPECT_EQ(Load(50).snapshot.Level, 50);
}

// A replacement counts only if the App package holds its file, so this packs one that does.
class ReplacedLevel : public LevelAssets {
 protected:
  void SetUp() override {
    const std::filesystem::path source = folder_.Path() / "source";
    WriteFileAtomically(source / "levels/2.json", LevelText());
    WriteFileAtomically(source / "hot_update_profile.json", R"({"ResourceRules":[],"Features":[]})");
    std::filesystem::copy_file(SourceRoot() / "content/release.json", source / "release.json");
    const std::string pack = Format("'{0}/bin/purlwick-pack' --content '{1}' --out '{2}/packed' >/dev/null",
                                    BuildRoot().string(), source.string(), folder_.Path().string());
    ASSERT_EQ(std::system(pack.c_str()), 0);
    Application::SetStreamingAssetsPath(folder_.Path() / "packed");
    ASSERT_TRUE(Await(ResourceRuntimeBootstrap::InitializeAsync()).Succeeded());
  }
  // Runs before folder_ is destroyed, so the resources are shut down while their files still
  // exist.
  void TearDown() override { ResourceRuntimeBootstrap::Shutdown(); }

 private:
  TempFolder folder_;
};

// Level 1 takes file 2 along with the grade and times of level 2's row. File 3 is not in the
// package, so the first setting changes nothing.
TEST_F(ReplacedLevel, PlaysTheOtherFileAndDropsTheBoardSavedFromTheOldOne) {
  SetLevels({{1, 1001, 0, 120, 60, 1, 1}, {2, 1002, 2, 9, 8, 0, 0}});
  SetFile(2, LevelText());
  Record().PurlwickSavedProgressConfigLevel = 1001;
  Record().PurlwickSavedProgressJson = "{}";

  Ab().level_replace = "0_1001_3";  // No such file.
  Utility::SyncCachedCurrentLevelWithReplaceMap();
  EXPECT_EQ(Utility::GetJsonLevelId(1), 1001);
  EXPECT_EQ(Record().PurlwickSavedProgressJson, "{}");

  Ab().level_replace = "0_1001_2";
  const LevelDifficultySnapshot replaced{1, 2, 2, 9, 8, 0, 0};
  EXPECT_EQ(Load(1).snapshot, replaced);
  EXPECT_EQ(Utility::GetLevelDifficulty(1), 2);
  Utility::SyncCachedCurrentLevelWithReplaceMap();
  Restart();
  EXPECT_EQ(Record().PurlwickSavedProgressJson, "");
  EXPECT_EQ(Utility::ReadDifficultySnapshot(Record()), replaced);
}

// A new board starts with 0 and receives the locked 2. The journey call passes false and runs
// first, to show that it neither takes the lock nor changes it. A value of -1 means that no mode
// is locked.
TEST_F(LevelAssets, TheLockModeLastsUntilTheBoardIsCleared) {
  MvpLevelConfig board;
  board.mapHole = 2;
  MvpPieceLockSession::EnsureSessionMapHole(board, true, true);
  Restart();

  MvpLevelConfig restarted, journey;
  MvpPieceLockSession::EnsureSessionMapHole(journey, false, false);
  MvpPieceLockSession::EnsureSessionMapHole(restarted, true, true);
  EXPECT_EQ(journey.mapHole, 0);
  EXPECT_EQ(restarted.mapHole, 2);
  ClearSavedAttempt(Record());
  EXPECT_EQ(MvpPieceLockSession::ReadLockedMapHole(), -1);
}

}  // namespace
}  // namespace purlwick::test
