/*
 * Checks the level page's geometry and its direct-move search on plain values, without starting
 * the game. Drag motion is stepped by hand against lists of obstacle cells, and the camera's
 * placement is turned back into the world rectangle it shows, so that both are judged by where
 * things end up. The footprint picture is probed at single pixels, and the search runs on small
 * boards built in memory.
 */
#include <gtest/gtest.h>

#include "base/random.h"
#include "puzzle/page/camera_fit.h"
#include "puzzle/page/hints/direct_eat_search.h"
#include "puzzle/page/hints/footprint_ghost.h"
#include "puzzle/page/input/drag_motion.h"
#include "puzzle/rules/level_runtime.h"
#include "support/boards.h"

namespace purlwick::test {
namespace {

constexpr Vec2 kBothAxes{1, 1};

// Takes 200 steps of 2 ms, 0.4 s in all, and works out the velocity afresh from each new position.
// The result is the target, or the place where the obstacles hold the point.
Vec2 Chase(Vec2 from, Vec2 target, std::span<const Vec2> obstacles) {
  MvpDragMotion motion(from);
  for (int i = 0; i < 200; ++i)
    motion.Move(motion.VelocityTowards(target, kBothAxes), 0.002f, obstacles, kBothAxes);
  return motion.Position();
}

TEST(DragMotion, SlidesAlongAWallAndIsSteeredIntoAGap) {
  const Vec2 wall[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
  const Vec2 slid = Chase({0, 0}, {2, 3}, wall);
  // The wall's centres are at x = 1, so the point stops 0.98 short of them while y still runs on
  // to 3.
  EXPECT_NEAR(slid.x, 0.02f, 0.001f);
  EXPECT_NEAR(slid.y, 3, 0.01f);

  // With 0.98 kept from each post, only y between -0.02 and 0.02 passes between them. A start at
  // 0.3 gets through only if the motion steers it towards the middle.
  const Vec2 posts[] = {{1, 1}, {1, -1}};
  EXPECT_NEAR(Chase({0, 0.3f}, {3, 0.3f}, posts).x, 3, 0.01f);
}

// Far from the origin, where floats are coarse, and mostly at grazing angles.
TEST(DragMotion, NeverLeavesAWalledRoom) {
  constexpr Vec2 kCentre{7.5f, -9.5f};
  std::vector<Vec2> walls;
  for (int i = -2; i <= 2; ++i) {
    // The four offsets trace the rim of a five by five square, its corners twice, which leaves
    // three by three cells inside.
    for (const Int2 offset : {Int2{i, -2}, {i, 2}, {-2, i}, {2, i}})
      walls.push_back(kCentre + ToVec2(offset));
  }
  Random random(7);
  MvpDragMotion motion(kCentre);
  for (int i = 0; i < 20000; ++i) {
    Vec2 velocity{random.Range(-40.f, 40.f), random.Range(-40.f, 40.f)};
    // Three moves in four have one axis cut to a ten-thousandth, and the axis changes with every
    // group of four: x for moves 1 to 3, y for 5 to 7.
    if (i % 4 != 0) velocity[i / 4 % 2] *= 0.0001f;
    motion.Move(velocity, 0.005f, walls, kBothAxes);
    const Vec2 offset = motion.Position() - kCentre;
    // The walls' centres lie 2 from the middle, so the point may go 2 - 0.98 = 1.02 out; the rest
    // is slack for rounding.
    ASSERT_LT(std::max(std::abs(offset.x), std::abs(offset.y)), 1.025f) << "after " << i << " moves";
  }
}

// A start at 0.6 is already nearer than the 0.98 that is otherwise kept. Going further in must not
// move it at all, yet going out must stay possible, or the piece would be stuck.
TEST(DragMotion, APointThatAnObstacleClosedOverLeavesOnlyTheWayItCame) {
  const Vec2 obstacle[] = {{0, 0}};
  EXPECT_NEAR(Chase({0.6f, 0}, {-3, 0}, obstacle).x, 0.6f, 0.001f);
  EXPECT_NEAR(Chase({0.6f, 0}, {3, 0}, obstacle).x, 3, 0.01f);
}

// Undoes the fit: the orthographic size is half the view's height, the screen's shape gives the
// width, and the viewport is a fraction of that view measured from its lower corner.
Rect Seen(const CameraPlacement& camera, Rect viewport, Vec2 screen) {
  const Vec2 view = Vec2{screen.x / screen.y, 1} * (2 * camera.orthographic_size);
  const Vec2 corner = camera.position - view / 2;
  return Rect::FromMinMax(corner + viewport.Min() * view, corner + viewport.Max() * view);
}

TEST(CameraFit, FillsTheViewportButForTheSideBlank) {
  constexpr Vec2 kScreen{1080, 1920};
  constexpr Rect kViewport{0.05f, 0.2f, 0.9f, 0.7f};
  const Rect wide = Seen(FitCamera(BuildBoardBounds(8, 4, {}, {}), kViewport, kScreen), kViewport, kScreen);
  EXPECT_NEAR(wide.width, 8 * 1080 / 1040.f, 0.001f);
  // The viewport's middle is at 0.55 of the screen's height, so the camera has to stand off the
  // board's centre for the board to look centred.
  EXPECT_NEAR(wide.Center().Length(), 0, 0.001f);

  // Content counts up to three quarters of a cell beyond the grid, and dispensers wherever they are.
  const BoardBounds tall = BuildBoardBounds(2, 10, Rect{-9, -9, 18, 18}, Rect{0, 5, 1, 2});
  // A grid of 2 by 10 reaches 1 and 5 from its centre, and the huge content adds only 0.75 to
  // each. The dispenser ends at 5 + 2 = 7, which sets the top.
  EXPECT_EQ(tall.board, Rect::FromMinMax({-1.75f, -5.75f}, {1.75f, 7}));
  const Rect seen = Seen(FitCamera(tall, kViewport, kScreen), kViewport, kScreen);
  EXPECT_LE(seen.Min().y, -5.75f);
  EXPECT_GE(seen.Max().y, 7.05f);
}

TEST(CameraFit, AViewportIsKeptOnScreenAndASliverIsIgnored) {
  const Rect clamped = ResolveBoardViewportRect(Rect{-0.2f, 0.1f, 1.4f, 0.8f});
  EXPECT_FLOAT_EQ(clamped.x, 0.005f);
  EXPECT_FLOAT_EQ(clamped.width, 0.99f);
  EXPECT_FLOAT_EQ(clamped.height, 0.8f);
  // Cut off at 0.995, this one keeps a width of only 0.008, so the default takes its place.
  EXPECT_EQ(ResolveBoardViewportRect(Rect{0.987f, 0.1f, 0.5f, 0.8f}), DefaultBoardViewportRect);
}

TEST(FootprintGhost, RoundsOuterCornersOnly) {
  const Bitmap ell = DrawFootprint({{0, 0}, {0, 1}, {1, 1}});
  ASSERT_EQ(ell.width, 128);
  // Two cells make 128 pixels, 64 each. The first four points are outer corners; the last two lie
  // in the empty cell, (65, 62) right beside the inner corner, which must not be filled in.
  for (const Int2 clear : {Int2{1, 1}, {62, 1}, {126, 65}, {1, 126}, {96, 32}, {65, 62}}) {
    EXPECT_EQ(ell.At(clear.x, clear.y).a, 0) << clear.ToString();
  }
  for (const Int2 solid : {Int2{32, 0}, {63, 63}, {64, 64}, {0, 63}, {63, 127}}) {
    EXPECT_EQ(ell.At(solid.x, solid.y).a, 255) << solid.ToString();
  }
}

TEST(DirectEatSearch, SkipsASlideOverAPinataAndPrefersAPieceThatIsNotHeld) {
  MvpLevelConfig level = OpenBoard(5, 3);
  for (int row = 0; row < 3; ++row) {
    AddPiece(level, {0, row}, static_cast<ElementColor>(row), 1);
    AddCat(level, {4, row}, static_cast<ElementColor>(row));
  }
  AddCat(level, {2, 0}, kRed).isPinata = true;
  const MvpLevelRuntime runtime(level);

  EXPECT_FALSE(TryFindDirectEatMove(runtime, *runtime.FindPiece(1)));
  // Piece 2 has a clear row as well but is the one held, so all eight picks must name piece 3,
  // four cells from its cat.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TryPickDirectEatCandidate(runtime, 2), (DirectEatMove{3, kRight, 4}));
  EXPECT_EQ(runtime.FindPiece(3)->Position(), (Cell{0, 2}));
}

TEST(DirectEatSearch, AGroupDoesNotHideThePieceThatSharesItsNumber) {
  MvpLevelConfig level = OpenBoard(3, 3);
  AddPiece(level, {0, 0}, kBlue, 1).id = 2;
  AddPiece(level, {1, 0}, kBlue, 1).id = 3;
  AddPiece(level, {0, 2}, kRed, 1).id = 1;
  // The group's number is 1, the same as the red piece's. Only red has a cat here, so taking that
  // 1 for the group would leave no move to find.
  level.combinedGroups.push_back({1, {2, 3}});
  AddCat(level, {2, 2}, kRed);
  EXPECT_EQ(TryPickDirectEatCandidate(MvpLevelRuntime(level)), (DirectEatMove{1, kRight, 2}));
}

}  // namespace
}  // namespace purlwick::test
