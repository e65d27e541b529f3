// Every shipped level can be won, and keeps the rules that the level reader does not check.
#include <gtest/gtest.h>

#include "base/debug_utility.h"
#include "content/shipped_levels.h"
#include "generator/planner.h"
#include "generator/shapes.h"
#include "generator/shipping.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/solver/engine_route.h"

namespace purlwick::test {
namespace {

using generator::CellsOf;

// Whether the last step wins, and none before it.
bool WinsWith(const MvpLevelConfig& config, const Route& route) {
  DebugUtility::OpenLog = false;
  HeadlessPlayer player(config);
  const auto play = [&](const RouteStep& step) {
    // Won is asked before each step, so a route of six steps that wins on the fifth fails at the
    // sixth. A step of another kind than Move fails as well.
    return step.kind == RouteStep::Kind::Move && !player.Won() && player.Play(step);
  };
  return std::ranges::all_of(route, play) && player.Won();
}

bool IsCrate(const MvpPieceConfig& piece) { return piece.pieceBehavior == PieceBehaviorType::Crate; }

void ExpectCatsEqualDemand(const MvpLevelConfig& config) {
  // Cats count up and demand counts down, by colour and star, so each sum must end at zero: three
  // cats against pieces that need two and one. A colour that only pieces have ends below zero and
  // fails too.
  std::map<std::pair<ElementColor, bool>, int> surplus;
  for (const auto& cat : generator::AllCats(config)) ++surplus[{cat.color, cat.hasStar}];
  for (const auto& piece : config.pieces) {
    surplus[{piece.color, piece.hasStar}] -= piece.catsRequired;
    // The inner layer has its own colour and count, but shares the star of its piece.
    if (piece.hasInnerLayer) surplus[{piece.innerLayerColor, piece.hasStar}] -= piece.innerLayerCatsRequired;
  }
  for (const auto& [kind, count] : surplus) EXPECT_EQ(count, 0) << "colour " << int(kind.first);
}

void ExpectSoundPieces(const MvpLevelConfig& config) {
  std::set<int> ids;
  for (const auto& piece : config.pieces) {
    // An id fails if it is zero, negative or already in the set.
    EXPECT_TRUE(piece.id > 0 && ids.insert(piece.id).second);
    EXPECT_EQ(generator::TopLeft(piece.footprint), (Cell{0, 0})) << "the anchor is off piece " << piece.id;
    EXPECT_TRUE(!IsCrate(piece) || piece.crateCatsNeededToOpen > 0);
  }
  for (const auto& group : config.combinedGroups) {
    // Each group takes its ids out of the set, so with groups of 1, 2 and 2, 3 the second 2 is no
    // longer there. An id that no piece has fails in the same way.
    for (int id : group.pieceIds) EXPECT_TRUE(ids.erase(id)) << "piece " << id << " is in two groups";
  }
}

// Answers how much floor is left bare.
int ExpectNoOverlaps(const MvpLevelConfig& config) {
  const CellSet floor(config.emptyCells.begin(), config.emptyCells.end());
  // Two copies of the floor, because a crate may stand over pieces and cats. Crates are taken from
  // one and pieces and cats from the other, so two things clash only within the same copy. A cell
  // off the floor fails in either.
  CellSet bare = floor;
  CellSet without_crate = floor;
  const auto take = [](CellSet& cells, Cell cell) {
    EXPECT_TRUE(cells.erase(cell)) << cell.x << "," << cell.y;
  };
  for (const auto& piece : config.pieces) {
    for (Cell cell : CellsOf(piece)) take(IsCrate(piece) ? without_crate : bare, cell);
  }
  for (const auto& cat : config.cats) take(bare, cat.position);

  generator::Shape fixtures;
  for (const auto& dispenser : config.dispensers) fixtures.push_back(dispenser.position);
  for (const auto& colored : config.coloredInGameObstacles) fixtures.push_back(colored.position);
  for (const auto& rope : config.ropes) std::ranges::copy(rope.cells, std::back_inserter(fixtures));
  for (Cell cell : fixtures) {
    // Fixtures leave both copies, so neither a crate nor anything else may share their cells.
    take(bare, cell);
    take(without_crate, cell);
  }
  // Counts the cells that are free in both copies. With ten floor cells, four under pieces and
  // cats, and a crate over two of those and one free cell, five are left.
  return static_cast<int>(
      std::ranges::count_if(bare, [&](Cell cell) { return without_crate.contains(cell); }));
}

TEST(LevelSoundness, EveryRouteWins) {
  // Stops here on a wrong count, as the loop below would pass on an empty list.
  ASSERT_EQ(ShippedLevels().size(), generator::kLevelCount);
  for (const auto& level : ShippedLevels()) EXPECT_TRUE(WinsWith(level.config, level.route)) << level.number;
}

TEST(LevelSoundness, BoardsKeepTheRulesThatTheReaderDoesNotCheck) {
  for (const auto& level : ShippedLevels()) {
    SCOPED_TRACE(level.number);
    // Too many cells, a counter beyond a byte or a repeated cat id would leave the level without hints.
    EXPECT_NO_THROW(generator::Compile(level.config)->CreateInitialState());
    EXPECT_GT(
        std::ranges::count(level.config.pieces, PieceBehaviorType::Goal, &MvpPieceConfig::pieceBehavior), 0);
    ExpectCatsEqualDemand(level.config);
    ExpectSoundPieces(level.config);
    EXPECT_GT(ExpectNoOverlaps(level.config), 0) << "a pinata needs a free cell";
  }
}

TEST(LevelSoundness, BombsAreOnPlainCatsAndLeaveThreeTimesTheRoute) {
  for (const auto& level : ShippedLevels()) {
    for (const auto& cat : generator::AllCats(level.config)) {
      if (cat.angrySeconds == 0) continue;
      EXPECT_FALSE(cat.hasStar || cat.hasKey || cat.hasHand || cat.hasScissors) << level.number;
      // A route of 12 seconds asks for a bomb of at least 36.
      EXPECT_GE(cat.angrySeconds, 3 * generator::RouteSeconds(level.route)) << level.number;
    }
  }
}

TEST(LevelSoundness, AdjustableLevelsCanBeEasedAndAreThenStillWon) {
  int adjustable = 0;
  for (const auto& level : ShippedLevels()) {
    if (level.row["adjust"].AsInt() == 0) continue;
    SCOPED_TRACE(level.number);
    ++adjustable;
    const std::vector<MvpLevelConfig> forms = generator::EasedForms(level.config);
    EXPECT_FALSE(forms.empty());
    for (const MvpLevelConfig& form : forms) {
      // A form that drops a piece must drop the cats it needed as well, or the balance is off.
      ExpectCatsEqualDemand(form);
      // The shipped route may move the piece that was removed, so each form is planned afresh and
      // the plan is turned into engine steps to be played.
      const generator::Plan plan =
          generator::PlayOnce(*generator::Compile(form), generator::kShippedPatience);
      EXPECT_TRUE(WinsWith(form, ToEngineRoute(plan.route))) << "without " << form.levelAdjustRemovedPieceId;
    }
  }
  // Also keeps the test from passing because no level was marked as adjustable.
  EXPECT_GT(adjustable, generator::kLevelCount / 2);
}

// A level with an element that the player has not met is swapped for that element's first level.
TEST(LevelSoundness, ElementsFirstAppearWhereEveryColumnOfTheElementTableSays) {
  std::map<std::string_view, int> first_seen;
  for (const auto& level : ShippedLevels()) {
    // try_emplace keeps the first number it is given, which is the lowest as long as the levels
    // come in rising order.
    for (auto element : generator::ElementsOf(level.config))
      first_seen.try_emplace(generator::IntroductionOf(element).name, level.number);
  }
  const Json table = ShippedTable("pack_tbelementlevel");
  EXPECT_EQ(table.Size(), generator::kIntroductions.size());
  for (const Json& row : table.Items()) {
    const std::string& name = row["elements"].AsString();
    for (const auto& [column, start] : row.Members()) {
      // A name that no level uses is looked up as 0, so its row fails unless it says 0.
      if (column != "elements") EXPECT_EQ(start.AsInt(), first_seen[name]) << name << " " << column;
    }
  }
}

TEST(LevelSoundness, TheGuidingHandsDragFillsAPieceOnLevelOne) {
  const MvpLevelConfig& config = ShippedLevels().front().config;
  const auto piece = std::ranges::find(config.pieces, Cell{0, 0}, &MvpPieceConfig::position);
  ASSERT_NE(piece, config.pieces.end());
  HeadlessPlayer player(config);
  // Three copies of the same step, each moving the piece that is anchored at 0, 0 by one cell.
  EXPECT_TRUE(player.Play(Route(3, RouteStep::Move(piece->id, {0, 1}))));
  // A filled piece leaves the board, so exactly one fewer must remain.
  EXPECT_EQ(player.Runtime().Pieces().size(), config.pieces.size() - 1);
}

}  // namespace
}  // namespace purlwick::test
