/*
 * Checks the praise words that follow a meal, first as plain rules and then on a board. The rule
 * tests feed a table of timed meals through ExpectPraise, where one PraiseRules carries its state
 * from step to step. The board tests drag pieces onto cats quickly enough to build a run, so they
 * depend on the waits in their scripts as well as on the order of the drags.
 */
#include "hud_fixture.h"
#include "puzzle/hud/praise/praise_rules.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick::test {
namespace {

using enum MvpConsumeVisualSource;

// A row of cells at the board's corner, which has just eaten.
PieceModel Bar(int area, bool complete, MovementConstraint constraint = MovementConstraint::None) {
  MvpPieceConfig config{
      .id = 1, .catsRequired = 2, .orientationConstraint = constraint, .outerConsumedCats = complete ? 2 : 1};
  for (int x = 0; x < area; ++x) config.footprint.push_back({x, 0});
  return PieceModel(config);
}

struct Step {
  double now;
  float idle;
  PieceModel piece;
  MvpConsumeVisualSource source;
  // Its name, or "mild" for either of Good and Great.
  std::string_view praise;
};

void ExpectPraise(std::initializer_list<Step> steps) {
  PraiseRules rules;
  for (const Step& step : steps) {
    const std::optional<Praise> praise = rules.Judge({step.piece, step.source, step.now, step.idle});
    const bool mild = praise == Praise::Good || praise == Praise::Great;
    // Good and Great fold into mild just where a step asks for it, so a step that expects Good
    // still fails on Great. No praise has to read as an empty text.
    EXPECT_EQ(mild && step.praise == "mild" ? "mild" : ToText(praise), step.praise) << "at " << step.now;
  }
}

// A gap of exactly three seconds keeps the run going, as from 4 to 7, while the 3.1 seconds from 9
// to 12.1 end it. The praise at 13 then starts from Good again.
TEST(PraiseRules, ACombosPraiseGrowsUntilThePlayerPauses) {
  ExpectPraise({{0, 0, Bar(1, true), NormalMove, ""},
                {1, 0, Bar(2, true), NormalMove, ""},
                {2, 0, Bar(1, true), NormalMove, ""},
                {3, 0, Bar(2, false), NormalMove, ""},
                {4, 0, Bar(2, true), NormalMove, "Good"},
                {7, 0, Bar(1, true), ClawTool, "Great"},
                {8, 0, Bar(2, true), NormalMove, "Amazing"},
                {9, 0, Bar(2, true), NormalMove, "Amazing"},
                {12.1, 0, Bar(2, true), NormalMove, ""},
                {13, 0, Bar(2, true), NormalMove, "Good"}});
}

// The silences at 19, 40 and 60 make the first three. The one-cell piece at 100 does not advance
// the count, so the next three are 80, 120 and 140.
TEST(PraiseRules, EveryThirdLongSilenceIsPraised) {
  ExpectPraise({{19, 19, Bar(4, false), NormalMove, ""},
                {40, 20, Bar(4, false), MagnetTool, ""},
                {60, 20, Bar(4, false), NormalMove, "Amazing"},
                {80, 20, Bar(4, false), NormalMove, ""},
                {100, 20, Bar(1, false), NormalMove, ""},
                {120, 20, Bar(4, false), NormalMove, ""},
                {140, 20, Bar(3, false), NormalMove, "mild"}});
}

// The gap is measured from the last word given. After the one at 1, a clear at 2.5 is 1.5 seconds
// on and gets none, while 3 is two seconds on and gets one.
TEST(PraiseRules, TheAreaRulesPraiseSpecialClearsAndKeepTwoSecondsApart) {
  const Finally restore([] { FixedSwitches::Current() = {}; });
  FixedSwitches::Current().GoodFrequencyIqab = 0;
  const auto arrow = [] { return Bar(4, true, MovementConstraint::Horizontal); };
  ExpectPraise({{0, 0, Bar(4, true), NormalMove, ""},
                {1, 0, arrow(), NormalMove, "mild"},
                {2.5, 0, arrow(), NormalMove, ""},
                {3, 0, arrow(), NormalMove, "mild"},
                {6, 0, arrow(), ClawTool, ""},
                {16, 10, Bar(4, false), NormalMove, "Amazing"}});
}

TEST(PraiseRules, TheWordKeepsOffThePieceThatAte) {
  EXPECT_EQ(ResolveFeedbackFxCell(Bar(2, true), {0, 0}, {5, 5}), Cell(1, 1));
  PieceModel wide = Bar(4, true);
  wide.SetPosition({0, 1});
  EXPECT_EQ(ResolveFeedbackFxCell(wide, {0, 1}, {4, 3}), Cell(0, 0));
  // The piece fills this one-row board, so no free cell is left and the word lands on the piece.
  EXPECT_EQ(ResolveFeedbackFxCell(Bar(4, true), {0, 0}, {4, 1}), Cell(2, 0));
}

using PraiseOnTheBoard = HudFixture;

TEST_F(PraiseOnTheBoard, FollowsAQuickRunOfClears) {
  MvpLevelConfig board = OpenBoard(5, 5);
  for (int y = 0; y < 5; ++y) {
    AddPiece(board, {0, y}, kRed, 1, {{0, 0}, {1, 0}});
    AddCat(board, {2, y}, kRed);
  }
  Enter(board);
  Drag({1, 0}, {2, 0});
  Play("expect-hidden GoodTemplate");
  Drag({1, 1}, {2, 1});
  Play("until GoodTemplate 0.5\n expect-text GoodTemplate Good!\n gone GoodTemplate 2.5");
  // Great shares Good's effect, but not its word.
  Drag({1, 2}, {2, 2});
  Play("until GoodTemplate 0.5\n expect-text GoodTemplate Great!\n expect-hidden AmazingTemplate");
  Drag({1, 3}, {2, 3});
  Play("until AmazingTemplate 0.5\n gone AmazingTemplate 2.5");
}

// Words come one at a time, and give way to a finished colour's title.
TEST_F(PraiseOnTheBoard, OneWordAtATimeAndNoneOverAColoursTitle) {
  MvpLevelConfig board = OpenBoard(5, 5);
  for (int y = 0; y < 4; ++y) {
    AddPiece(board, {0, y}, kRed, 1, {{0, 0}, {1, 0}});
    AddCat(board, {2, y}, kRed);
  }
  AddPiece(board, {0, 4}, kBlue, 1);
  AddCat(board, {4, 4}, kBlue);
  Enter(board);
  // Good and Great both show under GoodTemplate, so looking up that name would not reveal a second
  // word. Visible nodes are counted instead.
  const auto words = [] {
    int shown = 0;
    for (const Node& child : Page().ViewBinder()->GetNode().Children())
      shown +=
          child.ActiveInHierarchy() && (child.Name() == "GoodTemplate" || child.Name() == "AmazingTemplate");
    return shown;
  };
  Drag({1, 0}, {2, 0});
  Drag({1, 1}, {2, 1});
  Play("until GoodTemplate 0.5");
  Drag({1, 2}, {2, 2});
  Play("wait 0.3\n expect-text GoodTemplate Great!");
  EXPECT_EQ(words(), 1);

  // The blue piece has not eaten; this call alone announces its colour. The fourth clear, which
  // earns Amazing in the test above, then shows no word.
  Board().NotifyColorCompleted(kBlue);
  Play("wait 0.1\n expect-hidden GoodTemplate");
  Drag({1, 3}, {2, 3});
  Play("wait 0.3");
  EXPECT_EQ(words(), 0);
}

}  // namespace
}  // namespace purlwick::test
