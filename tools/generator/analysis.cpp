/*
 * Tests a level by loose bounds and by exact play. The loose half lets pieces spread over the
 * board from their starts and strikes off the cats they touch, until a pass changes nothing; it
 * can prove cats out of reach but not that a level can be won. The exact half works on solver
 * states, either searching plays made up of eating drags or running a route through the simulator.
 * Whether an element counts is judged mainly by planning the level without it and trying that
 * route on the real one.
 */
#include "generator/analysis.h"

#include <unordered_set>

#include "generator/reach.h"
#include "generator/shapes.h"

namespace purlwick::generator {
namespace {

constexpr size_t kDirectSearchBoards = 600;
constexpr int kLiftedPatience = 300;

// Lets every piece roam from its start, again and again, and strikes off each cat that it touches. Whatever
// could hinder a piece only for a time is ignored, so a cat that is left can truly never be eaten.
class Roaming {
 public:
  // Without blocking, every piece counts as gone from the outset, so only disliked cats and the
  // open anchors limit a sweep.
  Roaming(const PurlwickSolverLevel& level, bool pieces_block)
      : level_(level), eaten_(level.CatCount()), gone_(level.PieceCount(), !pieces_block) {}

  // Freed pieces count towards another pass as well as eaten cats, since either can open cells.
  // Say piece 0 is walled in by piece 1: pass one ends at 1 eaten + 1 freed = 2, pass two lets
  // piece 0 eat for 4, and pass three changes nothing and ends the loop.
  int CountEaten() {
    for (int before = -1; before != eaten_count_ + freed_count_;) {
      before = eaten_count_ + freed_count_;
      for (int piece = 0; piece < level_.PieceCount(); ++piece) {
        if (level_.Pieces()[piece].IsGoal()) Roam(piece);
      }
    }
    return eaten_count_;
  }

 private:
  bool Likes(int piece, int cat) const {
    const auto& eater = level_.Pieces()[piece];
    const auto& meal = level_.Cats()[cat];
    return meal.HasStar == eater.HasStar &&
           (meal.Color == eater.OuterColor || (eater.HasInnerLayer && meal.Color == eater.InnerLayerColor));
  }

  bool MoveTogether(int piece, int other) const {
    const auto& groups = level_.Pieces()[piece].GroupIndices;
    return piece == other || (!groups.empty() && groups == level_.Pieces()[other].GroupIndices);
  }

  CellMask Swept(int piece) const {
    CellMask blocked;
    for (int cat = 0; cat < level_.CatCount(); ++cat) {
      if (!eaten_[cat] && !Likes(piece, cat)) blocked.Add(level_.Cats()[cat].PositionCell);
    }
    // Crates never block here, nor do the piece's own group, which travels with it.
    for (int other = 0; other < level_.PieceCount(); ++other) {
      if (!gone_[other] && !level_.Pieces()[other].IsCrate() && !MoveTogether(piece, other))
        blocked |= level_.Footprint(other, level_.Pieces()[other].PositionCell);
    }

    // Both layers' anchors are open from the start, which can only widen the sweep and so keeps
    // the bound valid.
    const auto& roamer = level_.Pieces()[piece];
    CellMask open = roamer.OuterAnchors;
    if (roamer.HasInnerLayer) open |= roamer.InnerAnchors;
    CellMask seen;
    CellMask swept;
    for (std::vector<int> anchors{roamer.PositionCell}; !anchors.empty();) {
      const int anchor = anchors.back();
      anchors.pop_back();
      swept |= level_.Footprint(piece, anchor);
      for (Direction direction : kSolverDirections) {
        const int next = level_.Neighbor(anchor, direction);
        if (!roamer.Allows(direction) || !open.Contains(next) || seen.Contains(next)) continue;
        // Marked before the test for blocking, so that a refused anchor is not tried again from
        // another side.
        seen.Add(next);
        if (!level_.Footprint(piece, next).Intersects(blocked)) anchors.push_back(next);
      }
    }
    return swept;
  }

  void Roam(int piece) {
    const CellMask swept = Swept(piece);
    const auto touches = [&](const PurlwickSolverCatDefinition& cat) {
      // A queued cat has to be called out, so touching any trigger of its dispenser counts as
      // touching it.
      if (!cat.IsQueued()) return swept.Contains(cat.PositionCell);
      return std::ranges::any_of(level_.Dispensers()[cat.DispenserIndex].Triggers,
                                 [&](const auto& trigger) { return swept.Contains(trigger.Cell); });
    };
    for (int cat = 0; cat < level_.CatCount(); ++cat) {
      if (!Likes(piece, cat) || !touches(level_.Cats()[cat])) continue;
      // A cat already eaten by another piece still frees this one and its group, because this
      // piece could have gone there instead.
      if (!eaten_[cat]) ++eaten_count_;
      eaten_[cat] = true;
      for (int other = 0; other < level_.PieceCount(); ++other) {
        if (gone_[other] || !MoveTogether(piece, other)) continue;
        gone_[other] = true;
        ++freed_count_;
      }
    }
  }

  const PurlwickSolverLevel& level_;
  std::vector<bool> eaten_;
  std::vector<bool> gone_;  // has been somewhere else, and is taken to be out of everyone's way
  int eaten_count_ = 0;
  int freed_count_ = 0;
};

// Searches depth first over boards that follow from meals alone. False also covers giving up after
// too many boards, so only true is a proof.
bool IsEveryDirectPlayLost(const PurlwickSolverLevel& level) {
  Reach reach(level);
  std::unordered_set<uint64_t> seen;
  for (std::vector<Bytes> open{level.CreateInitialState().Bytes}; !open.empty();) {
    const Bytes state = std::move(open.back());
    open.pop_back();
    if (StateView(level, state).IsSolved() || seen.size() > kDirectSearchBoards) return false;
    for (int piece = 0; piece < level.PieceCount(); ++piece) {
      reach.Explore(state, piece);
      for (const Reach::Meal& meal : reach.Meals()) {
        if (seen.insert(PurlwickStateHasher::Compute(meal.after)).second) open.push_back(meal.after);
      }
    }
  }
  return true;
}

// A refused action ends the replay at once and counts as a loss, as does a route that stops short
// of a solved board.
bool Wins(const PurlwickSolverLevel& level, std::span<const PurlwickSolverAction> route) {
  PurlwickSolverSimulator simulator(level);
  Bytes state = level.CreateInitialState().Bytes;
  PurlwickTransitionSummary summary;
  const auto play = [&](PurlwickSolverAction action) {
    return simulator.TryApplyAction(state, state, action, summary);
  };
  return std::ranges::all_of(route, play) && StateView(level, state).IsSolved();
}

}  // namespace

// Overlapping cells count once and the share is rounded down: 25 filled of 42 give 59. The level
// must have at least one empty cell.
int FillPercent(const MvpLevelConfig& level) {
  CellSet filled;
  for (const auto& piece : level.pieces) {
    for (Cell cell : CellsOf(piece)) filled.insert(cell);
  }
  for (const auto& cat : level.cats) filled.insert(cat.position);
  return static_cast<int>(100 * filled.size() / level.emptyCells.size());
}

int ColorCount(const MvpLevelConfig& level) {
  std::set<ElementColor> colors;
  for (const auto& cat : AllCats(level)) colors.insert(cat.color);
  return static_cast<int>(colors.size());
}

int CountReachableCats(const PurlwickSolverLevel& level) { return Roaming(level, false).CountEaten(); }

// The cheap bound goes first: if pieces that stay put until they eat cannot reach every cat, the
// search is skipped.
bool NeedsAside(const PurlwickSolverLevel& level) {
  return Roaming(level, true).CountEaten() < level.CatCount() || IsEveryDirectPlayLost(level);
}

// The route must be legal on this level, since the simulator's verdict on each action is not
// looked at.
CellMask CellsCrossed(const PurlwickSolverLevel& level, const Plan& plan) {
  PurlwickSolverSimulator simulator(level);
  Bytes state = level.CreateInitialState().Bytes;
  CellMask crossed;
  for (PurlwickSolverAction action : plan.route) {
    for (int piece = 0; piece < level.PieceCount(); ++piece)
      crossed |= StateView(level, state).Footprint(piece);
    PurlwickTransitionSummary summary;
    simulator.TryApplyAction(state, state, action, summary);
  }
  return crossed;
}

bool Matters(const MvpLevelConfig& level, Element element, const Plan& plan) {
  if (element == Element::Stone) {
    const auto moves_stone = [&](PurlwickSolverAction action) {
      return std::ranges::find(level.pieces, action.PieceId, &MvpPieceConfig::id)->isObstacle;
    };
    return std::ranges::any_of(plan.route, moves_stone);
  }
  const MvpLevelConfig lifted = Without(level, element);
  if (lifted == level) return true;  // It holds cats that must be eaten.
  const auto compiled = Compile(level);
  if (element == Element::ColorFloor) {
    const CellMask crossed = CellsCrossed(*compiled, plan);
    const auto is_crossed = [&](const auto& floor) {
      return crossed.Contains(compiled->ToCell(floor.position));
    };
    // With no coloured floor on the route the answer is settled, and the planner need not run.
    if (std::ranges::none_of(level.coloredInGameObstacles, is_crossed)) return false;
  }
  // If the lifted level is not won within its patience there is no easier route to compare, and
  // the element counts as not mattering.
  const Plan easy = PlayOnce(*Compile(lifted), kLiftedPatience);
  return easy.won && !Wins(*compiled, easy.route);
}

}  // namespace purlwick::generator
