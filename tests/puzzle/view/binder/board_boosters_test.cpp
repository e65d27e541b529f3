/*
 * Plays the magnet, claw and shrinker on a bound board and measures when their effects appear,
 * when the model changes and when input comes back. Plain effects and timelines are both covered;
 * the timelines block touches while they run. Timings are counted from the previous wait, so the
 * order of the waits in a test is part of what it checks.
 */
#include "board_fixture.h"
#include "engine/animation/animator.h"
#include "framework/ui/touch_mask.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick::test {
namespace {

class BoardBoosters : public BoardFixture {
 protected:
  // A tall red piece, four of its cats on the board and three deep in a card box.
  static MvpLevelConfig Level() {
    MvpLevelConfig level = OpenBoard(8, 10);
    // Seven is exactly what the board and the box hold together, so a magnet finishes this piece.
    // Tests that need it to survive raise the number.
    AddPiece(level, {4, 4}, kRed, 7, {{0, 0}, {0, 1}, {0, 2}});
    for (Cell at : {Cell{0, 0}, {7, 1}, {1, 8}, {6, 9}}) AddCat(level, at, kRed);
    AddCardBox(level, {3, 0}, DispenserDirection::Down, {kBlue, kRed, kRed, kYellow, kRed});
    return level;
  }

  // Either presentation, recording the booster's callbacks.
  bool Shrink(bool timeline) {
    MvpPieceView& view = *binder->TryGetPieceView(*runtime->FindPiece(1));
    // The presentation decides when to call these. Recording them in one string checks their order
    // and their number together.
    const auto shrink = [this] {
      calls += "shrink ";
      return runtime->TryApplyShrinkerToPiece(*runtime->FindPiece(1), {4, 5}, 150);
    };
    const auto end = [this] { calls += "end "; };
    return timeline ? binder->TryPlayExperimentalShrinkerToolVisual(view, {4, 5}, shrink, end)
                    : binder->TryPlayShrinkerToolVisual(view, {4, 5}, {{4, 4}, {4, 5}, {4, 6}}, shrink, end);
  }

  std::string calls;
};

TEST_F(BoardBoosters, TheMagnetFliesInAndTheBadgeCountsItsCatsDown) {
  MvpLevelConfig level = Level();
  // One more than the seven red cats, so the piece stays on the board and its badge can be read to
  // the end.
  level.pieces[0].catsRequired = 8;
  Bind(level);
  ASSERT_TRUE(UseMagnet(1));
  EXPECT_FALSE(binder->PrepareMagnetPieceConsumeBatch(*runtime->FindPiece(1), {}));
  SecondsUntilShown("MagnetItemConsumeFx_1");
  EXPECT_NEAR(SecondsUntilShown("CatConsumeFx_1"), 0.38, 0.02);
  EXPECT_EQ(All("CatConsumeFx_").size(), 7u);

  // The box's cats come a shorter way, and are in first.
  std::vector<std::string> counts{TextOn("Piece_1")};
  SecondsUntil([&] {
    if (TextOn("Piece_1") != counts.back()) counts.push_back(TextOn("Piece_1"));
    return !binder->HasPendingVisuals();
  });
  // Three cats from the box arrive first, 8 - 3 = 5, then the four from the board, 5 - 4 = 1.
  EXPECT_EQ(counts, (std::vector<std::string>{"8", "5", "1"}));
  EXPECT_TRUE(binder->CanShowLightHintCat(runtime->Dispensers().front()->TryPeekAt(1)->Id()));
}

TEST_F(BoardBoosters, TheMagnetsTimelineReelsInFiveAndLetsTheRestFly) {
  UseBoosterTimelines();
  Bind(Level());
  ASSERT_TRUE(UseMagnet(1));
  Wait(0.1);
  EXPECT_TRUE(binder->IsExperimentalMagentTimelinePlaying());
  EXPECT_FALSE(GlobalTouchMask::CanInputEvent());
  // Five of the seven cats belong to the timeline, which leaves two to fly by themselves.
  EXPECT_EQ(All("CatConsumeFx_").size(), 2u);
  // The wait above has already used 0.1 seconds of the two.
  EXPECT_NEAR(0.1 + SecondsUntil(GlobalTouchMask::CanInputEvent), 2, kFewFrames);
  SecondsUntilQuiet();
  EXPECT_FALSE(Find("Piece_1"));
  EXPECT_FALSE(canvas->FindDeep("MagentTimelineFx"));
}

TEST_F(BoardBoosters, TheClawsTimelineHandsItsCatOverAfterThreeSeconds) {
  UseBoosterTimelines();
  Bind(Level());
  ASSERT_TRUE(runtime->TryApplyClawToCat(*runtime->FindCat(1)));
  EXPECT_FALSE(GlobalTouchMask::CanInputEvent());
  EXPECT_NEAR(SecondsUntil([&] { return !binder->IsExperimentalClawTimelinePlaying(); }), 3, kFewFrames);
  EXPECT_TRUE(GlobalTouchMask::CanInputEvent());
  EXPECT_LT(Distance(Find("CatConsumeFx_1")->Position(), binder->GetCellWorldPosition({4, 5})), 0.05f);
  // The cat has only been handed over above the middle of the piece. The badge may not drop until
  // it has landed.
  EXPECT_EQ(TextOn("Piece_1"), "7");
  SecondsUntilQuiet();
  EXPECT_EQ(TextOn("Piece_1"), "6");
  SecondsUntilGone("ClawTimelineFx");
}

TEST_F(BoardBoosters, TheShrinkerItemHitsThenAsksForTheShrink) {
  Bind(Level());
  ASSERT_TRUE(Shrink(false));
  // A second start is refused while the first is still playing, and it must not add to the
  // recorded calls either.
  EXPECT_FALSE(Shrink(false));
  SecondsUntilShown("ShrinkerItemFx_1");
  EXPECT_EQ(Find("ShrinkerItemFx_1")->GetComponentInChildren<Animator>()->CurrentState().name,
            "shrinkerItem_ani04");
  EXPECT_NEAR(SecondsUntil([&] { return Heard("tool_laser") == 1; }), 0.9196, kFewFrames);
  EXPECT_NEAR(SecondsUntil([&] { return !calls.empty(); }), 0.36, kFewFrames);
  Wait(1);
  // After a shrink that goes through, this presentation does not call end, whereas the timeline
  // calls both.
  EXPECT_EQ(calls, "shrink ");
  EXPECT_EQ(binder->TryGetPieceView(*runtime->FindPiece(1))->CurrentSortingOrder(), MvpSortingOrder::Piece);
}

TEST_F(BoardBoosters, TheShrinkersTimelinePutsThePieceBackOnItsCell) {
  Bind(Level());
  ASSERT_TRUE(Shrink(true));
  EXPECT_NEAR(SecondsUntil([&] { return !calls.empty(); }), 1.25, kFewFrames);
  EXPECT_NEAR(SecondsUntil(GlobalTouchMask::CanInputEvent), 1.25, kFewFrames);
  EXPECT_EQ(calls, "shrink end ");
  EXPECT_EQ(Find("Piece_1")->Parent(), &binder->GetNode());
  // The cell aimed at, (4, 5), is where the shrunken piece belongs, and no longer its old anchor
  // (4, 4).
  EXPECT_EQ(Find("Piece_1")->Position(), binder->GetCellWorldPosition({4, 5}));
}

TEST_F(BoardBoosters, ARestartEndsEitherShrinkerOnceWithoutShrinking) {
  for (const bool timeline : {false, true}) {
    calls.clear();
    Bind(Level());
    const Ref<Node> piece = Find("Piece_1");
    ASSERT_TRUE(Shrink(timeline));
    // Late enough to be well into either presentation, but before the shrink, which comes after
    // about 1.25 seconds. The wait after the restart runs past that moment, so a late call would
    // be recorded.
    Wait(1.1);
    Bind(Level(), true);
    Wait(3);
    EXPECT_EQ(calls, "end ");
    EXPECT_TRUE(GlobalTouchMask::CanInputEvent());
    EXPECT_EQ(Find("Piece_1"), piece.Get());
    EXPECT_EQ(piece->LossyScale(), (Vec2{1, 1}));
    EXPECT_EQ(piece->GetComponent<MvpPieceView>()->CurrentSortingOrder(), MvpSortingOrder::Piece);
  }
}

TEST_F(BoardBoosters, AnArmedBoosterRaisesItsTargetsUnlessTheyArePressed) {
  MvpLevelConfig level = Level();
  AddStone(level, {0, 5});
  Bind(level);
  const auto order = [&](int id) {
    return binder->TryGetPieceView(*runtime->FindPiece(id))->CurrentSortingOrder();
  };
  binder->SetToolHighlightActive(PurlwickToolKind::Magnet);
  EXPECT_EQ(order(1), MvpSortingOrder::ToolOverlayPiece);
  // The stone is piece 2. It takes no cats, so the magnet leaves it below them.
  EXPECT_LT(order(2), MvpSortingOrder::Cat);
  binder->SetPieceColorPressedState(*runtime->FindPiece(1), true);
  // Pressing wins over the highlight for as long as it lasts, and releasing brings the raised
  // order back.
  EXPECT_LT(order(1), MvpSortingOrder::Cat);
  binder->SetPieceColorPressedState(*runtime->FindPiece(1), false);
  EXPECT_EQ(order(1), MvpSortingOrder::ToolOverlayPiece);
  binder->SetToolHighlightActive(PurlwickToolKind::Claw);
  EXPECT_LT(order(1), MvpSortingOrder::Cat);
}

}  // namespace
}  // namespace purlwick::test
