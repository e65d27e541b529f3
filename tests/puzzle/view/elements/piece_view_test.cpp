/*
 * Checks what the views of pieces, walls and obstacle regions draw: which border sprites a cell
 * gets from its neighbours, where counts, locks, gates and arrows sit, and what overrides and
 * animations change for a while. Most tests add pieces to the level, call Start, fetch a view by
 * id and compare its sprites, texts and positions. A piece's cell (x, y) lies at world (x, -y), so
 * its rows run downward.
 */
#include <gmock/gmock.h>

#include "puzzle/view/elements/obstacle_view.h"
#include "support/element_fixture.h"

namespace purlwick::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::vector<Cell> kBigL{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};

class PieceViewTest : public ElementFixture {
 protected:
  // Lists active renderers only, so a badge or bridge that is hidden drops out of the result.
  static std::vector<std::string> SpritesOf(Node& node) {
    std::vector<std::string> names;
    for (const SpriteRenderer* part :
         node.GetComponentsInChildren<SpriteRenderer>(/*includeInactive=*/false)) {
      names.emplace_back(part->sprite->Name());
    }
    return names;
  }
  static Node& Part(const MvpPieceView& view, std::string_view name) {
    return *view.GetNode().FindDeep(name);
  }
};

TEST(FootprintTest, TheHeartLiesOnThePiece) {
  // Each heart is where long runs cross: the L's row and column of three meet at (0, 0), while a
  // square has no single best cell and gives its middle, (0.5, 0.5). In the last shape (0, 1) and
  // (2, 1) each join a row of three to a column of two, so the right one wins.
  const std::pair<std::vector<Cell>, Vec2> cases[] = {
      {kBigL, {0, 0}},
      {{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}, {1, 1}},
      {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0.5f, 0.5f}},
      {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {1, 0}},          // a tie goes to the higher crossing
      {{{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, {2, 1}},  // and then to the one on the right
  };
  for (const auto& [cells, heart] : cases) EXPECT_EQ(Footprint(cells).Heart(), heart) << heart.ToString();
}

TEST_F(PieceViewTest, TheRimRunsRoundTheWholeShape) {
  AddPiece(level, {0, 0}, kRed, 3, kBigL);
  Start();
  // Cell (0, 0) has neighbours to its right and below but none diagonally between them. So its
  // quarters differ: an outer corner at the top left, plain edges along the top and left, and an
  // inner corner where the L bends.
  Node& corner = Part(PieceView(1), "ShapeRoot").Child(0);
  EXPECT_THAT(SpritesOf(corner.Require("OuterBorder")),
              ElementsAre("border_tl_outer", "border_tr_h", "border_bl_v", "border_br_inner"));
}

TEST_F(PieceViewTest, WallsCloseTheirCornersAndReportTheirSoftEdges) {
  // One cell of floor, with a wall on each side and nothing on the diagonals.
  GridRegistry grid(3, 3);
  grid.SetCell({1, 1}, GridLayer::Empty);
  for (const Cell side : kMoveOffsets) grid.SetCell(Cell{1, 1} + side, GridLayer::Obstacle);

  auto& above = Make<ObstacleView>("Base/ObstacleTemplate");
  above.EnforceRules(grid, {1, 2});
  EXPECT_THAT(SpritesOf(above.GetNode()),
              ElementsAre("wall_bl_h", "wall_br_h", "wall_br_inner", "wall_bl_inner"));
  EXPECT_EQ(above.GetDisplayedCellRenderers().size(), 2u);

  // The frame runs round a dispenser too, unless that is sealed into the wall.
  grid.SetCell({0, 2}, GridLayer::CardBoxDispenser);
  above.EnforceRules(grid, {1, 2});
  EXPECT_THAT(SpritesOf(above.GetNode()),
              testing::UnorderedElementsAre("wall_tl_v", "wall_bl_outer", "wall_br_h", "wall_bl_inner"));
  // As an obstacle too, the neighbour joins the wall again: the vertical edge and the outer corner
  // go, and the straight bottom edge returns.
  grid.SetCell({0, 2}, GridLayer::CardBoxDispenser | GridLayer::Obstacle);
  above.EnforceRules(grid, {1, 2});
  EXPECT_THAT(SpritesOf(above.GetNode()), ElementsAre("wall_bl_h", "wall_br_h", "wall_bl_inner"));
}

TEST_F(PieceViewTest, ARegionIsOneSlabAnchoredAtItsLeastCoordinates) {
  auto& region = board->AddComponent<MvpObstacleRegionView>();
  EXPECT_THROW(region.Bind({}, Load("Base/PieceCell"), 1, {}), std::invalid_argument);
  // The least x and the least y are both 2, though from different cells, so the node moves to (2,
  // -2) and the cells become (1, 0) and (0, 3) relative to it.
  region.Bind(std::vector<Cell>{{3, 2}, {2, 5}}, Load("Base/PieceCell"), 1, {});
  ExpectAt(board->Position(), {2, -2});
  EXPECT_THAT(board->GetComponent<PieceShapeView>()->OccupiedCells(), ElementsAre(Cell{1, 0}, Cell{0, 3}));
  EXPECT_THAT(SpritesOf(*board), testing::Contains("stone_tl_outer"));
}

TEST_F(PieceViewTest, IceCountsOnTheCrossingAndPulsesOncePerChange) {
  AddPiece(level, {1, 1}, kRed, 3, kBigL).iceCount = 2;
  Start();
  MvpPieceView& view = PieceView(1);
  const Node& number = Part(view, "TextRemaining");
  ExpectAt(view.CountDisplayAnchorWorldPosition(), {1, -1});
  EXPECT_FALSE(Tween::IsTweening(number));

  view.Model()->TryAdvanceIce();
  view.RefreshBadge();
  EXPECT_EQ(TextOf(view, "TextRemaining"), "1");
  Pass(0.1);
  EXPECT_GT(number.LocalScale().x, 1.3f);
  Pass(1);
  ExpectAt(number.LocalScale(), {1, 1});
  // The count is still 1, and a refresh without a change must not pulse.
  view.RefreshBadge();
  EXPECT_FALSE(Tween::IsTweening(number));
}

TEST_F(PieceViewTest, ALockStaysShutUntilItsKeysHaveLanded) {
  Lock(AddPiece(level, {0, 0}, kRed, 3, {{0, 0}, {1, 0}, {2, 0}}), kBlue, 1);
  Start();
  MvpPieceView& view = PieceView(1);
  ExpectAt(view.LockAnchorWorldPosition(), {1, 0});
  ExpectAt(Part(view, "HorizontalChain").GetComponent<SpriteRenderer>()->size, {2.82f, 0.14f});
  EXPECT_THAT(SpritesOf(view.OverlayRoot()), ElementsAre("chain_h", "lock_Blue"));

  view.Model()->TryConsumeKey(kBlue);
  // The model has its key at once, but one key is still in flight, so the lock keeps showing 1 and
  // the piece's own count stays empty until the chain breaks.
  view.SetPendingKeyLockFlyDisplayCount(1);
  view.SetHoldLockVisualUntilKeyFlyComplete(true);
  EXPECT_EQ(TextOf(view, "LockText"), "1");
  EXPECT_EQ(TextOf(view, "TextRemaining"), "");

  view.CompleteLockChainBreakVisual();
  view.RefreshBadge();
  EXPECT_THAT(SpritesOf(view.OverlayRoot()), ElementsAre("badge"));
  EXPECT_EQ(TextOf(view, "TextRemaining"), "3");
}

TEST_F(PieceViewTest, AnOverrideHoldsTheCountAndTheInnerLayer) {
  GiveInnerLayer(AddPiece(level, {0, 0}, kRed, 4), kBlue, 1);
  Start();
  MvpPieceView& view = PieceView(1);
  view.Model()->AddConsumed();
  view.SetConsumeDisplayStateOverride(1, true);
  EXPECT_EQ(TextOf(view, "TextRemaining"), "1");
  ASSERT_EQ(view.CollectActiveInnerRenderers().size(), 4u);
  EXPECT_EQ(view.CollectActiveInnerRenderers()[0]->color, MvpViewColorPalette::Blue);

  // The inner layer was on show through the override alone; by itself the model does not show it
  // yet.
  view.ClearConsumeDisplayStateOverride();
  EXPECT_EQ(TextOf(view, "TextRemaining"), "4");
  EXPECT_THAT(view.CollectActiveInnerRenderers(), IsEmpty());
}

TEST_F(PieceViewTest, GatesAndArrowsSitOnTheirCells) {
  MvpPieceConfig& piece = AddPiece(level, {0, 0}, kRed, 1, {{0, 0}, {1, 0}, {0, 1}});
  piece.orientationConstraint = MovementConstraint::Horizontal;
  piece.catGates = {{{0, 1}, CatGateDirection::Bottom | CatGateDirection::Left}};
  // A gate along the top leaves the count in the usual corner.
  AddPiece(level, {3, 0}, kBlue, 1, {{0, 0}, {0, 1}}).catGates = {{{0, 0}, CatGateDirection::Top}};
  Start();
  // The lowest cell is at (3, -1), and the count sits 0.32 to the right of its centre and 0.32
  // below.
  ExpectAt(PieceView(2).CountDisplayAnchorWorldPosition(), {3.32f, -1.32f});
  const MvpPieceView& view = PieceView(1);
  ExpectAt(Part(view, "GateCell_0_1_Left").Position(), {-0.37f, -1});
  ExpectAt(Part(view, "GateCell_0_1_Down").Position(), {0, -1.37f});
  // A gate along the bottom moves the count to the upper right: cell (1, 0) plus (0.29, 0.292).
  ExpectAt(view.CountDisplayAnchorWorldPosition(), {1.29f, 0.292f});
  ExpectAt(Part(view, "MovementArrow").Position(), {0.5f, 0});
  ExpectAt(Part(view, "MovementArrow").GetComponent<SpriteRenderer>()->size, {1.72f, 0.4f});

  // The first point is a corner of cell (0, 1), and edges count as inside. The second is the
  // centre of (1, 1), which the bounding box covers but the piece does not.
  EXPECT_TRUE(view.ContainsWorldPointInOccupiedCell({0.5f, -1.5f}, 1));
  EXPECT_FALSE(view.ContainsWorldPointInOccupiedCell({1, -1}, 1));
}

TEST_F(PieceViewTest, TheLowerIdDrawsEachSharedEdge) {
  AddPiece(level, {1, 0}, kRed, 1, {{0, 0}, {0, 1}});
  AddPiece(level, {0, 0}, kBlue, 1, {{0, 0}, {0, 1}});
  level.combinedGroups.push_back({.groupId = 1, .pieceIds = {1, 2}});
  Start();
  MvpPieceView& first = PieceView(1);
  Node& bridges = Part(first, "CombinedRoot");
  EXPECT_THAT(SpritesOf(bridges), ElementsAre("connector_column", "connector_column"));
  // The columns touch along x = 0.5 in rows 0 and 1, which gives two bridges. Piece 1 draws them
  // although it stands on the right.
  ExpectAt(bridges.Child(1).Position(), {0.5f, -1});
  EXPECT_THAT(SpritesOf(Part(PieceView(2), "CombinedRoot")), IsEmpty());

  first.SetConsumeDisplayStateOverride(0, false);
  EXPECT_THAT(SpritesOf(bridges), IsEmpty());
  first.ClearConsumeDisplayStateOverride();
  EXPECT_EQ(SpritesOf(bridges).size(), 2u);
  first.BreakCombinedConnectorsVisual();
  EXPECT_THAT(SpritesOf(bridges), IsEmpty());
}

TEST_F(PieceViewTest, ATransientOrderWinsOverTheHighlight) {
  AddPiece(level, {0, 0}, kRed, 1);
  Start();
  MvpPieceView& view = PieceView(1);
  view.SetHighlight(true, true);
  view.BeginExperimentalShrinkerAnimationSorting();
  // Beginning twice needs only one End, so the calls are not counted. The order then falls back to
  // 3300 because the highlight is still on.
  view.BeginExperimentalShrinkerAnimationSorting();
  EXPECT_EQ(Part(view, "HighlightBorder").GetComponentInChildren<Renderer>()->sortingOrder, 3600);
  EXPECT_EQ(Part(view, "TextRemaining").GetComponent<Renderer>()->sortingOrder, 3611);
  view.EndExperimentalShrinkerAnimationSorting();
  EXPECT_EQ(view.CurrentSortingOrder(), 3300);
  view.SetHighlight(false, true);
  EXPECT_EQ(view.CurrentSortingOrder(), 150);
}

TEST_F(PieceViewTest, TheLaserPulseCallsBackOnceHoweverItEnds) {
  AddPiece(level, {0, 0}, kRed, 1);
  Start();
  // Destroying the node comes last, because each round looks the same piece view up again.
  const std::function<void(Node&)> interruptions[] = {[](Node&) {}, [](Node& node) { Tween::KillAll(node); },
                                                      [](Node& node) { node.Destroy(); }};
  for (const auto& interrupt : interruptions) {
    MvpPieceView& view = PieceView(1);
    int calls = 0;
    view.PlayShrinkLaserHitPulseAnimation([&] { ++calls; });
    Pass(0.1);
    EXPECT_EQ(calls, 0);
    interrupt(view.GetNode());
    Pass(0.4);
    EXPECT_EQ(calls, 1);
  }
}

}  // namespace
}  // namespace purlwick::test
