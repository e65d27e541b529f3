/*
 * Checks the text form of routes in both directions, then plays a route on a HeadlessPlayer, which
 * must carry out the meals that follow from a step before it takes the next one.
 */
#include "played_board.h"
#include "puzzle/rules/headless_player.h"

namespace purlwick::test {
namespace {

TEST(Route, ReadsWhatItWritesAndRefusesTheRest) {
  const Route route{RouteStep::Move(3, kLeft), RouteStep::Magnet(1), RouteStep::Claw(12),
                    RouteStep::Shrink(2, {4, 5})};
  EXPECT_EQ(FormatRoute(route), "move 3 L\nmagnet 1\nclaw 12\nshrink 2 4 5\n");
  // Comments, blank lines, repeated spaces, a carriage return and a missing final newline are all
  // accepted, though FormatRoute writes none of them.
  EXPECT_EQ(ParseRoute("# opening\n\n  move  3 L\r\nmagnet 1\nclaw 12\nshrink 2 4 5"), route);
  for (const char* line :
       {"move 3", "move 3 UR", "move x U", "magnet 1 2", "shrink 1 2", "claw 99999999999", "hop 1"}) {
    EXPECT_THROW(ParseRouteStep(line), std::invalid_argument) << line;
  }
}

TEST(HeadlessPlayer, SettlesAChainOfWaits) {
  // One step: the box's first cat ends the inner layer and cuts the rope, and the next two wait on that.
  MvpLevelConfig level = OpenBoard(3, 2);
  // The blue cat is spent on the inner layer, so the three red ones needed are the two left in the
  // box and the one at (2,1). The second move reaches that last cat, which is possible because the
  // rope has been cut.
  GiveInnerLayer(AddPiece(level, {0, 1}, kRed, 3), kBlue, 1);
  GiveScissors(AddCardBox(level, {1, 0}, DispenserDirection::Down, {kBlue, kRed, kRed}).cats[0], kRed);
  level.ropes = {{{{2, 0}, {2, 1}}, kRed, 1}};
  AddCat(level, {2, 1}, kRed);
  HeadlessPlayer player(level);

  EXPECT_TRUE(player.Play(ParseRoute("move 1 R\nmove 1 R")));
  EXPECT_TRUE(player.Won());
  // After the win every further step is refused, whether a move or a tool.
  EXPECT_FALSE(player.Play(RouteStep::Move(1, kLeft)));
  EXPECT_FALSE(player.Play(RouteStep::Claw(1)));
}

}  // namespace
}  // namespace purlwick::test
