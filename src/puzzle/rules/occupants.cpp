/*
 * Keeps the changing state of cats, dispensers, ropes and barricades. A cat is built from its
 * config record and can be written back to one, with its timer supplying the current bomb times.
 * Dispensers hand out pointers from their queue, while ropes and barricades count down from a
 * starting number that is never below zero.
 */
#include "puzzle/rules/occupants.h"

namespace purlwick {

GridOccupantBase::GridOccupantBase(Cell position, std::vector<Cell> locals)
    : position_(position), locals_(std::move(locals)) {
  // Tests the member, because the argument has already been moved from.
  if (locals_.empty()) throw std::invalid_argument("占位体 locals 不能为空");
}

CatModel::CatModel(int id, Cell position, const MvpCatConfig& config)
    : GridOccupantBase(position), marks_(config) {
  marks_.id = id;
  // A cat with a bomb loses its cup type here, so the two never start out together.
  if (config.angrySeconds > 0) {
    angry_timer_ = std::make_unique<MvpAngryCatTimer>(config);
    marks_.fennowCupType = purlwick::FennowCupType::None;
  }
}

// Position and bomb times in marks_ are those of the original record, so the live values are
// written over them. Without a bomb the times become 0 and -1.
MvpCatConfig CatModel::ToConfig() const {
  MvpCatConfig config = marks_;
  config.position = position_;
  config.angrySeconds = angry_timer_ ? angry_timer_->InitialSeconds() : 0;
  config.angryRemainingSeconds = angry_timer_ ? angry_timer_->RemainingSeconds() : -1.0f;
  return config;
}

void CatModel::ClearKey() {
  marks_.hasKey = false;
  marks_.keyColor = ElementColor::White_01;
}

void CatModel::SetCollectChipType(purlwick::CollectChipType type) {
  marks_.collectChipType = HasBomb() ? purlwick::CollectChipType::NONE : type;
}

DispenserModel::DispenserModel(int id, const MvpDispenserConfig& config, std::deque<CatModel*> queue)
    : GridOccupantBase(config.position),
      id_(id),
      type_(config.dispenserType),
      facing_(config.facing),
      queue_(std::move(queue)) {}

CatModel* DispenserModel::TryPeekAt(int index) const {
  return index >= 0 && index < QueueCount() ? queue_[static_cast<std::size_t>(index)] : nullptr;
}

CatModel* DispenserModel::TryFindFirstMatch(const CatPredicate& predicate) const {
  const auto found = std::ranges::find_if(queue_, [&](const CatModel* cat) { return predicate(*cat); });
  return found == queue_.end() ? nullptr : *found;
}

CatModel* DispenserModel::TryPop() {
  CatModel* head = TryPeek();
  if (head) queue_.pop_front();
  return head;
}

std::optional<DispenserModel::Taken> DispenserModel::TryTakeFirstMatch(const CatPredicate& predicate) {
  const auto found = std::ranges::find_if(queue_, [&](const CatModel* cat) { return predicate(*cat); });
  if (found == queue_.end()) return std::nullopt;
  // Cat and index are taken before the erase, which invalidates the iterator. A match in third
  // place gives index 2.
  const Taken taken{**found, static_cast<int>(found - queue_.begin())};
  queue_.erase(found);
  return taken;
}

RopeModel::RopeModel(int id, const MvpRopeConfig& config)
    : id_(id),
      color_(config.color),
      cells_(config.cells),
      initial_count_(std::max(config.count, 0)),
      remaining_count_(initial_count_) {}

bool RopeModel::Contains(Cell cell) const {
  return IsVisuallyActive() && std::ranges::find(cells_, cell) != cells_.end();
}

bool RopeModel::TryCut() {
  if (!IsActive()) return false;
  // From a count of 2, the first cut leaves 1 and the flag false; the second leaves 0 and sets it,
  // so Contains still holds.
  pending_visual_removal_ = --remaining_count_ == 0;
  return true;
}

BarricadeModel::BarricadeModel(int id, const MvpBarricadeConfig& config)
    : id_(id),
      position_(config.position),
      direction_(config.direction),
      initial_count_(std::max(config.count, 0)),
      remaining_count_(initial_count_) {}

Cell BarricadeModel::CellAt(int index) const {
  const Cell step = GetStep(direction_);
  return {position_.x + step.x * index, position_.y + step.y * index};
}

bool BarricadeModel::Contains(Cell cell) const {
  const Cell step = GetStep(direction_);
  // Projects the cell onto the barricade's line. From (2,3) going Right with 3 left, (4,3) gives
  // index 2 and is contained; (4,5) also gives 2, but CellAt(2) is (4,3), so it is not. After one
  // reduction index 2 is out of range and (4,3) is free.
  const int index = step.x * (cell.x - position_.x) + step.y * (cell.y - position_.y);
  return index >= 0 && index < remaining_count_ && cell == CellAt(index);
}

bool BarricadeModel::TryReduce() {
  if (!IsActive()) return false;
  --remaining_count_;
  return true;
}

}  // namespace purlwick
