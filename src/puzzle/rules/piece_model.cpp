/*
 * Builds a piece from its config, answers questions about it, and writes its present state back as
 * a config. The constructor forces odd input into range, so the other methods can rely on a
 * footprint with at least one cell, counters within bounds and one gate entry per cell. Groups and
 * pieces point at each other without owning: building a group records its members, and each piece
 * then needs its own BindCombinedGroup call. Removal, crate cover and group binding are not part
 * of ToConfig's result.
 */
#include "puzzle/rules/piece_model.h"

#include <limits>

#include "base/format.h"

namespace purlwick {
namespace {

const std::vector<Cell>& FootprintOf(const MvpPieceConfig& config) {
  if (config.footprint.empty()) throw std::invalid_argument("piece.footprint 不能为空");
  return config.footprint;
}

}  // namespace

bool PieceModel::Progress::TryAdvance() {
  if (done == needed) return false;
  ++done;
  return true;
}

PieceModel::PieceModel(const MvpPieceConfig& config)
    : GridOccupantBase(config.position, FootprintOf(config)),
      id_(config.id),
      behavior_(config.pieceBehavior),
      outer_color_(config.color),
      inner_color_(config.innerLayerColor),
      lock_color_(config.lockColor),
      constraint_(IsCratePiece() ? MovementConstraint::None : config.orientationConstraint),
      has_star_(config.hasStar),
      has_lock_(config.hasLock),
      ice_(config.iceCount, config.iceProgress),
      keys_(config.numberOfKeysRequired, config.keysProgress),
      crate_hits_(config.crateCatsNeededToOpen, config.crateHitProgress),
      mystery_count_(std::max(config.mysteryCount, 0)),
      ever_mystery_(config.mysteryCount > 0) {
  // A goal layer needs at least one cat: an inner layer of 0 would read as no layer, and an outer
  // one of 0 as complete from the start.
  if (IsGoalPiece()) {
    outer_ = {std::max(config.catsRequired, 1), config.outerConsumedCats};
    if (config.hasInnerLayer) inner_ = {std::max(config.innerLayerCatsRequired, 1), config.innerConsumedCats};
  }
  // The last gate given for a cell replaces earlier ones, but an entry of None is skipped and so
  // does not remove a gate set before it.
  for (const MvpCatGateConfig& gate : config.catGates) {
    if (gate.directions == CatGateDirection::None) continue;
    const auto earlier = std::ranges::find(cat_gates_, gate.localPosition, &MvpCatGateConfig::localPosition);
    if (earlier == cat_gates_.end()) {
      cat_gates_.push_back(gate);
    } else {
      *earlier = gate;
    }
  }
}

// The colour is the outer one even while the inner layer is active. Counters go out as total and
// progress, but the mystery count as what is left.
MvpPieceConfig PieceModel::ToConfig() const {
  return {.id = id_,
          .pieceBehavior = behavior_,
          .color = outer_color_,
          .catsRequired = outer_.needed,
          .iceCount = ice_.needed,
          .hasInnerLayer = HasInnerLayer(),
          .innerLayerColor = inner_color_,
          .innerLayerCatsRequired = inner_.needed,
          .orientationConstraint = constraint_,
          .footprint = locals_,
          .position = position_,
          .hasStar = has_star_,
          .hasLock = has_lock_,
          .numberOfKeysRequired = keys_.needed,
          .lockColor = lock_color_,
          .isObstacle = IsObstaclePiece(),
          .crateCatsNeededToOpen = crate_hits_.needed,
          .outerConsumedCats = outer_.done,
          .innerConsumedCats = inner_.done,
          .keysProgress = keys_.done,
          .iceProgress = ice_.done,
          .crateHitProgress = crate_hits_.done,
          .mysteryCount = mystery_count_,
          .catGates = cat_gates_};
}

// Equal sides and a full count are not enough: four entries with one repeated can span a 2 by 2
// box and still leave a hole, hence the set.
bool PieceModel::IsSquareShape() const {
  const auto [left, right] = std::ranges::minmax(locals_, {}, &Cell::x);
  const auto [top, bottom] = std::ranges::minmax(locals_, {}, &Cell::y);
  const int side = right.x - left.x + 1;
  return side == bottom.y - top.y + 1 && side * side == Area() &&
         CellSet(locals_.begin(), locals_.end()).size() == locals_.size();
}

// Stays squared to keep to whole numbers. From cells (2,1) and (3,1) to (5,1) the gaps are 3 and
// 2, so the answer is 4.
int PieceModel::GetMinDistanceSquaredToCell(Cell board_cell) const {
  int nearest = std::numeric_limits<int>::max();
  for (Cell local : locals_) {
    const Cell gap = position_ + local - board_cell;
    nearest = std::min(nearest, gap.x * gap.x + gap.y * gap.y);
  }
  return nearest;
}

int PieceModel::CombinedGroupId() const { return group_ ? group_->Id() : 0; }

bool PieceModel::IsCombinedMember() const { return group_ && group_->IsActive() && !removed_; }

std::span<PieceModel* const> PieceModel::CombinedMembers() const {
  if (!group_) return {};
  return group_->Members();
}

int PieceModel::CombinedAliveMemberCount() const {
  if (group_) return group_->AliveMemberCount();
  return removed_ ? 0 : 1;
}

bool PieceModel::IsDirectionAllowed(Cell direction) const {
  if (!CanMove()) return false;
  if (constraint_ == MovementConstraint::Vertical) return direction.x == 0;
  if (constraint_ == MovementConstraint::Horizontal) return direction.y == 0;
  return true;
}

// Once the inner layer is eaten, Color() already gives the outer colour, so the wait flag holds
// cats off until the animation ends. A pinata skips the colour, star, goal and mystery tests.
// Gates are not looked at here.
bool PieceModel::CanAcceptCatAtLocal(Cell local, const CatModel& cat) const {
  if (IsComplete() || waiting_for_clear_anim_ || !HasLocal(local)) return false;
  if (cat.IsPinata()) return CanAcceptPinata();
  return CanAcceptCats() && cat.Color() == Color() && cat.HasStar() == has_star_;
}

CatGateDirection PieceModel::CatGatesAt(Cell local) const {
  const auto gate = std::ranges::find(cat_gates_, local, &MvpCatGateConfig::localPosition);
  return gate == cat_gates_.end() ? CatGateDirection::None : gate->directions;
}

bool PieceModel::TryUnlockIce() {
  if (!IsFrozen()) return false;
  ice_.done = ice_.needed;
  return true;
}

bool PieceModel::TryAdvanceMystery() {
  if (!IsMysteryActive()) return false;
  --mystery_count_;
  return true;
}

// The check comes first, so a throw leaves the piece as it was. The kept cell becomes the
// position, with local (0,0); gates go because they were keyed by the old locals. Cat counters and
// any group binding stay.
void PieceModel::ApplyShrinkAtCell(Cell board_cell) {
  if (!ContainsBoardCell(board_cell)) {
    throw std::out_of_range(
        Format("缩小目标格不在方块 footprint 内：piece={0} boardCell={1}", id_, board_cell));
  }
  position_ = board_cell;
  locals_ = {Cell{0, 0}};
  cat_gates_.clear();
  constraint_ = MovementConstraint::None;
  shrunk_ = true;
}

void PieceModel::BindCombinedGroup(CombinedPieceGroupModel& group, Cell offset) {
  group_ = &group;
  group_offset_ = offset;
  if (group.Members().size() > 1) ever_combined_ = true;
}

void PieceModel::ClearCombinedGroup() {
  group_ = nullptr;
  group_offset_ = {};
}

CombinedPieceGroupModel::CombinedPieceGroupModel(int id, std::span<PieceModel* const> members) : id_(id) {
  for (PieceModel* member : members) {
    if (member && std::ranges::find(members_, member) == members_.end()) members_.push_back(member);
  }
}

int CombinedPieceGroupModel::AliveMemberCount() const {
  return static_cast<int>(std::ranges::count(members_, false, &PieceModel::IsRemoved));
}

// The flag makes a second call do nothing. Removed members still point here afterwards, so the
// group must outlive their use of it.
void CombinedPieceGroupModel::ReleaseRemainingMembers() {
  if (!active_) return;
  active_ = false;
  for (PieceModel* member : members_) {
    if (!member->IsRemoved()) member->ClearCombinedGroup();
  }
}

}  // namespace purlwick
