// A board with everything that can move taken off it: only walls, floors, ropes, barricades and pieces
// that are stuck remain. On it, how far a piece is from a cat is one breadth-first walk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/solver/state_view.h"
#include "puzzle/solver/task_static_data.h"

namespace purlwick {

// Moves per anchor cell, RemovedCell included; -1 where there is no way.
using AnchorDistances = std::array<int16_t, 256>;

// The way for one piece to one cat, from every anchor.
struct MotionField {
  AnchorDistances Distances;        // to the nearest anchor that is one move short of the cat
  std::vector<CellMask> Corridors;  // per anchor that has a distance: the cells swept on that way
  std::vector<int> LandingAnchors;  // where the piece takes the cat
};

struct RelaxedEater {
  int PieceIndex;
  int Cost;  // moves, the one onto the cat included
};

class RelaxedBoard {
 public:
  explicit RelaxedBoard(const PurlwickSolverLevel& level);

  // The bytes must stay as they are while questions are asked.
  void Load(std::span<const uint8_t> state);

  // The pieces that could eat the cat as they are now, cheapest first; valid until the next call. A queued
  // cat is treated as if it were at the head: ask StateView::IsCatAvailable first where that matters.
  std::span<const RelaxedEater> SortedEaters(int cat);
  std::optional<RelaxedEater> TryEstimateRelaxedCost(int cat);

  void BuildField(int piece, int cat, MotionField& field);

 private:
  struct Reach {
    bool is_known = false;
    CellMask legal_anchors;
    AnchorDistances from_piece;
  };

  const Reach& ReachOf(int piece);
  template <class Visit>
  void ForEachApproach(int piece, int cat, Visit visit);
  void Flood(int piece, const CellMask& legal_anchors, const CellMask& sources, AnchorDistances& distances);

  const PurlwickSolverLevel& level_;
  PurlwickTaskStaticData static_data_;
  StateView state_;
  CellMask blocked_;
  std::vector<Reach> reaches_;  // per piece, worked out when first asked for
  std::vector<RelaxedEater> eaters_;
  std::vector<int> flood_order_;
};

}  // namespace purlwick
