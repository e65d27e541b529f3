// The pure rules: table positions, the saved form and the star arithmetic.
#include <gtest/gtest.h>

#include <numeric>

#include "features/journey/model/journey_config_policy.h"
#include "features/journey/model/journey_records.h"

namespace purlwick {
namespace {

using Policy = JourneyConfigPolicy;

// Checks stateless lookups and arithmetic by calling them directly, without launching the game.
// The policy half turns ids and counters into zero-based rows, where -1 mostly stands for no row,
// and repairs saved lists in place through references. The record half passes saved data through
// Json in both directions, then checks which items and snapshots count as valid and how stars are
// compared. Both bounds passed to Ids are included, so Ids(1, 100) puts id n at row n - 1, which
// is what the expected rows below rely on.
std::vector<int> Ids(int first, int last) {
  std::vector<int> ids(last - first + 1);
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

TEST(JourneyPolicy, LevelIdsPastTheTableLoopOverItsTailFromTheLoopStart) {
  const std::vector<int> ids = Ids(1, 100);
  // Id 51 is at row 50, so the tail has 50 rows, 50 to 99. Level 150 is 49 steps past 101 and ends
  // on row 99; level 151 wraps back to row 50. For level 1000, 899 % 50 is 49, which gives row 99
  // again. Zero and negative levels have no row.
  for (const auto& [level, row] : std::vector<std::pair<int, int>>{{1, 0},
                                                                   {100, 99},
                                                                   {101, 50},
                                                                   {150, 99},
                                                                   {151, 50},
                                                                   {1000, 50 + (1000 - 101) % 50},
                                                                   {0, -1},
                                                                   {-3, -1}}) {
    EXPECT_EQ(Policy::ResolveLevelIndex(ids, level, 51), row) << level;
  }
  EXPECT_EQ(Policy::ResolveLevelIndex(Ids(1, 50), 101, 51), -1) << "no row has the loop start";
  EXPECT_EQ(Policy::ResolveLevelIndex({}, 1, 51), -1);
  // Rows in any order, ids missing in the middle: an exact id wins, a gap below the largest has no row.
  EXPECT_EQ(Policy::ResolveLevelIndex({3, 1, 51, 52}, 1, 51), 1);
  EXPECT_EQ(Policy::ResolveLevelIndex({3, 1, 51, 52}, 2, 51), -1);
  // The largest id is 52, so looping begins at 53. The tail runs from the row of id 51 to the end
  // of the list, rows 2 and 3, and the levels 53, 54 and 55 alternate between them.
  EXPECT_EQ(Policy::ResolveLevelIndex({3, 1, 51, 52}, 53, 51), 2);
  EXPECT_EQ(Policy::ResolveLevelIndex({3, 1, 51, 52}, 54, 51), 3);
  EXPECT_EQ(Policy::ResolveLevelIndex({3, 1, 51, 52}, 55, 51), 2);
  // With the loop start listed twice, the last such row starts the loop.
  EXPECT_EQ(Policy::ResolveLevelIndex({51, 2, 51, 4}, 52, 51), 2);
}

TEST(JourneyPolicy, ChestsLoopFromTheirLoopRowAndStopWithoutOne) {
  // Each case is the number of chests opened, the row count, the loop row and the expected row. A
  // number below the count is its own row; past it, 14 gives 5 + (14 - 10) % 5 = 9. With 5 rows a
  // loop row of 5 is out of range, so 6 finds nothing while 4 still finds its row.
  for (const auto& [times, count, start, row] : std::vector<std::array<int, 4>>{{7, 10, 5, 7},
                                                                                {10, 10, 5, 5},
                                                                                {14, 10, 5, 9},
                                                                                {15, 10, 5, 5},
                                                                                {6, 5, 5, -1},
                                                                                {-1, 10, 5, -1},
                                                                                {0, 0, 5, -1},
                                                                                {4, 5, 5, 4}}) {
    EXPECT_EQ(Policy::ResolveRewardIndex(times, count, start), row) << times << " " << count;
  }
}

TEST(JourneyPolicy, PapersGoInSequenceAndThenByTheFallback) {
  EXPECT_EQ(Policy::ResolvePaperIndex(2, 5, 4), 2);
  // Once the sequence is used up the fallback row is given again, provided that it exists: 4 is
  // the last of five rows, 5 is outside them.
  EXPECT_EQ(Policy::ResolvePaperIndex(5, 5, 4), 4);
  EXPECT_EQ(Policy::ResolvePaperIndex(5, 5, 5), -1);
  EXPECT_EQ(Policy::ResolvePaperIndex(-1, 5, 4), -1);

  // The position is passed by reference and moves only when a row was taken. At the end the result
  // equals the count, not -1, so a caller has to compare it with the count. A negative position is
  // treated as 0 before it is used and advanced.
  int position = 2;
  EXPECT_EQ(Policy::TakeNextPaperIndex(position, 3), 2);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(Policy::TakeNextPaperIndex(position, 3), 3) << "used up: no row";
  EXPECT_EQ(position, 3);
  position = -4;
  EXPECT_EQ(Policy::TakeNextPaperIndex(position, 3), 0);
  EXPECT_EQ(position, 1);

  // The larger of the two positions wins, limited to the paper count: 7 becomes 5. Two negative
  // positions give 0.
  EXPECT_EQ(Policy::MergePaperIndex(4, 7, 5), 5);
  EXPECT_EQ(Policy::MergePaperIndex(4, 2, 10), 4);
  EXPECT_EQ(Policy::MergePaperIndex(-1, -2, 10), 0);
}

TEST(JourneyPolicy, PrependedDefaultsAreRemovedOnlyInWholeBlocksOfZeros) {
  // The block size is 4, so one block of zeros goes from the cursors, and with it one leading zero
  // from each progress list.
  std::vector<int> cursors{0, 0, 0, 0, 5, 2, 0, 1};
  std::vector<uint8_t> stars{0, 3, 2}, counts{0, 4, 1};
  EXPECT_TRUE(Policy::RepairJourneyNewPrependedDefaults(cursors, 4, stars, counts));
  EXPECT_EQ(cursors, (std::vector<int>{5, 2, 0, 1}));
  EXPECT_EQ(stars, (std::vector<uint8_t>{3, 2}));
  EXPECT_EQ(counts, (std::vector<uint8_t>{4, 1}));

  // The first block holds a 1, so it is real data. Nothing is changed then, not even the leading
  // zero of the stars.
  cursors = {0, 0, 0, 1, 5, 2, 0, 1};
  stars = {0, 3, 2};
  EXPECT_FALSE(Policy::RepairJourneyNewPrependedDefaults(cursors, 4, stars, counts));
  EXPECT_EQ(cursors.size(), 8u);
  EXPECT_EQ(stars.size(), 3u);

  // A progress list that does not start with zeros keeps its entries; the cursors are still repaired.
  cursors = {0, 0, 0, 0, 0, 0, 0, 0, 5, 2, 0, 1};
  stars = {3, 2};
  // Two blocks go from the cursors, so two leading zeros go from the counts. The two progress
  // lists are judged separately, which is why the stars can stay whole.
  counts = {0, 0, 7};
  EXPECT_TRUE(Policy::RepairJourneyNewPrependedDefaults(cursors, 4, stars, counts));
  EXPECT_EQ(cursors, (std::vector<int>{5, 2, 0, 1}));
  EXPECT_EQ(stars, (std::vector<uint8_t>{3, 2}));
  EXPECT_EQ(counts, (std::vector<uint8_t>{7}));

  cursors = {0, 0, 5, 2, 0, 1};  // Not a whole block.
  EXPECT_FALSE(Policy::RepairJourneyNewPrependedDefaults(cursors, 4, stars, counts));
  // A list shorter than the number of zeros asked for does not match, while asking for none
  // matches any list.
  EXPECT_FALSE(Policy::HasLeadingZeros(std::vector<int>{0}, 2));
  EXPECT_TRUE(Policy::HasLeadingZeros(std::vector<int>{4}, 0));
}

TEST(JourneyRecords, SavedTextsReadBackWithTheirDefaultsAndExactLists) {
  // Fields absent from the text take their defaults, and the trailing 0 in the stars is an entry
  // like the others, not padding to trim.
  const auto themed = FromJson<JourneyNewData>(Json::Parse(R"({"LevelStars":[3,2,0],"PeriodId":4})"));
  EXPECT_EQ(themed.MaxLevel, 20);
  EXPECT_EQ(themed.LevelId, 1);
  EXPECT_FALSE(themed.PendingPeriodResult);
  EXPECT_EQ(themed.LevelStars, (std::vector<uint8_t>{3, 2, 0}));

  JourneyData classic;
  classic.State = JourneySate::Unlock;
  classic.CurrentRewardSnapshot = JourneyRewardSnapshot{
      .ConfigId = 3, .Star = 6, .Items = {{.Type = JourneyRewardType::Paper, .PropId = 1402, .Count = 1}}};
  const Json saved = ToJson(classic);
  // The state is saved as a number, so renumbering the enum would change the meaning of existing
  // saves.
  EXPECT_EQ(saved["State"].AsInt64(), 1);
  EXPECT_TRUE(ToJson(JourneyData{})["CurrentRewardSnapshot"].IsNull());
  const auto back = FromJson<JourneyData>(saved);
  EXPECT_EQ(back.CurrentRewardSnapshot->Items, classic.CurrentRewardSnapshot->Items);
  EXPECT_EQ(back.CurrentRewardSnapshot->Items[0].PaperIndex, -1);
}

TEST(JourneyRecords, ItemsSnapshotsAndStarsFollowTheirRules) {
  // A paper needs no prop id to be valid, whereas a prop needs both an id and a count above zero.
  EXPECT_TRUE((JourneyRewardItem{.Type = JourneyRewardType::Paper, .PropId = 0, .Count = 1}.IsValid()));
  EXPECT_FALSE((JourneyRewardItem{.Type = JourneyRewardType::Prop, .PropId = 0, .Count = 5}.IsValid()));
  EXPECT_FALSE((JourneyRewardItem{.Type = JourneyRewardType::Prop, .PropId = 1001, .Count = 0}.IsValid()));
  const JourneyRewardItem coin{.PropId = 1001, .Count = 50};
  EXPECT_FALSE((JourneyRewardSnapshot{.ConfigId = 1, .Star = 0, .Items = {coin}}.IsValid()));
  EXPECT_TRUE((JourneyRewardSnapshot{.ConfigId = 1, .Star = 3, .Items = {coin}}.IsValid()));
  // Five entries, the second of them empty: four are usable and the limit of three cuts the last.
  const JourneyRewardSnapshot four{.ConfigId = 1, .Star = 3, .Items = {coin, {}, coin, coin, coin}};
  EXPECT_EQ(four.UsableItems().size(), 3u) << "at most three items a chest, broken ones left out";

  // The old best comes first, the new result second. A worse replay adds nothing, and a negative
  // old value counts as 0, so -2 to 2 adds 2 and not 4.
  EXPECT_EQ(JourneyRewardProgress::GetAddedStars(3, 1), 0);
  EXPECT_EQ(JourneyRewardProgress::GetAddedStars(-2, 2), 2);
  EXPECT_EQ(JourneyRewardProgress::GetBestStars(2, 1), 2);
  EXPECT_EQ(JourneyRewardProgress::GetBestStars(-1, -5), 0);
}

}  // namespace
}  // namespace purlwick
