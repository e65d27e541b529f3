// The shipped levels as a course: that they are puzzles, rise in waves and do not repeat themselves.
#include <gtest/gtest.h>

#include "content/shipped_levels.h"
#include "generator/analysis.h"
#include "generator/shapes.h"
#include "generator/shipping.h"
#include "puzzle/solver/simulator.h"

namespace purlwick::test {
namespace {

using namespace generator;

// Levels up to this number may be sparse and do not count towards the share of puzzles.
constexpr int kOpeningLevels = 20;

// The shipped route, counted in drags.
Plan PlanOf(const MvpLevelConfig& config, const Route& route) {
  const auto level = Compile(config);
  PurlwickSolverSimulator simulator(*level);
  std::vector<uint8_t> state = level->CreateInitialState().Bytes;
  Plan plan;
  int eaten_in_drag = 0;
  for (size_t i = 0; i < route.size(); ++i) {
    // The index of the step's offset in kMoveOffsets becomes the solver's direction, so that table
    // and the enum must keep the same order, and each step must be one of its offsets.
    const auto direction = std::ranges::find(kMoveOffsets, route[i].cell) - kMoveOffsets.begin();
    plan.route.push_back({route[i].id, static_cast<PurlwickSolverDirection>(direction)});
    PurlwickTransitionSummary summary;
    // The state is both input and output, so each step starts from where the last one ended.
    simulator.TryApplyAction(state, state, plan.route.back(), summary);
    eaten_in_drag += summary.ConsumedCatCount;
    // A drag is a run of steps with the same piece: ids 1 1 2 1 make three drags. It ends when the
    // next step has another id or the route is over.
    if (i + 1 < route.size() && route[i + 1].id == route[i].id) continue;
    ++plan.drags;
    // A drag that ate nothing is an aside. The exchange also sets the count back to zero for the
    // next drag.
    plan.asides += std::exchange(eaten_in_drag, 0) == 0;
  }
  return plan;
}

// What stands where, without colours, the same whichever way the board is turned.
std::vector<std::tuple<int, int, int>> Silhouette(const MvpLevelConfig& config) {
  // The cells and kinds run in parallel: 0 for floor, -1 for a cat, and a piece's size for each
  // cell it covers. A floor cell under a cat is therefore listed twice, with 0 and with -1.
  Shape cells = config.emptyCells;
  std::vector<int> kinds(cells.size(), 0);
  const auto add = [&](Cell cell, int kind) {
    cells.push_back(cell);
    kinds.push_back(kind);
  };
  for (const auto& cat : config.cats) add(cat.position, -1);
  for (const auto& piece : config.pieces) {
    for (Cell cell : CellsOf(piece)) add(cell, static_cast<int>(piece.footprint.size()));
  }
  std::vector<std::vector<std::tuple<int, int, int>>> views(8);
  for (int orientation = 0; orientation < 8; ++orientation) {
    // Pairing turned[i] with kinds[i] relies on Turned keeping the order of the cells.
    const Shape turned = Turned(cells, orientation);
    for (size_t i = 0; i < turned.size(); ++i)
      views[orientation].emplace_back(turned[i].x, turned[i].y, kinds[i]);
    // Sorting takes out the order in which the config happens to list its cats and pieces.
    std::ranges::sort(views[orientation]);
  }
  // The smallest of the eight views stands for them all, so boards that differ only by orientation
  // compare equal.
  return std::ranges::min(views);
}

TEST(LevelDesign, NoTwoBoardsAreAlike) {
  std::map<std::vector<std::tuple<int, int, int>>, int> seen;
  // try_emplace keeps the first number stored for a silhouette. If levels 7 and 30 looked alike,
  // 30 would get 7 back and the failure would show both.
  for (const auto& level : ShippedLevels())
    EXPECT_EQ(seen.try_emplace(Silhouette(level.config), level.number).first->second, level.number);
}

TEST(LevelDesign, AfterTheOpeningBoardsAreFullAndMostArePuzzles) {
  int puzzles = 0;
  for (const auto& level : ShippedLevels()) {
    const bool is_puzzle = NeedsAside(*Compile(level.config));
    // This stands before the skip below, so a graded level must be a puzzle even in the opening.
    EXPECT_TRUE(is_puzzle || level.Grade() == 0) << level.number;
    if (level.number <= kOpeningLevels) continue;
    puzzles += is_puzzle;
    EXPECT_GE(FillPercent(level.config), 50) << level.number;
  }
  EXPECT_GT(2 * puzzles, kLevelCount - kOpeningLevels);
}

TEST(LevelDesign, EachElementIsIntroducedOnASmallBoardAndThenKeepsMattering) {
  std::map<Element, int> returns;
  for (const auto& level : ShippedLevels()) {
    const std::vector<Element> elements = ElementsOf(level.config);
    if (IsIntroduction(level.number)) {
      EXPECT_EQ(elements.size(), 1) << level.number;
      EXPECT_LE(level.config.emptyCells.size(), 40) << level.number;
      // An introduction does not count towards the returns of its element.
      continue;
    }
    if (level.number > 100) EXPECT_TRUE(elements.size() >= 2 && elements.size() <= 4) << level.number;
    const Plan plan = PlanOf(level.config, level.route);
    // Adds one for each level where the element matters. An element that never returns is read as
    // 0 below and fails.
    for (Element element : elements) returns[element] += Matters(level.config, element, plan);
  }
  for (const Introduction& each : kIntroductions) EXPECT_GE(returns[each.element], 20) << each.name;
}

TEST(LevelDesign, PeaksComeEveryFifthLevelAndAreHarderThanTheirNeighbors) {
  const auto& levels = ShippedLevels();
  const auto effort = [&](size_t i) { return PlanOf(levels[i].config, levels[i].route).Effort(); };
  std::map<int, int> graded;
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].number);
    ++graded[levels[i].Grade()];
    EXPECT_GT(levels[i].row["time_booster"].AsInt(), RouteSeconds(levels[i].route));
    if (levels[i].Grade() == 0) continue;
    // A graded level is compared with the one before it, so the first level has to be of grade 0.
    EXPECT_GT(effort(i), effort(i - 1));
    if (i + 1 == levels.size()) continue;
    EXPECT_EQ(levels[i + 1].Grade(), 0);
    // At least one and a half times the next level's effort: a peak of 30 allows at most 20 after
    // it.
    EXPECT_GE(2 * effort(i), 3 * effort(i + 1));
  }
  EXPECT_NEAR(graded[1], kLevelCount / 10.0, 1);
  EXPECT_NEAR(graded[2], kLevelCount / 10.0, 1);
}

}  // namespace
}  // namespace purlwick::test
