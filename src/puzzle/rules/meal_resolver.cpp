/*
 * Works out all that follows when a cat is eaten, from the board or from a dispenser. CollectUnder
 * and Feed both lead to Eat, which takes the cat away, fills the piece, reports the meal and then
 * runs its effects in a fixed order, ending with the removal of a full piece and perhaps the end
 * of the level. Effects and listeners can set off further meals or remove pieces, so a removed
 * piece or a halted board is tested for again before a meal. Batches gather the plain cats of one
 * action into a single signal.
 */
#include "puzzle/rules/meal_resolver.h"

#include <ranges>
#include <utility>

#include "base/debug_utility.h"
#include "base/format.h"

namespace purlwick {
namespace {

// The lower id wins a tie.
template <class Predicate>
PieceModel* NearestPiece(const Board& board, Cell from, Predicate eligible) {
  // Pairs compare by distance first and by id only when the distances are equal: (1, 20) beats (4,
  // 7), which beats (4, 9). The result does not depend on the order of the list.
  const auto rank = [from](const PieceModel& piece) {
    return std::pair(piece.GetMinDistanceSquaredToCell(from), piece.Id());
  };
  // Stays null when no piece is eligible, which the callers have to handle.
  PieceModel* nearest = nullptr;
  for (PieceModel* piece : board.pieces) {
    if (eligible(*piece) && (!nearest || rank(*piece) < rank(*nearest))) nearest = piece;
  }
  return nearest;
}

// Reveals in place what this crate covers and returns it for the signal and the offers. Models
// under another crate stay covered.
template <class Model>
std::vector<Model*> Uncover(const std::vector<Model*>& models, const PieceModel& crate) {
  std::vector<Model*> revealed;
  for (Model* model : models) {
    if (!model->IsCoveredByCrate() || model->CoveringCrateId() != crate.Id()) continue;
    model->RevealFromCrate();
    revealed.push_back(model);
  }
  return revealed;
}

}  // namespace

// Batches nest, and only the outermost one resets the count. Each call needs its EndBatch.
void MealResolver::BeginBatch() {
  if (batch_depth_++ == 0) batch_cat_count_ = 0;
}

// Inner ends report nothing. The count is cleared and the depth is back at 0 before the signal, so
// a listener can open a fresh batch. An action that ate nothing, or only pinatas, stays silent.
void MealResolver::EndBatch() {
  if (--batch_depth_ > 0) return;
  if (const int count = std::exchange(batch_cat_count_, 0); count > 0)
    events_.ConsumeBatchCompleted.Emit(count);
}

void MealResolver::CollectUnder(PieceModel& piece) {
  // Runs over a copy, so the loop does not depend on the piece's own list staying unchanged during
  // the meals.
  for (Cell local : std::vector(piece.Locals())) {
    // An earlier meal may have filled the piece and taken it off the board.
    if (piece.IsRemoved()) return;
    const Cell cell = piece.Position() + local;
    if (CatModel* cat = board_.grid.TryGetFirst<CatModel>(cell)) {
      // An earlier meal of this step may have ended the layer. The cat then stays, under the piece.
      if (!piece.CanAcceptCatAtLocal(local, *cat)) continue;
      Eat({piece, *cat, cell});
    }
    // Reached for an empty cell and also after a meal, so one cell can give a cat from the board
    // and then one from a dispenser.
    FeedOnArrival(piece, local);
  }
}

void MealResolver::FeedOnArrival(PieceModel& piece, Cell local) {
  const Cell cell = piece.Position() + local;
  for (DispenserModel* dispenser : feeder_.TriggeredAt(cell)) {
    if (piece.IsRemoved()) return;
    // Keeps a dispenser from having a second feed queued while one is still waiting.
    if (feeder_.HasPendingFor(*dispenser)) continue;
    const DispenserFeed feed{&piece, cell, local, dispenser};
    if (feeder_.IsReady(*dispenser)) {
      Feed(feed);
    } else {
      feeder_.Enqueue(feed, DispenserFeeder::Notify::Yes);
    }
  }
}

// Lets out one cat for each call: of three in a queue, the first is eaten and the second becomes a
// new queued feed. The halt test must come before the pop, since Eat gives up on a halted board
// and the cat would already be out of its queue.
bool MealResolver::Feed(const DispenserFeed& feed) {
  if (board_.IsHalted() || feed.piece->IsRemoved() || !feed.IsCollectable()) return false;
  Eat({*feed.piece, *feed.dispenser->TryPop(), feed.cell, MvpConsumeVisualSource::NormalMove, feed.dispenser,
       0});
  // No need to notify: the view comes back for more when it has shown this cat leave.
  if (!feed.piece->IsRemoved() && feed.IsCollectable()) {
    feeder_.Enqueue(feed, DispenserFeeder::Notify::No);
  } else {
    // This piece cannot take the next cat, so the dispenser looks for another taker.
    feeder_.Retarget(*feed.dispenser, DispenserFeeder::Notify::No);
  }
  return true;
}

// The cat leaves the board before any signal or effect, so listeners and searches no longer find
// it there.
void MealResolver::Eat(const Meal& meal) {
  if (board_.IsHalted()) return;
  PieceModel& piece = meal.piece;
  CatModel& cat = meal.cat;
  if (cat.HasBomb()) cat.AngryTimer()->SetConsumed();
  board_.Remove(cat);

  // Read before the meal is counted, since afterwards nothing tells whether this cat ended the
  // layer. If the layer lacks one cat, it is active here and no longer active after AddConsumed.
  const bool was_on_inner_layer = piece.IsInnerLayerActive();
  // A pinata is counted apart: it takes no place in the piece and does not add to the batch.
  if (cat.IsPinata()) {
    ++board_.collected_pinata_count;
  } else {
    piece.AddConsumed();
    if (batch_depth_ > 0) ++batch_cat_count_;
  }
  const bool inner_layer_cleared = was_on_inner_layer && !piece.IsInnerLayerActive();
  // Set before the signals, because a listener may report the animation as finished at once, and
  // that report is ignored for a piece that is not waiting.
  if (inner_layer_cleared) piece.BeginWaitingInnerLayerClearAnim();

  // The local cell is worked back from the board cell: (5, 3) for a piece at (4, 3) is (1, 0).
  events_.CatConsumed.Emit(CatConsumedEvent{cat, &piece, meal.cell - piece.Position(), meal.cell,
                                            meal.dispenser, meal.source, meal.queue_index});
  if (inner_layer_cleared) events_.PieceInnerLayerCleared.Emit(piece);
  if (cat.HasKey()) DeliverKey(meal);
  if (cat.HasHand()) HitCrate(meal);
  if (cat.HasScissors()) CutRope(cat);
  // Each cat eaten by a piece wears a barricade, pinatas included.
  WearBarricade();
  // For the other pieces, a finished inner layer counts like a removed piece.
  if (inner_layer_cleared) AdvanceIceAndMystery(piece);
  if (piece.IsComplete()) RemovePiece(piece, MvpConsumeVisualSource::GoalPieceComplete);
}

void MealResolver::DeliverKey(const Meal& meal) {
  // A key goes to the nearest matching lock that is not under a crate. Without one, the key is
  // lost and only a warning is logged.
  const ElementColor key = meal.cat.KeyColor();
  PieceModel* lock = NearestPiece(board_, meal.cell, [key](const PieceModel& piece) {
    return piece.IsLocked() && !piece.IsCoveredByCrate() && piece.LockColor() == key;
  });
  if (!lock) {
    DebugUtility::LogWarning(Format("[Locked] 未找到可匹配锁：cat={0} keyColor={1} consumedCell={2}",
                                    meal.cat.Id(), key, meal.cell));
    return;
  }
  lock->TryConsumeKey(key);
  events_.LockProgressChanged.Emit(*lock, &meal.cat, meal.cell);
  DebugUtility::Log(Format("[Locked] 钥匙命中锁：cat={0} keyColor={1} piece={2} remaining={3}", meal.cat.Id(),
                           key, lock->Id(), lock->RemainingKeys()));
  // A lock that needs more keys stays shut, and only the last key leads to the offer.
  if (lock->IsLocked()) return;
  DebugUtility::Log(Format("[Locked] 锁块已解锁：piece={0} lockColor={1}", lock->Id(), lock->LockColor()));
  feeder_.Offer(*lock);
}

void MealResolver::HitCrate(const Meal& meal) {
  PieceModel* crate =
      NearestPiece(board_, meal.cell, [](const PieceModel& piece) { return piece.RemainingCrateHits() > 0; });
  if (!crate) {
    DebugUtility::LogWarning(
        Format("[Crate] 未找到可受击木箱：cat={0} sourceCell={1}", meal.cat.Id(), meal.cell));
    return;
  }
  crate->TryConsumeCrateHit();
  const bool opened = crate->RemainingCrateHits() == 0;
  // Sent before the crate is opened, so listeners hear of the final hit ahead of CrateOpened.
  events_.CrateHit.Emit(CrateHitEvent{*crate, meal.cat, meal.cell, meal.dispenser, opened});
  DebugUtility::Log(Format("[Crate] 木箱受击：crate={0} remaining={1} sourceCat={2}", crate->Id(),
                           crate->RemainingCrateHits(), meal.cat.Id()));
  if (opened) OpenCrate(*crate);
}

void MealResolver::OpenCrate(PieceModel& crate) {
  // The contents are revealed before the crate goes, so the completion check in RemovePiece
  // already finds them uncovered. Offers come last, once listeners know what was revealed.
  const std::vector<PieceModel*> pieces = Uncover(board_.pieces, crate);
  const std::vector<CatModel*> cats = Uncover(board_.cats, crate);
  RemovePiece(crate, MvpConsumeVisualSource::NormalMove);
  events_.CrateOpened.Emit(crate, pieces, cats);
  for (PieceModel* piece : pieces) feeder_.Offer(*piece);
}

void MealResolver::CutRope(CatModel& cat) {
  // Takes the first rope in list order, not the nearest. Colour is tested first because TryCut
  // changes the rope. One cat makes at most one cut.
  for (RopeModel* rope : board_.ropes) {
    if (rope->Color() != cat.ScissorsColor() || !rope->TryCut()) continue;
    events_.RopeChanged.Emit(*rope, cat);
    DebugUtility::Log(Format("[Rope] 剪刀猫剪绳：cat={0} color={1} rope={2} remaining={3}", cat.Id(),
                             rope->Color(), rope->Id(), rope->RemainingCount()));
    return;
  }
}

void MealResolver::WearBarricade() {
  // Only the first barricade that can still shrink is worn, so they go down one after another in
  // list order.
  for (BarricadeModel* barricade : board_.barricades) {
    if (!barricade->TryReduce()) continue;
    events_.BarricadeChanged.Emit(*barricade);
    DebugUtility::Log(Format("[Barricade] 路障缩短：barricade={0} remaining={1}", barricade->Id(),
                             barricade->RemainingCount()));
    return;
  }
}

void MealResolver::AdvanceIceAndMystery(const PieceModel& cause) {
  // A copy: an offer can lead, through the view, to a meal that removes a piece.
  std::vector<PieceModel*> others = board_.pieces;
  // The cause must not advance itself; after a finished inner layer it is still on the board.
  std::erase(others, &cause);
  for (PieceModel* piece : others) {
    if (!piece->TryAdvanceIce()) continue;
    const bool melted = !piece->IsFrozen();
    events_.FrozenProgressChanged.Emit(*piece, melted);
    if (melted) feeder_.Offer(*piece);
  }
  for (PieceModel* piece : others) {
    if (!piece->TryAdvanceMystery()) continue;
    const bool revealed = !piece->IsMysteryActive();
    events_.MysteryProgressChanged.Emit(*piece, revealed);
    if (revealed) feeder_.Offer(*piece);
  }
}

void MealResolver::RemovePiece(PieceModel& piece, MvpConsumeVisualSource source) {
  // Makes a second removal harmless, as when an effect of the last meal has already removed the
  // piece.
  if (piece.IsRemoved()) return;
  CombinedPieceGroupModel* group = piece.IsCombinedMember() ? piece.CombinedGroup() : nullptr;
  board_.Remove(piece);
  // Opening a crate does not advance ice or mystery.
  if (!piece.IsCratePiece()) AdvanceIceAndMystery(piece);
  events_.PieceRemoved.Emit(piece, source);
  if (group) group->ReleaseRemainingMembers();
  CheckCompletion();
}

void MealResolver::CheckCompletion() {
  // The flag lets LevelCompleted go out only once, and a halted board can no longer be won.
  if (level_completed_ || board_.IsHalted()) return;
  if (std::ranges::any_of(board_.pieces, &PieceModel::CountsTowardObjective)) return;
  // Pinatas are collected first, so their count is final when LevelCompleted is heard. The flag is
  // set before that signal, so a listener that asks gets true.
  CollectPinatas();
  level_completed_ = true;
  events_.LevelCompleted.Emit();
}

bool MealResolver::CollectPinatas() {
  // Gathered into a separate list because each removal changes the cats of the board.
  std::vector<CatModel*> pinatas;
  std::ranges::copy_if(board_.cats, std::back_inserter(pinatas), &CatModel::IsPinata);
  for (CatModel* cat : std::views::reverse(pinatas)) {
    board_.Remove(*cat);
    ++board_.collected_pinata_count;
    // No piece ate this cat, so the event has neither piece nor dispenser, and no barricade is
    // worn.
    events_.CatConsumed.Emit(CatConsumedEvent{*cat, nullptr, Cell{0, 0}, cat->Position(), nullptr,
                                              MvpConsumeVisualSource::LevelCompletePinata, -1});
  }
  return !pinatas.empty();
}

}  // namespace purlwick
