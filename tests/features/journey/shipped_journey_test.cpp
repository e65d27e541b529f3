// The shipped journey tables: every row playable under its clock, chests that loop, papers told in every
// language, and a month of play on them.
#include <filesystem>

#include "base/strings.h"
#include "features/journey/journey_fixture.h"
#include "features/journey/model/journey_records.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

// Holds the real content to the limits that the game's rules assume, then plays a hundred classic
// levels on it. Table rows come from the loaded configuration, while boards, routes and texts are
// read straight from the source tree, so a row that names an absent file fails here. Tables()
// dereferences what TablesOrNull() returns, which is why each test calls Launch() before using it.
// The last test runs start, complete and complete-end for each level in that order and judges the
// totals afterwards.
class ShippedJourney : public JourneyTest {
 protected:
  const cfg::Tables& Tables() { return *ConfigLoadManager::TablesOrNull(); }
};

// Seconds that the shipped route takes a quick finger: a second a drag, 0.3 s a step.
double RouteSeconds(int file) {
  const std::string route =
      ReadFile(test::SourceRoot() / "content/levels" / (std::to_string(file) + ".route")).value();
  int drags = 0, steps = 0;
  std::string last;
  for (const std::string& line : Split(route, '\n')) {
    if (line.empty()) continue;
    // The part before the last space identifies the piece. Neighbouring lines with the same piece
    // form one drag, so the pieces A, A, B, A make 3 drags and 4 steps, 3 + 1.2 = 4.2 seconds. A
    // line without a space is taken whole.
    const std::string piece = line.substr(0, line.rfind(' '));
    drags += piece != last;
    last = piece;
    ++steps;
  }
  return drags + 0.3 * steps;
}

TEST_F(ShippedJourney, EveryLevelRowIsATimedBoardThatAQuickPlayerFinishesForThreeStars) {
  Launch();
  const auto check = [&](const cfg::Activity::TbJourneyLevel& table, std::string_view name) {
    const auto& rows = table.DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
      const cfg::Activity::JourneyLevel& row = rows[i];
      SCOPED_TRACE(Format("{0} row {1}", name, i));
      // Ids run from 1 without gaps, so a row's index is its id minus 1.
      EXPECT_EQ(row.LevelId, static_cast<int>(i) + 1);
      const std::optional<std::string> board =
          ReadFile(test::SourceRoot() / "content/levels" / (std::to_string(row.JsonId) + ".json"));
      // A fatal failure inside the lambda leaves only the lambda: the rest of this table is
      // skipped, but the other tables are still checked.
      ASSERT_TRUE(board);
      EXPECT_FALSE(Contains(*board, "angrySeconds")) << "no bomb's clock on top of the level's";
      EXPECT_GE(row.Time, 30);
      // The route may use half the clock at most; a 30 second level allows 15 seconds of dragging.
      EXPECT_LE(RouteSeconds(row.JsonId), row.Time * 0.5) << row.JsonId;
    }
  };
  check(Tables().TbJourneyLevel, "classic");
  EXPECT_GE(Tables().TbJourneyLevel.DataList().size(), 51u);
  // The loop needs a row with exactly this id; without one, levels past the end of the table would
  // resolve to no row.
  EXPECT_TRUE(Tables().TbJourneyLevel.GetOrDefault(JourneyConst::kClassicLevelLoopStartId));
  for (const auto& [table, name] : std::vector<std::pair<const cfg::Activity::TbJourneyLevel*, const char*>>{
           {&Tables().TbjourneySeasonLevelWanju, "wanju"},
           {&Tables().TbjourneySeasonLevelDesert, "desert"},
           {&Tables().TbjourneySeasonLevelGarden, "garden"},
           {&Tables().TbjourneySeasonLevelBeach, "beach"}}) {
    check(*table, name);
    EXPECT_EQ(table->DataList().size(), 30u) << name;
  }
}

TEST_F(ShippedJourney, ChestsHoldAtMostThreeItemsAndTheClassicOnesLoop) {
  Launch();
  EXPECT_GE(Tables().TbJourneyReward.DataList().size(), 6u);
  for (const auto* table : {&Tables().TbJourneyReward, &Tables().TbjourneySeasonRewardWanju,
                            &Tables().TbjourneySeasonRewardDesert, &Tables().TbjourneySeasonRewardGarden,
                            &Tables().TbjourneySeasonRewardBeach}) {
    int total = 0;
    for (const cfg::Activity::JourneyReward& row : table->DataList()) {
      EXPECT_GT(row.Star, 0) << row.Id;
      EXPECT_LE(row.Reward.size(), 3u) << row.Id;
      total += row.Star;
    }
    // The tables are told apart by address. The sum of 90 is 30 levels at three stars, so the last
    // themed chest takes a perfect cycle. The classic table has no such sum to meet.
    if (table != &Tables().TbJourneyReward) {
      EXPECT_EQ(total, 90) << "every chest of a theme can be earned in a cycle of 30 levels";
    }
  }
}

TEST_F(ShippedJourney, EveryPaperIsToldInEveryLanguage) {
  Launch();
  // An empty table would let the loops below pass without checking a single text.
  ASSERT_FALSE(Tables().TbJourneyPaper.DataList().empty());
  for (const auto& folder : fs::directory_iterator(test::SourceRoot() / "content/text")) {
    if (!folder.is_directory()) continue;
    const Json terms = Json::Parse(ReadFile(folder.path() / "journey.json").value());
    for (const cfg::Activity::JourneyPaper& paper : Tables().TbJourneyPaper.DataList()) {
      const Json* text = terms.Find(paper.Content);
      ASSERT_TRUE(text) << folder.path().filename() << " " << paper.Content;
      // The size is in bytes, so a script with three bytes a character passes from 21 characters
      // on.
      EXPECT_GT(text->AsString().size(), 60u) << "a little story, not a label";
    }
  }
}

TEST_F(ShippedJourney, AMonthOfClassicPlayOpensChestsAndHandsOutEveryPaper) {
  Launch();
  const int coins = Coins();
  // About three journey levels a day, mostly two stars.
  for (int level = 1; level <= 100; ++level) {
    ASSERT_TRUE(Classic().OnGameStart(level));
    ASSERT_GT(Classic().GetLevelTotalTime(), 0);
    // Every fourth level gives three stars: 25 * 3 + 75 * 2 = 225 stars in all. The bounds of 12
    // and 25 chests below therefore mean roughly 9 to 19 stars a chest.
    Classic().OnGameComplete(level % 4 == 0 ? 3 : 2);
    Classic().OnGameCompleteEnd();
  }
  EXPECT_EQ(Classic().LevelId(), 101) << "past the table, the loop goes on";
  const int chests = Classic().Record().RewardTimes;
  EXPECT_GE(chests, 12);
  EXPECT_LE(chests, 25);
  EXPECT_GE(Coins() - coins, 200);
  // The index is the position of the next paper to hand out, so when it equals the table size the
  // whole sequence has been given.
  EXPECT_EQ(Classic().Record().PaperIndex, static_cast<int>(Tables().TbJourneyPaper.DataList().size()));
  int paper = -1;
  while (Classic().TryGetNextPendingPaper(paper)) {
    EXPECT_FALSE(Classic().GetPaperContentKey(paper).empty());
    // Marking a paper takes it off the waiting list, which is what ends the loop. The fatal check
    // keeps a refused mark from repeating forever.
    ASSERT_TRUE(Classic().MarkPaperAsShown(paper));
  }
}

}  // namespace
}  // namespace purlwick
