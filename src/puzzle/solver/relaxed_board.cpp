/*
 * Estimates how many moves a piece needs to eat a cat when the other movable pieces are ignored.
 * Load marks the cells that stay blocked and drops the old walks; after that, the legal anchors
 * and distances of a piece are worked out on first use and kept until the next Load. Cost
 * estimates read distances walked out from the piece, while BuildField walks the other way, from
 * the cat back to every anchor that can reach it. Both walks share one queue, so one object serves
 * one caller at a time.
 */
#include "puzzle/solver/relaxed_board.h"

#include <algorithm>

namespace purlwick {

RelaxedBoard::RelaxedBoard(const PurlwickSolverLevel& level)
    : level_(level), static_data_(level), reaches_(level.PieceCount()) {
  eaters_.reserve(level.PieceCount());
  flood_order_.reserve(level.CellCount());
}

void RelaxedBoard::Load(std::span<const uint8_t> state) {
  state_ = {level_, state};
  blocked_ = state_.RopeAndBarricadeCells();
  for (int piece = 0; piece < level_.PieceCount(); ++piece) {
    // A stuck piece is an obstacle to itself as well: its own anchor is then not legal, so its
    // walk has no source and its distances all stay at -1.
    if (!state_.CanMove(piece)) blocked_ |= state_.Footprint(piece);
    reaches_[piece].is_known = false;
  }
}

// Calls visit(landing, approach) for each move that would put a cell of the piece on the cat, or on a
// trigger of the cat's dispenser.
template <class Visit>
void RelaxedBoard::ForEachApproach(int piece, int cat, Visit visit) {
  const auto& definition = state_.Piece(piece);
  const CellMask& legal = ReachOf(piece).legal_anchors;
  const auto land_on = [&](int target) {
    for (int local = 0; local < definition.Area(); ++local) {
      // The anchor that puts this cell of the piece on the target: with target 37 and offset 2 the
      // piece lands at 35. The result may fall outside the board, so the range is checked before
      // the mask is asked.
      const int landing = target - definition.CellOffsets[local];
      if (landing < 0 || landing >= level_.CellCount() || !legal.Contains(landing)) continue;
      for (auto direction : kSolverDirections) {
        // Where the piece stands just before the last move, one step back from the landing. Both
        // ends must be legal anchors. A pair can be visited more than once when several cells or
        // triggers match, which does not matter to the callers: they take a minimum or fill masks.
        const int approach = level_.Neighbor(landing, Opposite(direction));
        if (definition.Allows(direction) && !definition.IsGateBlocked(local, direction) &&
            legal.Contains(approach)) {
          visit(landing, approach);
        }
      }
    }
  };
  const auto& meal = level_.Cats()[cat];
  if (meal.IsQueued()) {
    for (const auto& trigger : level_.Dispensers()[meal.DispenserIndex].Triggers) land_on(trigger.Cell);
  } else {
    land_on(meal.PositionCell);
  }
}

std::span<const RelaxedEater> RelaxedBoard::SortedEaters(int cat) {
  eaters_.clear();
  if (state_.IsCatConsumed(cat)) return eaters_;
  for (int piece : static_data_.GetCandidatePieceIndexes(cat)) {
    if (!state_.CanMove(piece) || state_.MysteryLeft(piece) > 0 || state_.IsComplete(piece) ||
        state_.Color(piece) != level_.Cats()[cat].Color) {
      continue;
    }
    // Moves can be undone on this board, so one walk out from the piece serves every cat.
    const AnchorDistances& distances = ReachOf(piece).from_piece;
    int nearest = -1;
    ForEachApproach(piece, cat, [&](int, int approach) {
      if (distances[approach] >= 0 && (nearest < 0 || distances[approach] < nearest))
        nearest = distances[approach];
    });
    if (nearest < 0) continue;
    // Inserting at the upper bound keeps the list sorted, with equal costs in candidate order. The
    // added 1 is the move onto the cat: an approach 3 moves away costs 4.
    eaters_.insert(std::ranges::upper_bound(eaters_, nearest + 1, {}, &RelaxedEater::Cost),
                   {piece, nearest + 1});
  }
  return eaters_;
}

std::optional<RelaxedEater> RelaxedBoard::TryEstimateRelaxedCost(int cat) {
  const auto eaters = SortedEaters(cat);
  return eaters.empty() ? std::nullopt : std::optional(eaters.front());
}

void RelaxedBoard::BuildField(int piece, int cat, MotionField& field) {
  CellMask landings;
  CellMask approaches;
  ForEachApproach(piece, cat, [&](int landing, int approach) {
    landings.Add(landing);
    approaches.Add(approach);
  });
  field.LandingAnchors.clear();
  landings.ForEach([&](int anchor) { field.LandingAnchors.push_back(anchor); });

  Flood(piece, ReachOf(piece).legal_anchors, approaches, field.Distances);
  // Entries from an earlier use of the field are not cleared, so a corridor means something only
  // where the distance is not -1.
  field.Corridors.resize(level_.CellCount());
  // Nearer anchors come first, so the rest of each way is already known.
  for (int anchor : flood_order_) {
    field.Corridors[anchor] = level_.Footprint(piece, anchor);
    if (field.Distances[anchor] == 0) continue;
    for (auto direction : kSolverDirections) {
      const int next = level_.Neighbor(anchor, direction);
      // The distance here is at least 1, so the wanted value is at least 0 and an unreachable
      // neighbour, at -1, can never match. The first direction that fits decides the way, even if
      // others are as short.
      if (!state_.Piece(piece).Allows(direction) || field.Distances[next] != field.Distances[anchor] - 1)
        continue;
      field.Corridors[anchor] |= field.Corridors[next];
      break;
    }
  }
}

const RelaxedBoard::Reach& RelaxedBoard::ReachOf(int piece) {
  Reach& reach = reaches_[piece];
  if (reach.is_known) return reach;
  reach.is_known = true;
  reach.legal_anchors = {};
  state_.StaticAnchors(piece).ForEach([&](int anchor) {
    if (!level_.Footprint(piece, anchor).Intersects(blocked_)) reach.legal_anchors.Add(anchor);
  });
  CellMask start;
  start.Add(state_.Anchor(piece));
  Flood(piece, reach.legal_anchors, start & reach.legal_anchors, reach.from_piece);
  return reach;
}

void RelaxedBoard::Flood(int piece, const CellMask& legal_anchors, const CellMask& sources,
                         AnchorDistances& distances) {
  distances.fill(-1);
  flood_order_.clear();
  sources.ForEach([&](int anchor) {
    distances[anchor] = 0;
    flood_order_.push_back(anchor);
  });
  const auto& definition = state_.Piece(piece);
  // The list is both the queue and the visiting order that BuildField reads afterwards. An anchor
  // enters it once, when its distance is set, so distances along it never go down.
  for (size_t head = 0; head < flood_order_.size(); ++head) {
    const int anchor = flood_order_[head];
    for (auto direction : kSolverDirections) {
      const int next = level_.Neighbor(anchor, direction);
      if (!definition.Allows(direction) || !legal_anchors.Contains(next) || distances[next] >= 0) continue;
      distances[next] = distances[anchor] + 1;
      flood_order_.push_back(next);
    }
  }
}

}  // namespace purlwick
