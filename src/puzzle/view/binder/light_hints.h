// The light hint's pairs: an outlined cat, on the board or at the front of a dispenser, and the piece for it.
#pragma once

#include <optional>

#include "base/math.h"
#include "base/ordered_map.h"

namespace purlwick {

class BoardContext;
class EntityViews;
struct LightHintPositions;

class LightHints {
 public:
  using PieceByCat = OrderedMap<int, int>;

  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
  };

  LightHints(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  // The pairs outlast a Bind: it is the page that decides when they go.
  void Inherit(const LightHints& earlier) { pairs_ = earlier.pairs_; }
  const PieceByCat& Pairs() const { return pairs_; }

  bool TryShow(int piece_id, int cat_id);
  bool Remove(int piece_id, int cat_id);
  void Clear();
  bool IsTarget(int piece_id, int cat_id) const;
  bool CanShow(int cat_id) const { return CatPosition(cat_id).has_value(); }
  std::optional<LightHintPositions> Positions(int piece_id, int cat_id) const;

  // Hides the outlines for a while, keeping the pairs.
  void SetSuspended(bool suspended);
  // After cats have moved between a dispenser's previews.
  void RefreshOutlines() const;

 private:
  void Outline(int cat_id, bool active) const;
  void Highlight(int piece_id, bool active) const;
  std::optional<Vec2> CatPosition(int cat_id) const;

  BoardContext& board_;
  Uses uses_;
  PieceByCat pairs_;
  bool suspended_ = false;
};

}  // namespace purlwick
