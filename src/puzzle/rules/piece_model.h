// A piece, with the rules that concern it alone (what it eats, which way it moves), and the groups
// that glue pieces together. The rules engine owns both and is the only code that changes them.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "puzzle/rules/occupants.h"

namespace purlwick {

class CombinedPieceGroupModel;

class PieceModel final : public GridOccupantBase {
 public:
  static constexpr GridLayer kLayers = GridLayer::Piece;

  // Counters are clamped into range. Throws std::invalid_argument for an empty footprint.
  explicit PieceModel(const MvpPieceConfig& config);

  GridLayer Layer() const override { return kLayers; }
  int Id() const { return id_; }
  bool IsRemoved() const { return removed_; }
  MvpPieceConfig ToConfig() const;

  // Kind.
  PieceBehaviorType BehaviorType() const { return behavior_; }
  bool IsGoalPiece() const { return behavior_ == PieceBehaviorType::Goal; }
  bool CountsTowardObjective() const { return IsGoalPiece(); }
  bool IsStonePiece() const { return behavior_ == PieceBehaviorType::Stone; }
  bool IsObstaclePiece() const { return IsStonePiece(); }
  bool IsCratePiece() const { return behavior_ == PieceBehaviorType::Crate; }

  // Shape.
  int Area() const { return static_cast<int>(locals_.size()); }
  bool IsShrunk() const { return shrunk_; }
  bool IsSquareShape() const;
  bool ContainsBoardCell(Cell board_cell) const { return HasLocal(board_cell - position_); }
  int GetMinDistanceSquaredToCell(Cell board_cell) const;

  // Layers. The inner one is eaten first; Color() and the unprefixed counts are the current layer's.
  ElementColor OuterColor() const { return outer_color_; }
  int OuterRequiredCats() const { return outer_.needed; }
  int OuterConsumedCats() const { return outer_.done; }
  bool HasInnerLayer() const { return inner_.needed > 0; }
  ElementColor InnerLayerColor() const { return inner_color_; }
  int InnerLayerCatsRequired() const { return inner_.needed; }
  int InnerConsumedCats() const { return inner_.done; }
  bool IsInnerLayerActive() const { return inner_.Remaining() > 0; }
  bool ShouldRenderInnerLayer() const { return IsInnerLayerActive(); }
  bool IsWaitingInnerLayerClearAnim() const { return waiting_for_clear_anim_; }
  ElementColor Color() const { return IsInnerLayerActive() ? inner_color_ : outer_color_; }
  bool HasStar() const { return has_star_; }
  int RequiredCats() const { return CurrentLayer().needed; }
  int ConsumedCats() const { return CurrentLayer().done; }
  int RemainingCats() const { return CurrentLayer().Remaining(); }
  bool IsComplete() const { return IsGoalPiece() && !IsMysteryActive() && RemainingCats() == 0; }

  // Ice.
  int InitialIceCount() const { return ice_.needed; }
  int IceProgress() const { return ice_.done; }
  int RemainingIceCount() const { return ice_.Remaining(); }
  bool HasIce() const { return ice_.needed > 0; }
  bool IsFrozen() const { return ice_.Remaining() > 0; }

  // Lock.
  bool HasLock() const { return has_lock_; }
  ElementColor LockColor() const { return lock_color_; }
  int KeysRequired() const { return keys_.needed; }
  int KeysProgress() const { return keys_.done; }
  int RemainingKeys() const { return keys_.Remaining(); }
  bool IsLocked() const { return has_lock_ && keys_.Remaining() > 0; }

  // Mystery.
  int MysteryCount() const { return mystery_count_; }
  bool IsMysteryActive() const { return mystery_count_ > 0; }
  bool HasEverBeenMystery() const { return ever_mystery_; }

  // Being a crate, and being under one.
  int CrateCatsNeededToOpen() const { return crate_hits_.needed; }
  int CrateHitProgress() const { return crate_hits_.done; }
  int RemainingCrateHits() const { return IsCratePiece() ? crate_hits_.Remaining() : 0; }
  int CoveringCrateId() const { return covering_crate_id_; }
  bool IsCoveredByCrate() const { return covering_crate_id_ > 0; }

  // Group.
  CombinedPieceGroupModel* CombinedGroup() const { return group_; }
  int CombinedGroupId() const;
  // From the group's top left corner as it was built.
  Cell CombinedGroupOffset() const { return group_offset_; }
  bool IsCombinedMember() const;
  bool HasEverBeenCombined() const { return ever_combined_; }
  // Removed members included; empty without a group.
  std::span<PieceModel* const> CombinedMembers() const;
  int CombinedAliveMemberCount() const;

  // Moving. A mystery piece moves, though it does not eat.
  MovementConstraint Constraint() const { return constraint_; }
  bool CanMove() const { return !IsCratePiece() && !IsCoveredByCrate() && !IsLocked() && !IsFrozen(); }
  bool IsDirectionAllowed(Cell direction) const;

  // Eating.
  bool CanAcceptCats() const { return IsGoalPiece() && CanMove() && !IsMysteryActive(); }
  bool CanAcceptPinata() const { return !removed_ && CanMove(); }
  bool CanAcceptCatAtLocal(Cell local, const CatModel& cat) const;
  // One entry for each gated cell.
  const std::vector<MvpCatGateConfig>& CatGates() const { return cat_gates_; }
  bool HasCatGates() const { return !cat_gates_.empty(); }
  CatGateDirection CatGatesAt(Cell local) const;
  // `entry_direction` points from the piece towards the cat.
  bool IsCatGateBlocked(Cell local, Cell entry_direction) const {
    return HasAny(CatGatesAt(local), GateSide(entry_direction));
  }

  // Changes, for the rules engine. A Try answers whether it did anything.
  void SetPosition(Cell cell) { position_ = cell; }
  void AddConsumed() { (IsInnerLayerActive() ? inner_ : outer_).TryAdvance(); }
  void BeginWaitingInnerLayerClearAnim() { waiting_for_clear_anim_ = true; }
  void EndWaitingInnerLayerClearAnim() { waiting_for_clear_anim_ = false; }
  bool TryConsumeKey(ElementColor key) { return has_lock_ && key == lock_color_ && keys_.TryAdvance(); }
  bool TryAdvanceIce() { return ice_.TryAdvance(); }
  bool TryUnlockIce();
  bool TryConsumeCrateHit() { return IsCratePiece() && crate_hits_.TryAdvance(); }
  bool TryAdvanceMystery();
  void SetCoveredByCrate(int crate_id) { covering_crate_id_ = std::max(crate_id, 0); }
  void RevealFromCrate() { covering_crate_id_ = 0; }
  // Throws std::out_of_range for a cell that is not the piece's.
  void ApplyShrinkAtCell(Cell board_cell);
  void BindCombinedGroup(CombinedPieceGroupModel& group, Cell offset);
  void ClearCombinedGroup();
  void MarkRemoved() { removed_ = true; }

 private:
  // Always 0 <= done <= needed.
  struct Progress {
    Progress() = default;
    Progress(int total, int so_far) : needed(std::max(total, 0)), done(std::clamp(so_far, 0, needed)) {}

    int Remaining() const { return needed - done; }
    bool TryAdvance();

    int needed = 0;
    int done = 0;
  };

  bool HasLocal(Cell local) const { return std::ranges::find(locals_, local) != locals_.end(); }
  const Progress& CurrentLayer() const { return IsInnerLayerActive() ? inner_ : outer_; }

  int id_;
  PieceBehaviorType behavior_;
  ElementColor outer_color_;
  ElementColor inner_color_;
  ElementColor lock_color_;
  MovementConstraint constraint_;
  bool has_star_;
  bool has_lock_;
  Progress outer_;  // Both layers need nothing unless this is a goal piece.
  Progress inner_;
  Progress ice_;
  Progress keys_;
  Progress crate_hits_;
  int mystery_count_;
  bool ever_mystery_;
  std::vector<MvpCatGateConfig> cat_gates_;
  int covering_crate_id_ = 0;
  bool waiting_for_clear_anim_ = false;
  bool shrunk_ = false;
  bool removed_ = false;
  CombinedPieceGroupModel* group_ = nullptr;
  Cell group_offset_{};
  bool ever_combined_ = false;
};

// Pieces that move as one until any of them leaves the board or is shrunk.
class CombinedPieceGroupModel {
 public:
  // Repeats are dropped.
  CombinedPieceGroupModel(int id, std::span<PieceModel* const> members);

  int Id() const { return id_; }
  bool IsActive() const { return active_; }
  const std::vector<PieceModel*>& Members() const { return members_; }
  int AliveMemberCount() const;

  // Removed members keep their binding, so that their views can still tell what they belonged to.
  void ReleaseRemainingMembers();

 private:
  int id_;
  std::vector<PieceModel*> members_;
  bool active_ = true;
};

}  // namespace purlwick
