/*
 * Answers every call the game makes on a level, mostly by passing it to one of four helpers: the
 * board that holds the state, the feeder that queues dispenser feeds, the meal resolver and the
 * boosters. The step of a piece group, the look-ahead for meals and the handing out of chips are
 * worked out here. A step is checked first, then moves the whole group in the grid, then opens a
 * batch in which the moves are reported and each mover eats what lies under it. A queued dispenser
 * feed runs in a batch of its own, one for each call.
 */
#include "puzzle/rules/level_runtime.h"

#include "base/random.h"
#include "puzzle/rules/board.h"
#include "puzzle/rules/boosters.h"
#include "puzzle/rules/dispenser_feeder.h"
#include "puzzle/rules/meal_resolver.h"
#include "puzzle/rules/move_rules.h"

namespace purlwick {
namespace {

// Searches the live list, so a model that has left the board is no longer found. The first match
// wins, which relies on ids being unique within the list.
template <class Model>
Model* FindById(const std::vector<Model*>& models, int id) {
  const auto found = std::ranges::find(models, id, &Model::Id);
  return found == models.end() ? nullptr : *found;
}

// Only a plain cat, out in the open, is given a chip.
bool IsChipCandidate(const CatModel* cat) {
  // A chip that the cat already carries does not rule it out; a later hand-out may then replace
  // the type.
  return !cat->IsCoveredByCrate() && !cat->HasKey() && !cat->HasHand() && !cat->HasScissors() &&
         cat->FennowCupType() == FennowCupType::None && !cat->IsPinata() && !cat->HasBomb();
}

}  // namespace

// The helpers hold references to one another, so the members must be declared in this order: that
// order, not the one written here, decides which is built first. The board comes first and is
// destroyed last.
MvpLevelRuntime::MvpLevelRuntime(MvpLevelConfig config)
    : board_(std::make_unique<Board>(std::move(config))),
      feeder_(std::make_unique<DispenserFeeder>(*board_, *this)),
      meals_(std::make_unique<MealResolver>(*board_, *this, *feeder_)),
      boosters_(std::make_unique<Boosters>(*board_, *this, *feeder_, *meals_)) {
  // A board without goal pieces is won right here, before a caller has had a chance to subscribe
  // to LevelCompleted. Callers should ask IsLevelCompleted once after construction.
  meals_->CheckCompletion();
}

// Defined here because the header only declares the four helper classes, and unique_ptr needs
// their full types to delete them.
MvpLevelRuntime::~MvpLevelRuntime() = default;

// --- The board

MvpLevelConfig& MvpLevelRuntime::Config() { return board_->config; }
const MvpLevelConfig& MvpLevelRuntime::Config() const { return board_->config; }
int MvpLevelRuntime::Width() const { return board_->grid.Width(); }
int MvpLevelRuntime::Height() const { return board_->grid.Height(); }
const MvpGridRegistry& MvpLevelRuntime::Grid() const { return board_->grid; }
const std::vector<EmptyCellModel*>& MvpLevelRuntime::EmptyCells() const { return board_->empty_cells; }
const std::vector<ObstacleModel*>& MvpLevelRuntime::Obstacles() const { return board_->obstacles; }
const std::vector<PieceModel*>& MvpLevelRuntime::Pieces() const { return board_->pieces; }
const std::vector<CatModel*>& MvpLevelRuntime::Cats() const { return board_->cats; }
const std::vector<DispenserModel*>& MvpLevelRuntime::Dispensers() const { return board_->dispensers; }
const std::vector<RopeModel*>& MvpLevelRuntime::Ropes() const { return board_->ropes; }
const std::vector<BarricadeModel*>& MvpLevelRuntime::Barricades() const { return board_->barricades; }
MvpBombController& MvpLevelRuntime::Bombs() { return board_->Bombs(); }
const MvpBombController& MvpLevelRuntime::Bombs() const { return board_->Bombs(); }
PieceModel* MvpLevelRuntime::FindPiece(int id) const { return FindById(Pieces(), id); }
CatModel* MvpLevelRuntime::FindCat(int id) const { return FindById(Cats(), id); }
int MvpLevelRuntime::CollectedPinataCount() const { return board_->collected_pinata_count; }
void MvpLevelRuntime::SetCollectedPinataCount(int count) { board_->collected_pinata_count = count; }
bool MvpLevelRuntime::IsLevelCompleted() const { return meals_->IsLevelCompleted(); }
MvpLevelConfig MvpLevelRuntime::BuildSnapshotConfig() const { return SnapshotOf(*board_); }

// Counts by the same predicate that MealResolver::CheckCompletion tests, so zero here is its
// condition for winning.
int MvpLevelRuntime::RemainingObjectivePieceCount() const {
  return static_cast<int>(std::ranges::count_if(Pieces(), &PieceModel::CountsTowardObjective));
}

// Adds two separate counts, so it relies on no stone piece also counting toward the objective.
int MvpLevelRuntime::RemainingGoalAndStonePieceCount() const {
  return RemainingObjectivePieceCount() +
         static_cast<int>(std::ranges::count_if(Pieces(), &PieceModel::IsStonePiece));
}

// Counts the cats for which IsPinata is false, on the board and then in each queue. Five cats on
// the board, one of them a pinata, and three plain ones queued give 4 + 3 = 7.
int MvpLevelRuntime::RemainingObjectiveCatCount() const {
  auto count = std::ranges::count(Cats(), false, &CatModel::IsPinata);
  for (const DispenserModel* dispenser : Dispensers()) {
    count += std::ranges::count(dispenser->Queue(), false, &CatModel::IsPinata);
  }
  return static_cast<int>(count);
}

// --- Moving

bool MvpLevelRuntime::CanMovePieceOneStep(const PieceModel& piece, Cell direction) const {
  return move_rules::CanStep(*board_, piece, direction);
}

// The check comes before any change, so a refused step neither touches the grid nor marks the
// bombs as started. The group is collected once, while its members still stand in their old
// places.
bool MvpLevelRuntime::TryMovePieceOneStep(PieceModel& piece, Cell direction) {
  if (!CanMovePieceOneStep(piece, direction)) return false;
  const std::vector<PieceModel*> movers = move_rules::MoveGroup(*board_, piece);
  Bombs().SetStarted();

  // All movers leave the grid before the first one enters it again, because a member may step into
  // a cell that another is only now giving up. Each position changes while its piece is out of the
  // grid.
  for (PieceModel* mover : movers) board_->grid.Unregister(*mover);
  for (PieceModel* mover : movers) {
    mover->SetPosition(mover->Position() + direction);
    board_->grid.Register(*mover);
  }
  // Every move is reported before the first cat is eaten, so listeners see the whole group in its
  // new place by then. The batch joins the meals of all members: two cats under one piece and one
  // under another end in a single ConsumeBatchCompleted of 3.
  meals_->InBatch([&] {
    for (PieceModel* mover : movers)
      PieceMoved.Emit(*mover, mover->Position() - direction, mover->Position());
    // A meal of one member may remove another. The pointer stays good, since models live as long
    // as the runtime, and CollectUnder passes over a removed piece.
    for (PieceModel* mover : movers) meals_->CollectUnder(*mover);
  });
  return true;
}

// Every step is a full one, with its own meals and signals. With three free cells before a wall,
// three steps succeed, the fourth is refused, and the answer is true.
bool MvpLevelRuntime::TryMovePiece(PieceModel& piece, Cell direction) {
  bool moved = false;
  while (TryMovePieceOneStep(piece, direction)) {
    moved = true;
    // A piece that filled up during the step has been taken off the board by its last meal and
    // must not be moved again.
    if (piece.IsComplete()) break;
  }
  return moved;
}

bool MvpLevelRuntime::CanOccupy(const PieceModel& piece, Cell pivot, Cell direction) const {
  return move_rules::CanOccupy(*board_, piece, pivot, direction, {});
}

// Looks one step ahead in the way CollectUnder will act, but changes nothing: for each cell that a
// member would enter, first the cat lying there, then the dispensers triggered there. A step that
// is not allowed answers false.
bool MvpLevelRuntime::WillCollectCatOnNextStep(const PieceModel& piece, Cell direction,
                                               bool exclude_pinata) const {
  if (!CanMovePieceOneStep(piece, direction)) return false;
  const auto counts = [exclude_pinata](const CatModel& cat) { return !(exclude_pinata && cat.IsPinata()); };
  for (PieceModel* member : move_rules::MoveGroup(*board_, piece)) {
    for (Cell local : member->Locals()) {
      const Cell target = member->Position() + direction + local;
      if (const CatModel* cat = Grid().TryGetFirst<CatModel>(target)) {
        if (counts(*cat) && member->CanAcceptCatAtLocal(local, *cat)) return true;
        // A cat that stays uneaten also keeps the dispensers of its cell from feeding this piece,
        // just as in CollectUnder.
        continue;
      }
      for (DispenserModel* dispenser : feeder_->TriggeredAt(target)) {
        // Cats of other dispenser types do not count here. The gate is not asked either, so the
        // answer can be true for a cat that will first have to wait in the queue. IsCollectable is
        // tested before the peek, whose result is dereferenced.
        if (dispenser->Type() == DispenserType::CardBox &&
            DispenserFeed{member, target, local, dispenser}.IsCollectable() &&
            counts(*dispenser->TryPeek())) {
          return true;
        }
      }
    }
  }
  return false;
}

void MvpLevelRuntime::FillMoveGroupPieces(const PieceModel& piece, std::vector<PieceModel*>& output) const {
  output = move_rules::MoveGroup(*board_, piece);
}

void MvpLevelRuntime::FillDragBlockedOffsets(const PieceModel& piece, std::vector<Cell>& output) const {
  output = move_rules::DragBlockedOffsets(*board_, piece);
}

// --- What the view reports

void MvpLevelRuntime::NotifyInnerLayerClearAnimationFinished(int piece_id) {
  // A report for an unknown id, or a second one for the same layer, finds no waiting piece and
  // does nothing.
  for (PieceModel* piece : Pieces()) {
    if (piece->Id() != piece_id || !piece->IsWaitingInnerLayerClearAnim()) continue;
    // The wait has to end before the offer, so that the piece is offered in its new state. The
    // loop then stops at once, because an offer can lead to a meal that changes the list being
    // walked.
    piece->EndWaitingInnerLayerClearAnim();
    feeder_->Offer(*piece);
    return;
  }
}

void MvpLevelRuntime::NotifyColorCompleted(ElementColor color) { ColorCompleted.Emit(color); }

// --- Dispensers

void MvpLevelRuntime::SetCanProcessImmediateDispenserCollect(DispenserGate gate) {
  feeder_->SetGate(std::move(gate));
}

bool MvpLevelRuntime::CanProcessImmediateDispenserCollect(DispenserModel& dispenser) const {
  return feeder_->IsReady(dispenser);
}

bool MvpLevelRuntime::HasPendingDispenserCollects() const { return feeder_->HasPending(); }

bool MvpLevelRuntime::HasPendingDispenserCollectFor(const DispenserModel& dispenser) const {
  return feeder_->HasPendingFor(dispenser);
}

// A feed may have gone stale while it waited, for instance because its piece was removed. Feed
// checks it again and can decline, which is why false may come back while others are still queued.
// The batch lets a lone plain cat report a count of 1.
bool MvpLevelRuntime::TryProcessNextPendingDispenserCollect(const DispenserGate& can_process) {
  if (board_->IsHalted()) return false;
  const std::optional<DispenserFeed> feed = feeder_->TakeNext(can_process);
  bool fed = false;
  if (feed) meals_->InBatch([&] { fed = meals_->Feed(*feed); });
  return fed;
}

// Notifies, unlike the retargeting inside MealResolver::Feed, because here the view may have no
// reason of its own to come back and ask.
bool MvpLevelRuntime::TryRefreshDispenserCollect(DispenserModel& dispenser) {
  return feeder_->Retarget(dispenser, DispenserFeeder::Notify::Yes);
}

// The triggers of the whole board are rebuilt before the first dispenser looks for a taker, so
// that none searches by cells from the old floor.
void MvpLevelRuntime::RefreshDispenserTriggersAfterGridChanged() {
  feeder_->RebuildTriggers();
  for (DispenserModel* dispenser : Dispensers()) TryRefreshDispenserCollect(*dispenser);
}

// --- Boosters

bool MvpLevelRuntime::CanApplyMagnetToPiece(const PieceModel& piece) const {
  return boosters_->CanMagnet(piece);
}
bool MvpLevelRuntime::TryApplyMagnetToPiece(PieceModel& piece) { return boosters_->Magnet(piece); }
bool MvpLevelRuntime::CanApplyClawToCat(const CatModel& cat) const { return boosters_->CanClaw(cat); }
bool MvpLevelRuntime::TryApplyClawToCat(CatModel& cat) { return boosters_->Claw(cat); }

PieceModel* MvpLevelRuntime::TryResolveBestClawTargetPiece(const CatModel& cat) const {
  return boosters_->ClawTarget(cat);
}

bool MvpLevelRuntime::CanApplyClawToCardBox(const DispenserModel& dispenser) const {
  return boosters_->CanClaw(dispenser);
}

bool MvpLevelRuntime::TryApplyClawToCardBox(DispenserModel& dispenser, bool defer_dispenser_follow_up) {
  return boosters_->Claw(dispenser, defer_dispenser_follow_up);
}

bool MvpLevelRuntime::CanApplyShrinkerToPiece(const PieceModel& piece, int level_one_based) const {
  return boosters_->CanShrink(piece, level_one_based);
}

bool MvpLevelRuntime::TryApplyShrinkerToPiece(PieceModel& piece, Cell clicked_cell, int level_one_based) {
  return boosters_->Shrink(piece, clicked_cell, level_one_based);
}

// --- Lock regions

bool MvpLevelRuntime::IsClosedPieceLockCell(Cell cell) const { return board_->IsClosedLockCell(cell); }

// Nothing here ends the effect by itself. The caller passes the same cells again with false when
// it is over.
void MvpLevelRuntime::SetPieceLockCellsUnlocking(std::span<const Cell> cells, bool unlocking) {
  for (Cell cell : cells) {
    if (unlocking) {
      board_->unlocking_cells.insert(cell);
    } else {
      board_->unlocking_cells.erase(cell);
    }
  }
}

void MvpLevelRuntime::ApplyMapHoleBoardConfig(const MvpLevelConfig& source) { board_->ReplaceFloor(source); }

// --- Event content

bool MvpLevelRuntime::HasCollectChipCandidate() const { return std::ranges::any_of(Cats(), IsChipCandidate); }

// NONE is refused, as it would take chips away instead of giving them. The count is held between 0
// and the number of candidates: with four candidates, -3 gives 0 and 10 gives 4.
int MvpLevelRuntime::AssignRandomCollectChips(CollectChipType type, int count) {
  if (type == CollectChipType::NONE) return 0;
  std::vector<CatModel*> candidates;
  std::ranges::copy_if(Cats(), std::back_inserter(candidates), IsChipCandidate);
  const int available = static_cast<int>(candidates.size());
  const int assigned = std::clamp(count, 0, available);
  for (int i = 0; i < assigned; ++i) {
    // A partial shuffle: slot i draws from the candidates at i and beyond, so no cat is picked
    // twice. With four candidates and two chips, slot 0 draws from indices 0 to 3 and slot 1 from
    // 1 to 3. This needs a Range that leaves out its upper bound.
    std::swap(candidates[i], candidates[Random::Global().Range(i, available)]);
    candidates[i]->SetCollectChipType(type);
    CatChanged.Emit(*candidates[i]);
  }
  return assigned;
}

// A position without a cat, or with one that is no candidate, is passed over. Three positions, one
// of them holding a cat under a crate, give 2.
int MvpLevelRuntime::AssignCollectChipsAtPositions(CollectChipType type, std::span<const Cell> positions) {
  if (type == CollectChipType::NONE) return 0;
  int assigned = 0;
  for (Cell position : positions) {
    const auto found = std::ranges::find_if(Cats(), [position](const CatModel* cat) {
      return cat->Position() == position && IsChipCandidate(cat);
    });
    if (found == Cats().end()) continue;
    (*found)->SetCollectChipType(type);
    CatChanged.Emit(**found);
    ++assigned;
  }
  return assigned;
}

void MvpLevelRuntime::FillCollectChipCats(std::vector<CatModel*>& output) const {
  output.clear();
  std::ranges::copy_if(Cats(), std::back_inserter(output), &CatModel::HasCollectChip);
}

// Keeps the order of Cats(), so entry i belongs to the same cat as entry i of FillCollectChipCats
// on an unchanged board.
void MvpLevelRuntime::FillCollectChipPositions(std::vector<Cell>& output) const {
  output.clear();
  for (const CatModel* cat : Cats()) {
    if (cat->HasCollectChip()) output.push_back(cat->Position());
  }
}

// Refuses a cat that has left the board, even if it still carries its chip.
bool MvpLevelRuntime::ClearCollectChip(CatModel& cat, bool notify_changed) {
  if (!cat.HasCollectChip() || !board_->Holds(cat)) return false;
  std::vector<Cell>& positions = Config().collectChipPositions;
  // The description lists chips by position, so the entry has to go too; otherwise it would still
  // name a chip that is gone.
  if (const auto listed = std::ranges::find(positions, cat.Position()); listed != positions.end()) {
    positions.erase(listed);
  }
  cat.SetCollectChipType(CollectChipType::NONE);
  if (notify_changed) CatChanged.Emit(cat);
  return true;
}

// Changes no state, only has listeners look at the cat again. An eaten cat is ignored.
void MvpLevelRuntime::RefreshCat(CatModel& cat) {
  if (board_->Holds(cat)) CatChanged.Emit(cat);
}

bool MvpLevelRuntime::CollectPinataOnLevelComplete() { return meals_->CollectPinatas(); }

}  // namespace purlwick
