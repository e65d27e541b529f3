/*
 * Checks the text form of a saved board and, above all, that saving loses nothing which matters to
 * play. The first tests fix the written format, the gaps a reader must forgive and the damage it
 * must refuse. The last plays random steps on two players, one of them rebuilt from a snapshot
 * before every step, and demands equal results throughout.
 */
#include <gmock/gmock.h>

#include "base/debug_utility.h"
#include "base/random.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/snapshot_json.h"
#include "sample_level.h"

namespace purlwick::test {
namespace {

using testing::HasSubstr;

TEST(Snapshot, IsWrittenInTheSavedFormat) {
  MvpLevelConfig level;
  level.cats.push_back({.position = {-1, 2}});
  // 12.1f has no exact binary form, so the writer must print it as 12.1 and not with the digits of
  // its widened value.
  level.cats.push_back({.angryRemainingSeconds = 12.1f, .position = {3, 4}});
  const std::string text = WriteSnapshotJson(level);
  EXPECT_THAT(text,
              testing::StartsWith(R"({"duration":0,"width":0,"height":0,"difficulty":0,"levelHardTag":0,)"));
  // The magnitude is the length of the vector: the root of 1 + 4 is 2.236068, and that of 9 + 16
  // is written 5.0.
  EXPECT_THAT(text, HasSubstr(R"("cats":[{"id":0,"angrySeconds":0,"angryRemainingSeconds":-1.0,"color":0,)"
                              R"("position":{"x":-1,"y":2,"magnitude":2.236068},"hasStar":false,)"));
  EXPECT_THAT(text, HasSubstr(R"(:12.1,"color":0,"position":{"x":3,"y":4,"magnitude":5.0})"));
  EXPECT_EQ(ReadSnapshotJson(text), level);
}

TEST(Snapshot, ForgivesAbsentUnknownAndNullMembers) {
  // Null lists become empty, an absent x becomes 0, and a group whose members are null becomes a
  // default group.
  const MvpLevelConfig level = ReadSnapshotJson(R"({"later":1,"pieces":null,"cats":[{"position":{"y":2}}],
                                                    "combinedGroups":[{"sourceToken":null,"pieceIds":null}]})");
  EXPECT_EQ(level, (MvpLevelConfig{.combinedGroups = {{}}, .cats = {{.position = {0, 2}}}}));
}

TEST(Snapshot, ADamagedOrAbsurdOneIsNoBoard) {
  for (const char* text :
       {"", "null", "[]", R"({"width":1.5})", R"({"cats":[null]})", R"({"width":100000})",
        R"({"pieces":[{"position":{"x":2147483647}}]})", R"({"barricades":[{"count":2000000000}]})",
        R"({"cats":[{"angryRemainingSeconds":1e300}]})"}) {
    // The cases range from empty text and wrong kinds to sizes out of all proportion. A value such
    // as 1e300 is well-formed JSON but does not fit a float.
    EXPECT_FALSE(TryReadSnapshotJson(text)) << text;
  }
}

// Needs at least one piece on the board. Steps may be illegal, such as a claw number that matches
// nothing, since both players must agree on refusals too. Tools are rare, so that most steps are
// moves.
RouteStep RandomStep(Random& random, const MvpLevelRuntime& runtime) {
  const PieceModel& piece = *random.Pick(runtime.Pieces());
  switch (random.Range(0, 40)) {
    case 0: return RouteStep::Magnet(piece.Id());
    case 1: return RouteStep::Claw(random.Range(1, 6));
    case 2: return RouteStep::Shrink(piece.Id(), piece.Position());
    default: return RouteStep::Move(piece.Id(), random.Pick(kMoveOffsets));
  }
}

TEST(Snapshot, AGameSavedAndReloadedAfterEveryStepPlaysLikeAnUnbrokenOne) {
  DebugUtility::OpenLog = false;
  int wins = 0;
  for (int seed = 1; seed <= 6; ++seed) {
    Random random(seed);
    HeadlessPlayer unbroken(MvpLevelLoader::Load(SampleLevelText()));
    MvpLevelConfig saved = unbroken.Runtime().BuildSnapshotConfig();
    for (int i = 0; i < 600 && !unbroken.Won(); ++i) {
      const RouteStep step = RandomStep(random, unbroken.Runtime());
      // Every twentieth step passes through JSON text, beginning with the first; the others
      // restore from the config directly.
      HeadlessPlayer reloaded(i % 20 == 0 ? ReadSnapshotJson(WriteSnapshotJson(saved)) : saved);
      ASSERT_EQ(reloaded.Play(step), unbroken.Play(step));
      // Taken from the reloaded player, not the unbroken one, so a small loss in one save would
      // carry on into the following steps.
      saved = reloaded.Runtime().BuildSnapshotConfig();
      ASSERT_EQ(saved, unbroken.Runtime().BuildSnapshotConfig()) << "seed " << seed << ", step " << i;
    }
    wins += unbroken.Won();
  }
  EXPECT_GT(wins, 0);  // Or the walks never reached the later elements.
}

}  // namespace
}  // namespace purlwick::test
