/*
 * Checks the rules beneath the daily missions one at a time: parsing of table texts, the two
 * pickers, unlock conditions, the judges and the operations that confirm and claim. Pickers and
 * judges are called directly with small hand-made inputs, so no set has to be bound first. The
 * last test goes further and replaces the game with a recorder, which turns every grant, save,
 * message and report into one ordered list. That order is part of the contract, because listeners
 * run in the middle of an operation.
 */
#include "features/missions/model/daily_mission_bar.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/missions/model/mission_checkers.h"
#include "missions_fixture.h"
#include "player/message_ids.h"
#include "pool.h"
#include "puzzle/rules/occupants.h"
#include "puzzle/rules/piece_model.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {
namespace {

using test::Pool;
using test::PoolRow;
using Rows = MissionPool::Rows;

class MissionRules : public MissionsFixture {
 protected:
  // Returns a reference into the loaded tables, and the pickers return pointers to their rows.
  // Results should be read before another pool is loaded.
  const cfg::Activity::TbMissionData& UsePool(const std::vector<PoolRow>& rows) {
    SetTables({{"activity_tbmissiondata", Pool(rows)}});
    return ConfigLoadManager::Instance().m_Tables().TbMissionData;
  }
  static int Points(const Rows& rows) { return MissionPool::SumMissionPoints(rows); }
};

TEST_F(MissionRules, TheTextsOfTheTablesReadAsWritten) {
  using Orders = MissionOrders;
  EXPECT_EQ(Orders::ParseBeforeItems("3,5"), (std::vector<int>{3, 5}));
  // A zero stands for no prerequisite and empties the whole list, even when it stands between real
  // items as in the next case. An entry that is no number is only skipped.
  EXPECT_EQ(Orders::ParseBeforeItems("0"), std::vector<int>{});
  EXPECT_EQ(Orders::ParseBeforeItems("3,0,5"), std::vector<int>{});
  EXPECT_EQ(Orders::ParseBeforeItems("x,4"), std::vector<int>{4});
  // Spaces are trimmed, and empty or negative entries are dropped without giving up the rest.
  EXPECT_EQ(Orders::ParseColorRoles("1, 2,,-1"), (std::vector<int>{1, 2}));
  EXPECT_EQ(DailyMissionBallColorMap::ResolveBallSlot(3, "3,5"), 0);
  // The slot is the position of the role within the list, counted from zero. Whole entries are
  // compared, so role 3 is not found in 12.
  EXPECT_EQ(DailyMissionBallColorMap::ResolveBallSlot(3, "5,3"), 1);
  EXPECT_EQ(DailyMissionBallColorMap::ResolveBallSlot(3, ""), -1);
  EXPECT_EQ(DailyMissionBallColorMap::ResolveBallSlot(3, "12"), -1);
  EXPECT_EQ(DailyMissionBallColorMap::ResolveBallSlot(10, "3"), -1);

  using Items = std::vector<DailyMissionRewardItem>;
  const auto parse = DailyMissionDataManager::ParseMissionRewardItems;
  EXPECT_EQ(parse("1001,50;1011,2"), (Items{{1001, 50}, {1011, 2}}));
  // Without a comma the digits are split after the fourth: 100150 becomes item 1001 with a count
  // of 50. A bare 1011 leaves no digits for the count and is refused.
  EXPECT_EQ(parse(" 100150 ; "), (Items{{1001, 50}}));
  // Each part fails for its own reason: a zero count, no number, three fields, and no count at
  // all.
  EXPECT_EQ(parse("1001,0;abc;1001,5,7;1011"), Items{});
  EXPECT_EQ(parse(""), Items{});

  const auto countdown = DailyMissionDataManager::FormatRefreshRemainText;
  // The two largest units are shown and the rest is cut off: 3725 seconds are 1 hour, 2 minutes
  // and 5 seconds. Zero and negative times both read 0S.
  EXPECT_EQ(countdown(3725), "1H2M");
  EXPECT_EQ(countdown(65), "1M5S");
  EXPECT_EQ(countdown(7), "7S");
  EXPECT_EQ(countdown(0), "0S");
  EXPECT_EQ(countdown(-5), "0S");

  EXPECT_EQ(DailyMissionItemViewModel::GetIconSpriteName(3, 7), "Missions_Icon3_07");
  EXPECT_EQ(DailyMissionItemViewModel::GetIconSpriteName(0, 7), "");
}

TEST_F(MissionRules, TheNormalPickerReachesEightMissionsAndEightyOnePointsRepeatingOnlyWhenItMust) {
  // Five rows of ten: all five, then four repeats.
  std::vector<PoolRow> five;
  for (int i = 1; i <= 5; ++i) five.push_back({.id = i, .group = i});
  Rows picks = MissionPool::GetRefreshMissionData(UsePool(five));
  // Five rows give only 50 points, so rows are repeated. Eight missions would make exactly 80, and
  // the total has to be higher, hence nine with 90.
  EXPECT_EQ(picks.size(), 9u);
  EXPECT_EQ(Points(picks), 90);

  // Eight of exactly ten points make 80, which is not enough.
  std::vector<PoolRow> tens;
  // Eight of the twelve rows are daily ones, which meets the number of missions but stops at 80
  // points. A ninth must come from the others.
  for (int i = 1; i <= 12; ++i) tens.push_back({.id = i, .group = i, .points = 10, .everyday = i <= 8});
  picks = MissionPool::GetRefreshMissionData(UsePool(tens));
  EXPECT_EQ(picks.size(), 9u);
  // Comparing row pointers shows that nothing was repeated while unused rows were still left.
  EXPECT_EQ(std::set<const MissionPool::Row*>(picks.begin(), picks.end()).size(), 9u);

  // Ten groups with daily missions: all ten, nothing more.
  std::vector<PoolRow> daily;
  for (int i = 1; i <= 10; ++i) {
    daily.push_back({.id = i, .group = i, .points = 12, .everyday = true});
    daily.push_back({.id = 100 + i, .group = i, .points = 12});
  }
  picks = MissionPool::GetRefreshMissionData(UsePool(daily));
  // Eight is a minimum and not a limit: every group with a daily mission contributes it, even
  // though the points are already enough.
  ASSERT_EQ(picks.size(), 10u);
  for (const MissionPool::Row* row : picks) EXPECT_TRUE(row->Everyday);

  // Nothing eligible: locked, on another platform, or an element without a row.
  picks = MissionPool::GetRefreshMissionData(
      UsePool({{.id = 1, .os = 1}, {.id = 2, .condition = "bomb"}, {.id = 3, .condition = "no_such"}}));
  // With nothing to repeat the picker must give up instead of looping in search of more points; it
  // returns an empty set and logs once.
  EXPECT_TRUE(picks.empty());
  EXPECT_EQ(Logged("随机任务：无可用解锁任务。"), 1);
}

TEST_F(MissionRules, ConditionsOpenWithTheLevelOrTheirFeature) {
  const auto unlocked = [](std::string condition) {
    // Only the condition is filled in, since the check under test depends on that text, the player
    // level and the hooks.
    const cfg::Activity::MissionData row{.Condition = std::move(condition)};
    return MissionPool::IsMissionUnlocked(&row);
  };
  SetLevel(17);
  EXPECT_FALSE(unlocked("SpinWheel"));
  EXPECT_TRUE(unlocked("combine"));
  EXPECT_FALSE(unlocked("lock"));
  SetLevel(18);
  // The same feature was written with capitals above, so the comparison ignores case. An empty
  // condition is open to everyone.
  EXPECT_TRUE(unlocked("spinwheel"));
  EXPECT_TRUE(unlocked(""));
  // Without an answer about the Light, its missions stay shut.
  EXPECT_FALSE(unlocked("autohint"));
  MissionHooks::Current().is_light_booster_unlocked = [] { return true; };
  EXPECT_TRUE(unlocked("AutoHint"));
}

TEST_F(MissionRules, TheCharacterPickerStartsWithItsCharacterAndLeavesLinkedRowsOut) {
  // Only row 1 can lead the set: it has a character and is not linked, while row 3 has a character
  // but is linked.
  std::vector<PoolRow> rows = {
      {.id = 1, .group = 1, .role = 4}, {.id = 2, .group = 1}, {.id = 3, .group = 2, .role = 6, .linked = 1}};
  for (int i = 0; i < 10; ++i) rows.push_back({.id = 10 + i, .group = 3 + i % 4});
  rows.push_back({.id = 30, .group = 9, .linked = 1});
  const auto& pool = UsePool(rows);
  // Nineteen seeds, because one lucky draw would prove little about who comes first or which rows
  // are left out.
  for (int seed = 1; seed < 20; ++seed) {
    Random::Global() = Random(static_cast<uint64_t>(seed));
    const Rows picks = MissionPool::GetRefreshMissionDataTest(pool);
    ASSERT_EQ(picks.size(), 8u);
    EXPECT_EQ(picks[0]->Id, 1);
    std::set<int> ids;
    for (const MissionPool::Row* row : picks) {
      ids.insert(row->Id);
      EXPECT_NE(row->Linked, 1);
    }
    EXPECT_EQ(ids.size(), 8u);
  }
  // The only row with a character is linked, so no character can be chosen and the set stays
  // empty.
  EXPECT_TRUE(MissionPool::GetRefreshMissionDataTest(UsePool({{.id = 3, .role = 6, .linked = 1}})).empty());
}

TEST_F(MissionRules, EachJudgeCountsOnlyTheReportsOfItsKind) {
  // Has a colour and a key at once, so the same cat can satisfy the colour check and the key
  // check, while the plain one fails the colour check.
  const CatModel red_key(1, {0, 0}, MvpCatConfig{.color = ElementColor::Red_01, .hasKey = true});
  const CatModel plain(2, {0, 0}, MvpCatConfig{.color = ElementColor::Blue_08});
  // The square and the bar both cover four cells. A check that accepts one and refuses the other
  // must therefore look at the shape and not at the size.
  const PieceModel square(MvpPieceConfig{.id = 1,
                                         .color = ElementColor::Blue_08,
                                         .catsRequired = 1,
                                         .footprint = {{0, 0}, {1, 0}, {0, 1}, {1, 1}}});
  const PieceModel bar(MvpPieceConfig{.id = 2,
                                      .color = ElementColor::Red_01,
                                      .catsRequired = 1,
                                      .footprint = {{0, 0}, {1, 0}, {2, 0}, {3, 0}}});
  // Both a magnet and a claw were used, which is what makes the check for a win without boosters
  // fail below.
  CompleteLevelConfig won{.Difficulty = 1, .HasRopes = true, .UseMagCount = 1, .UseClawCount = 1};
  const MissionCheckers judges = MakeMissionCheckers();
  struct Case {
    MissionType type;
    int check_type;
    int check_params;
    std::vector<MissionArg> args;
    bool counts;
  };
  using enum MissionType;
  // Most accepted cases stand next to a near miss, such as a size of 5 for a bar of four cells or
  // a batch of 4 where 5 is wanted. Reports with missing arguments or arguments of the wrong kind
  // must be answered with false rather than be read as something else.
  const Case cases[] = {
      {MainLevelComplete, 1, 0, {&won}, true},
      {MainLevelComplete, 1, 0, {}, false},
      {MainLevelComplete, 2, 0, {&won}, false},  // Boosters were used.
      {MainLevelComplete, 3, 2, {&won}, true},
      {MainLevelComplete, 5, 2, {&won}, false},
      {MainLevelComplete, 17, 99, {&won}, true},
      {MainLevelComplete, 11, 0, {&won}, false},
      {CleanBlock, 1, 0, {&square}, true},
      {CleanBlock, 1, 0, {&bar}, false},
      {CleanBlock, 2, 4, {&bar}, true},
      {CleanBlock, 2, 5, {&bar}, false},
      {CleanBlock, 4, 1, {&bar}, true},
      {CleanBlock, 3, 9, {&bar}, false},
      {CleanBlock, 1, 0, {&red_key}, false},
      {CleanCat, 1, 1, {&red_key}, true},
      {CleanCat, 1, 1, {&plain}, false},
      {CleanCat, 2, 1, {&red_key}, true},
      {CleanCat, 3, 5, {5}, true},
      {CleanCat, 3, 5, {4}, false},
      {CleanCat, 3, 5, {&red_key}, false},
      {CleanCat, 4, 0, {&plain}, true},
      {CleanCat, 4, 0, {7}, false},
      {UnlockObstacles, 1, 0, {&bar, &red_key}, false},  // The piece has no lock.
      {UnlockObstacles, 3, 0, {&bar}, false},
      {UnlockObstacles, 2, 0, {}, false},
      {UseItem, 1, 2, {PurlwickToolKind::Claw}, true},
      {UseItem, 1, 2, {PurlwickToolKind::Magnet, 6, 0}, false},
      {UseItem, 2, 6, {PurlwickToolKind::Magnet, 6, 0}, true},
      {UseItem, 2, 6, {PurlwickToolKind::Magnet, 1, 1}, false},
      {UseItem, 3, 4, {PurlwickToolKind::Shrinker, 4}, true},
      {UseItem, 2, 1, {1, 6}, false},  // A number is not a booster.
      {WatchRewardAd, 0, 0, {}, true},
      {PlayJourney, 0, 0, {}, true},
  };
  for (const Case& c : cases) {
    const MissionSaveData mission{
        .id = 7, .type = static_cast<int>(c.type), .checkParams = c.check_params, .checkType = c.check_type};
    // Looks the judge up with at, so a type without a judge fails the test instead of passing as a
    // refusal.
    EXPECT_EQ(judges.at(c.type)->CheckMission(mission, c.args), c.counts)
        << MissionTypeName(c.type) << " " << c.check_type << "/" << c.check_params;
  }
  // An unknown check type is refused and also logged with the mission id, which helps to find the
  // row in the table.
  EXPECT_EQ(Logged("未定义的任务类型 触发类型 LevelCompleteChecker 检测类型11 ID 7"), 1);
}

// The game as the rules see it, which writes down every change they make to it.
class RecordingServices final : public DailyMissionServices {
 public:
  // Keeps a reference only, so the tables must outlive this object.
  explicit RecordingServices(const cfg::Tables& tables) : tables_(tables) {}
  const cfg::Tables* Tables() const override { return &tables_; }
  int PlayerLevel() const override { return 20; }
  bool IsFeatureEnabled() const override { return true; }
  bool IsTestFeatureEnabled() const override { return false; }
  int OpenLevel() const override { return 0; }
  // Lies before the refresh stamp of 2000, so no new day falls due in the middle of an operation.
  int64_t Now() const override { return 1000; }
  int64_t NextRefreshStamp() const override { return 2000; }
  void Save() const override { log.push_back("save"); }
  void Send(int message) const override { log.push_back(Format("send {0}", message)); }
  void Send(int message, int payload) const override {
    log.push_back(Format("send {0} {1}", message, payload));
  }
  bool CanGrant() const override { return true; }
  // Coins are the only known item here; a chest that pays anything else could not be claimed
  // through these services.
  bool KnowsProp(int prop_id) const override { return prop_id == ResourceIdConfig::Coin; }
  void Grant(int prop_id, int count) const override {
    log.push_back(Format("grant {0}x{1}", prop_id, count));
  }
  void ReportMissionComplete(int mission_id, int daily_count, int max_unlock) const override {
    log.push_back(Format("complete {0} {1} {2}", mission_id, daily_count, max_unlock));
  }
  void ReportChestClaim(int daily_count) const override { log.push_back(Format("chest {0}", daily_count)); }

  // Mutable because the service methods are const, yet each of them has to add its entry.
  mutable std::vector<std::string> log;

 private:
  const cfg::Tables& tables_;
};

// Listeners run inside the operation, so the order of its changes is what they see: the bar's message before
// the mission's, the coins between, and the save before analytics hears of it.
TEST_F(MissionRules, ConfirmingAndClaimingChangeTheGameOnlyThroughTheirServicesInOrder) {
  using Messages = MessageIdConfig;
  const auto sent = [](int message, int payload) { return Format("send {0} {1}", message, payload); };
  SetTables({{"activity_tbmissiondata", Pool({{.id = 1, .points = 10}})},
             {"activity_tbmissionrewards", test::Chests({{1, "1001,50", 80, 100}})}});
  const RecordingServices game(ConfigLoadManager::Instance().m_Tables());
  // A plain local record is enough: the operations take the record and the services as arguments
  // and need no manager.
  DailyMissionSaveData record;
  record.rewardProgress = 75;
  record.dataList.push_back({.id = 1, .type = 3, .missionProgress = 10, .targetMissionProgress = 10});

  DailyMissionConfirmResult result;
  ASSERT_TRUE(daily_missions::TryConfirmMission(record, game, 1, result, true));
  EXPECT_EQ(result, (DailyMissionConfirmResult{1, 10, 75, 80, 5}));
  // The bar message carries 80, the value after capping, and the 5 surplus points follow as coins.
  // Both messages precede the save, so a listener has to read the record and not the stored copy.
  EXPECT_THAT(game.log, testing::ElementsAre(sent(Messages::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, 80),
                                             "grant 1001x5", sent(Messages::ON_DAILY_MISSION_UPDATE, 1),
                                             "save", "complete 1 1 1"));

  // Starts a new list, so that the next comparison sees only the calls made by the claim.
  game.log.clear();
  std::vector<DailyMissionRewardItem> granted;
  // The bar stands at 80, exactly the threshold of the chest, and that is enough. Here the message
  // comes last, after the save, and carries the index 0 and not the chest id 1.
  ASSERT_TRUE(daily_missions::TryClaimProgressReward(record, game, 0, granted));
  EXPECT_THAT(game.log, testing::ElementsAre("grant 1001x50", "save", "chest 1",
                                             sent(Messages::ON_DAILY_MISSION_REWARD_UPDATE, 0)));
  EXPECT_EQ(record.rewardProgress, 80) << "a claim spends no points";
}
}  // namespace
}  // namespace purlwick
