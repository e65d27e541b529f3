// Eating, from the cat's flight to the piece's going, and what the cats carry.
#include "board_fixture.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick::test {
namespace {

using BoardMeals = BoardFixture;

// Offsets from a piece's own cell. y counts down the board, so a piece at {0, 0} also fills the
// two cells beneath it.
const std::vector<Cell> kColumn{{0, 0}, {0, 1}, {0, 2}};

TEST_F(BoardMeals, ACatDropsDownItsColumnAndFollowsThePiece) {
  MvpLevelConfig level = OpenBoard(4, 3);
  AddPiece(level, {0, 0}, kRed, 2, kColumn);
  AddCat(level, {1, 0}, kRed).collectChipType = CollectChipType::CAKE;
  Bind(level);
  std::vector<Vec2> chips;
  binder->CollectChipConsumeFlyRequested.Connect(binder, [&](CatModel&, Vec2 at) { chips.push_back(at); });

  Move(1, kRight);
  EXPECT_EQ(TextOn("Piece_1"), "1");
  EXPECT_EQ(Find("CatConsumeFx_1")->Position(), binder->GetCellWorldPosition({1, 0}));
  Wait(0.1);
  Move(1, kRight);
  const Vec2 bottom = binder->GetCellWorldPosition({2, 2});
  // The second step carries the piece on while the cat is in flight, so the goal is the column's
  // lowest cell where it stands now, {2, 2}. The 0.1 already waited is added back, which times the
  // flight from just after the first step.
  EXPECT_NEAR(0.1 + SecondsUntil([&] { return Find("CatConsumeFx_1")->Position() == bottom; }), 0.408, 0.02);
  EXPECT_LT(SecondsUntilShown("ArtsGlowFx_Consume"), kFewFrames);
  EXPECT_NEAR(SecondsUntilQuiet(), 0.64, kFewFrames);
  EXPECT_TRUE(All("Cat").empty());
  EXPECT_EQ(chips, std::vector{bottom});
  EXPECT_EQ(Heard("drop"), 1);
}

TEST_F(BoardMeals, AFinishedPieceWaitsForItsLastCatThenCollapsesAlongItsShorterSide) {
  // The second value is the axis that collapses: 0 for x, as the column is one cell wide and three
  // tall, and 1 for y, which the square takes although its sides are equal.
  const std::pair<std::vector<Cell>, int> shapes[] = {{kColumn, 0}, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1}};
  for (const auto& [shape, axis] : shapes) {
    MvpLevelConfig level = OpenBoard(4, 3);
    AddPiece(level, {1, 0}, kRed, 1, shape);
    AddCat(level, {0, 0}, kRed);
    Bind(level);
    Move(1, kLeft);
    const Ref<Node> piece = Find("Piece_1");
    const Vec2 middle = axis == 0 ? Vec2{0, -1} : Vec2{0.5f, -0.5f};
    // Where the shape's middle lies in the world before the collapse. Checking the same local
    // point halfway through shows that the piece shrinks about its middle and not about its own
    // origin.
    const Vec2 pin = piece->TransformPoint(middle);

    SecondsUntilGone("CatConsumeFx_1");
    EXPECT_EQ(piece->LocalScale(), (Vec2{1, 1}));
    Wait(0.1);
    EXPECT_LT(piece->LocalScale()[axis], 0.3f);
    EXPECT_EQ(piece->LocalScale()[1 - axis], 1);
    EXPECT_LT(Distance(piece->TransformPoint(middle), pin), 1e-4f);
    EXPECT_NEAR(0.1 + SecondsUntilQuiet(), 0.22, 0.02);
    EXPECT_FALSE(Find("Piece_1"));
  }
  EXPECT_EQ(Heard("drop_win"), 2);
}

TEST_F(BoardMeals, AnInnerLayerStaysUntilItsLastCatHasJumped) {
  MvpLevelConfig level = OpenBoard(4, 1);
  GiveInnerLayer(AddPiece(level, {0, 0}, kRed, 3), kBlue, 1);
  AddCat(level, {1, 0}, kBlue);
  Bind(level);
  Move(1, kRight);
  // The blue inner layer, due one cat, is fed before the red outer one. Its 1 stays on the label
  // during the jump, and the outer layer's 3 takes over when the clear effect appears.
  EXPECT_EQ(TextOn("Piece_1"), "1");
  EXPECT_NEAR(SecondsUntilShown("InnerLayerClearFx"), 0.64, kFewFrames);
  EXPECT_EQ(TextOn("Piece_1"), "3");
  EXPECT_NEAR(SecondsUntil([&] { return !runtime->FindPiece(1)->IsWaitingInnerLayerClearAnim(); }), 0.22,
              0.02);
}

TEST_F(BoardMeals, APieceUnderACrateIsToldThatItsInnerLayerHasGone) {
  MvpLevelConfig level = OpenBoard(3, 1);
  GiveInnerLayer(AddPiece(level, {0, 0}, kRed, 1), kBlue, 1);
  AddCrate(level, {0, 0}, 2);
  AddCat(level, {2, 0}, kBlue);
  Bind(level);
  // A covered piece has no node to play the clear on. The flag must come down all the same, or the
  // piece would wait for an animation that never runs.
  ASSERT_FALSE(Find("Piece_1"));
  ASSERT_TRUE(runtime->TryApplyClawToCat(*runtime->FindCat(1)));
  ASSERT_TRUE(runtime->FindPiece(1)->IsWaitingInnerLayerClearAnim());
  SecondsUntilQuiet();
  EXPECT_FALSE(runtime->FindPiece(1)->IsWaitingInnerLayerClearAnim());
}

TEST_F(BoardMeals, ACardBoxFeedsOneCatForEachWalk) {
  MvpLevelConfig level = OpenBoard(3, 2);
  AddPiece(level, {0, 1}, kRed, 3);
  AddCardBox(level, {1, 0}, DispenserDirection::Down, {kRed, kRed, kRed, kBlue});
  Bind(level);
  const DispenserModel& box = *runtime->Dispensers().front();
  Move(1, kRight);
  EXPECT_EQ(box.QueueCount(), 3);
  // The first red cat has left the queue at once, 4 to 3, yet the label still reads 3. The next
  // two leave half a second apart, and the blue one stays, as no piece here takes it.
  EXPECT_EQ(TextOn("Piece_1"), "3");
  for (int left : {2, 1})
    EXPECT_NEAR(SecondsUntil([&] { return box.QueueCount() == left; }), 0.5, kFewFrames);
  SecondsUntilQuiet();
  EXPECT_FALSE(Find("Piece_1"));
  EXPECT_EQ(box.QueueCount(), 1);
}

TEST_F(BoardMeals, ALockCountsItsKeysAsTheyLand) {
  MvpLevelConfig level = OpenBoard(4, 3);
  AddPiece(level, {0, 0}, kRed, 2);
  Lock(AddPiece(level, {0, 2}, kBlue, 1, {{0, 0}, {1, 0}}), kYellow, 2);
  GiveKey(AddCat(level, {1, 0}, kRed), kYellow);
  GiveKey(AddCat(level, {2, 0}, kRed), kYellow);
  Bind(level);

  Move(1, kRight);
  SecondsUntilShown("KeyLockFx_1");
  // The lock's number follows the flying key, not the meal: it still reads 2 while the effect is
  // in the air and turns to 1 as the effect goes.
  EXPECT_EQ(TextOn("Piece_2", "LockText"), "2");
  EXPECT_NEAR(SecondsUntilGone("KeyLockFx_1"), 0.36, 0.02);
  EXPECT_EQ(TextOn("Piece_2", "LockText"), "1");
  EXPECT_NEAR(PeakScale("Piece_2", 0.3), 1.05, 0.005);

  // The last cat's own node stays as the key, and leaves once its piece has gone.
  Move(1, kRight);
  SecondsUntilGone("Piece_1");
  EXPECT_EQ(TextOn("Piece_2", "LockText"), "1");
  EXPECT_NEAR(SecondsUntilGone("CatConsumeFx_2"), 0.36, 0.02);
  EXPECT_NEAR(PeakScale("Piece_2", 0.3), 1.085, 0.01);
  EXPECT_FALSE(Find("HorizontalChain"));
  EXPECT_EQ(Heard("element_lock"), 1);
}

TEST_F(BoardMeals, ACrateGivesUpItsContentsAtTheStrike) {
  MvpLevelConfig level = OpenBoard(4, 3);
  AddPiece(level, {0, 0}, kRed, 3);
  // A crate takes the next number in the pieces' own sequence, so Piece_2 below is the crate. It
  // hides the third cat until the two cats with a hand have struck off its count of 2.
  AddCrate(level, {0, 2}, 2, {{0, 0}, {1, 0}});
  AddCat(level, {1, 0}, kRed).hasHand = true;
  AddCat(level, {2, 0}, kRed).hasHand = true;
  AddCat(level, {1, 2}, kRed);
  Bind(level);

  Move(1, kRight);
  SecondsUntilShown("CrateHammerFx_1");
  EXPECT_NEAR(SecondsUntilGone("CrateHammerFx_1"), 0.22, 0.02);
  EXPECT_NEAR(PeakScale("Piece_2", 0.2), 1.05, 0.01);

  Move(1, kRight);
  SecondsUntilShown("CrateHammerItemFx_2");
  EXPECT_NEAR(SecondsUntilShown("Cat_3"), 0.592, 0.02);
  // Each wait starts where the one before it ended, so the 0.592 seconds already spent are taken
  // off the effect's full 1.5.
  EXPECT_NEAR(SecondsUntilGone("CrateHammerItemFx_2"), 1.3 - 0.592 + 0.2, 0.04);
  EXPECT_NEAR(SecondsUntilGone("Piece_2"), 0.85 + 0.22, 0.04);
  EXPECT_EQ(Heard("element_wood"), 1);
}

TEST_F(BoardMeals, ScissorsCutTheTopStrandAndTheLastOneFreesTheCells) {
  MvpLevelConfig level = OpenBoard(4, 3);
  AddPiece(level, {0, 0}, kRed, 3);
  GiveScissors(AddCat(level, {1, 0}, kRed), kBlue);
  GiveScissors(AddCat(level, {2, 0}, kRed), kBlue);
  level.ropes.push_back({{{0, 2}, {1, 2}, {2, 2}, {2, 1}}, kBlue, 2});
  Bind(level);
  const Vec2 lowest = Find("Layer_0")->Require("Start").Position();

  Move(1, kRight);
  SecondsUntilGone("Layer_1");
  EXPECT_EQ(Find("Layer_0")->Require("Start").Position(), lowest);
  Move(1, kRight);
  Wait(1);
  // One second into the last cut the rope still holds its cells. {2, 1} lies right under the
  // piece, so the final step down succeeds once the rope has let go.
  EXPECT_TRUE(runtime->Ropes().front()->Contains({2, 1}));
  EXPECT_EQ(All("rope").size(), 4u);
  SecondsUntilGone("Rope_1");
  EXPECT_TRUE(All("rope").empty());
  EXPECT_TRUE(Move(1, kDown));
}

// Whatever is destroyed under a presentation, the dispensers that it held back must feed again.
TEST_F(BoardMeals, NothingStallsWhenNodesAreDestroyedMidway) {
  for (const char* victim : {"CatConsumeFx_1", "Piece_1", "Piece_2", "Piece_3", "Piece_4"}) {
    for (double after : {0.0, 0.5, 1.4, 2.2}) {
      SCOPED_TRACE(Format("{0} after {1}", victim, after));
      MvpLevelConfig level = OpenBoard(6, 4);
      AddPiece(level, {0, 0}, kRed, 1);
      Lock(AddPiece(level, {0, 3}, kYellow, 1), kYellow, 1);
      AddCrate(level, {2, 3}, 1);
      AddPiece(level, {3, 3}, kYellow, 1).iceCount = 1;
      AddPiece(level, {4, 1}, kBlue, 2);
      AddCardBox(level, {5, 0}, DispenserDirection::Down, {kBlue, kBlue});
      // One cat carries both a key and a hand, so a single meal sets off the lock on Piece_2 and
      // the crate, Piece_3, together.
      GiveKey(AddCat(level, {1, 0}, kRed), kYellow);
      level.cats.back().hasHand = true;
      AddCat(level, {2, 3}, kYellow);
      Bind(level);

      Move(1, kRight);
      Move(5, kRight);
      // The blue piece already stands before the box, but the queue stays at 2 while the first
      // meal is being shown.
      EXPECT_EQ(runtime->Dispensers().front()->QueueCount(), 2);
      Wait(after);
      if (Node* node = Find(victim)) node->DestroyImmediate();
      // Piece_5 needs both blue cats, so its going proves that the box fed again.
      SecondsUntilGone("Piece_5");
      EXPECT_TRUE(Find("Cat_2"));
      SecondsUntilQuiet();
    }
  }
}

TEST_F(BoardMeals, APinataBurstsWhereItStands) {
  MvpLevelConfig level = OpenBoard(3, 1);
  AddPiece(level, {0, 0}, kRed, 1);
  AddCat(level, {1, 0}, kRed).isPinata = true;
  Bind(level);
  std::vector<Vec2> flown;
  binder->PinataConsumeFlyRequested.Connect(binder, [&](CatModel&, Vec2 at) { flown.push_back(at); });
  EXPECT_TRUE(binder->HasPinataGuideTarget());
  Move(1, kRight);
  EXPECT_EQ(flown, std::vector{binder->GetCellWorldPosition({1, 0})});
  // The burst doesn't count as pending, although its node lives on for 0.6 seconds.
  EXPECT_FALSE(binder->HasPendingVisuals());
  EXPECT_NEAR(SecondsUntilGone("Pinata_1"), 0.6, 0.02);
}

}  // namespace
}  // namespace purlwick::test
