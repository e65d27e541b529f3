/*
 * Applies the magnet, claw and shrinker to the shared board. Each action first asks its Can
 * method, which also refuses while the board is halted, and returns false if nothing was done.
 * Cats are fed to pieces through MealResolver inside a batch, while dispensers whose queues lost
 * cats are retargeted through the feeder after the batch. The magnet clears ice, opens a lock or
 * fills a layer; the claw sends one cat to the piece that ClawTarget picks; the shrinker reduces a
 * piece to one cell.
 */
#include "puzzle/rules/boosters.h"

#include "base/debug_utility.h"
#include "base/format.h"

namespace purlwick {
namespace {

// Unlike eating by moving, this takes no notice of a crate over the piece.
bool CanReceiveCats(const PieceModel& piece) {
  return piece.IsGoalPiece() && !piece.IsLocked() && !piece.IsFrozen() && !piece.IsMysteryActive() &&
         !piece.IsWaitingInnerLayerClearAnim() && piece.RemainingCats() > 0;
}

// The star must agree both ways: a starred cat does not suit a plain piece of its colour, nor a
// plain cat a starred piece.
bool Suits(const CatModel& cat, const PieceModel& piece) {
  return !cat.IsPinata() && cat.Color() == piece.Color() && cat.HasStar() == piece.HasStar();
}

// Cats land on the piece's cells in turn, and pile onto the last.
Cell LandingCell(const PieceModel& piece, int index) {
  // On a piece of three cells, indexes 0 to 4 give cells 0, 1, 2, 2, 2.
  return piece.Position() + piece.Locals()[static_cast<std::size_t>(std::min(index, piece.Area() - 1))];
}

void AddOnce(std::vector<DispenserModel*>& dispensers, DispenserModel* dispenser) {
  if (std::ranges::find(dispensers, dispenser) == dispensers.end()) dispensers.push_back(dispenser);
}

struct KeySource {
  CatModel* cat = nullptr;
  DispenserModel* dispenser = nullptr;
};

// Cats on the board come before those in queues. A null dispenser beside a cat means that the cat
// is on the board; both are null when no key of the colour is left.
KeySource FindKey(const Board& board, ElementColor color) {
  const auto fits = [color](const CatModel& cat) { return cat.HasKey() && cat.KeyColor() == color; };
  for (CatModel* cat : board.cats) {
    if (fits(*cat)) return {cat};
  }
  for (DispenserModel* dispenser : board.dispensers) {
    if (CatModel* cat = dispenser->TryFindFirstMatch(fits)) return {cat, dispenser};
  }
  return {};
}

}  // namespace

bool Boosters::CanMagnet(const PieceModel& piece) const {
  // Ice and locks are tested apart because CanReceiveCats rejects both. No search for a suitable
  // cat is made here, so Magnet can still return false after this returns true.
  return !board_.IsHalted() && board_.Holds(piece) &&
         (piece.IsFrozen() || piece.IsLocked() || CanReceiveCats(piece));
}

bool Boosters::Magnet(PieceModel& piece) {
  if (!CanMagnet(piece)) return false;
  // Ice goes before the lock and the lock before the cats, so one use on a piece that is both
  // frozen and locked works only on its ice.
  if (piece.IsFrozen()) {
    MeltIce(piece);
  } else if (piece.IsLocked()) {
    OpenLock(piece);
  } else if (!FillLayer(piece)) {
    DebugUtility::LogWarning(Format("[Magnet] 无可用猫：piece={0} color={1} star={2}", piece.Id(),
                                    piece.Color(), piece.HasStar()));
    return false;
  }
  return true;
}

void Boosters::MeltIce(PieceModel& piece) {
  piece.TryUnlockIce();
  events_.FrozenProgressChanged.Emit(piece, true);
  DebugUtility::Log(
      Format("[Magnet] 解冻冰块：piece={0} remainingIce={1}", piece.Id(), piece.RemainingIceCount()));
  feeder_.Offer(piece);
}

void Boosters::OpenLock(PieceModel& piece) {
  const ElementColor color = piece.LockColor();
  std::vector<DispenserModel*> changed;
  // The lock advances before a key is looked for, so it opens even when the level has too few
  // matching keys. Steps without a key are announced with a null cat and the piece's own position.
  while (piece.TryConsumeKey(color)) {
    const auto [cat, dispenser] = FindKey(board_, color);
    if (!cat) {
      events_.LockProgressChanged.Emit(piece, nullptr, piece.Position());
      DebugUtility::Log(Format("[Magnet] 无可用钥匙，直接推进锁：piece={0} remaining={1}", piece.Id(),
                               piece.RemainingKeys()));
      continue;
    }
    // The cat stays where it is without its key; the views fly a likeness that still has it.
    CatModel& likeness = board_.MakeStandInCat({.id = cat->Id(),
                                                .color = cat->Color(),
                                                .position = cat->Position(),
                                                .hasStar = cat->HasStar(),
                                                .hasKey = true,
                                                .keyColor = color,
                                                .hasHand = cat->HasHand()});
    // Must follow the making of the likeness and precede the next FindKey, which would otherwise
    // find the same key again.
    cat->ClearKey();
    if (dispenser) {
      AddOnce(changed, dispenser);
    } else {
      events_.CatChanged.Emit(*cat);
    }
    events_.LockProgressChanged.Emit(piece, &likeness, likeness.Position());
    DebugUtility::Log(Format("[Magnet] 钥匙飞入锁：cat={0} piece={1} remaining={2}", cat->Id(), piece.Id(),
                             piece.RemainingKeys()));
  }
  // Each dispenser is announced once, however many of its cats gave up a key.
  for (DispenserModel* dispenser : changed) events_.DispenserCatsChanged.Emit(*dispenser);
  DebugUtility::Log(Format("[Magnet] 锁块已解锁：piece={0} lockColor={1}", piece.Id(), color));
  feeder_.Offer(piece);
}

// One use fills one layer: from the board first, then from anywhere in the dispensers' queues.
bool Boosters::FillLayer(PieceModel& piece) {
  const bool inner_layer = piece.IsInnerLayerActive();
  // Comparing with the layer seen at the start ends the meal when the inner layer becomes active,
  // so cats left over are not spent on that next layer in the same use.
  const auto hungry = [&] { return piece.IsInnerLayerActive() == inner_layer && piece.RemainingCats() > 0; };
  const auto suits = [&piece](const CatModel& cat) { return Suits(cat, piece); };
  constexpr auto kSource = MvpConsumeVisualSource::MagnetTool;

  int eaten = 0;
  std::vector<DispenserModel*> drawn_on;
  meals_.InBatch([&] {
    // Walks a copy, so that the loop stays valid when a meal changes the board's own list.
    for (CatModel* cat : std::vector(board_.cats)) {
      if (hungry() && suits(*cat)) meals_.Eat({piece, *cat, LandingCell(piece, eaten++), kSource});
    }
    for (DispenserModel* dispenser : board_.dispensers) {
      while (hungry()) {
        // The cat has left the queue by the time it is eaten, so its former index is passed along
        // with the meal.
        const auto taken = dispenser->TryTakeFirstMatch(suits);
        if (!taken) break;
        meals_.Eat({piece, taken->cat, LandingCell(piece, eaten++), kSource, dispenser, taken->queue_index});
        AddOnce(drawn_on, dispenser);
      }
    }
  });
  // Done after the batch, once per dispenser, so the feeder looks at the queues when the whole
  // layer has been dealt with.
  for (DispenserModel* dispenser : drawn_on) feeder_.Retarget(*dispenser, DispenserFeeder::Notify::Yes);
  return eaten > 0;
}

// Prefers the piece that needs the fewest cats, then the lowest id, so the choice does not depend
// on the order of the list. If pieces 7 and 3 need two cats each, 3 wins; a piece 9 that needs one
// beats both.
PieceModel* Boosters::ClawTarget(const CatModel& cat) const {
  const auto rank = [](const PieceModel& piece) { return std::pair(piece.RemainingCats(), piece.Id()); };
  PieceModel* best = nullptr;
  for (PieceModel* piece : board_.pieces) {
    if (CanReceiveCats(*piece) && Suits(cat, *piece) && (!best || rank(*piece) < rank(*best))) best = piece;
  }
  return best;
}

bool Boosters::CanClaw(const CatModel& cat) const {
  return !board_.IsHalted() && board_.Holds(cat) && ClawTarget(cat);
}

bool Boosters::Claw(CatModel& cat) {
  if (!CanClaw(cat)) return false;
  PieceModel& piece = *ClawTarget(cat);
  // Read before the meal: with two cats already eaten, this one lands on the third cell, or on the
  // last if the piece is smaller.
  const Cell landing = LandingCell(piece, piece.ConsumedCats());
  DebugUtility::Log(Format("[Claw] 消耗棋盘猫：cat={0} -> piece={1} remainingBefore={2} targetCell={3}",
                           cat.Id(), piece.Id(), piece.RemainingCats(), landing));
  meals_.InBatch([&] { meals_.Eat({piece, cat, landing, MvpConsumeVisualSource::ClawTool}); });
  return true;
}

bool Boosters::CanClaw(const DispenserModel& dispenser) const {
  const CatModel* head = dispenser.TryPeek();
  return !board_.IsHalted() && board_.Holds(dispenser) && head && ClawTarget(*head);
}

bool Boosters::Claw(DispenserModel& dispenser, bool defer_follow_up) {
  if (!CanClaw(dispenser)) return false;
  // CanClaw has just seen this head and a target for it, so neither pointer is null here. Popping
  // changes the queue but not the pieces that ClawTarget compares.
  CatModel& cat = *dispenser.TryPop();
  PieceModel& piece = *ClawTarget(cat);
  const Cell landing = LandingCell(piece, piece.ConsumedCats());
  DebugUtility::Log(Format(
      "[Claw] 消耗出球机顶猫：dispenser={0} type={1} cat={2} -> piece={3} remainingBefore={4} targetCell={5}",
      dispenser.Id(), dispenser.Type(), cat.Id(), piece.Id(), piece.RemainingCats(), landing));
  meals_.InBatch([&] { meals_.Eat({piece, cat, landing, MvpConsumeVisualSource::ClawTool, &dispenser, 0}); });
  // With defer_follow_up the dispenser is left without a new target, and that step falls to the
  // caller.
  if (!defer_follow_up) feeder_.Retarget(dispenser, DispenserFeeder::Notify::Yes);
  return true;
}

bool Boosters::CanShrink(const PieceModel& piece, int level) const {
  // A single cell has nothing to give up, and crates are refused at every level. Stones are
  // refused up to level 149 and allowed from 150.
  if (board_.IsHalted() || !board_.Holds(piece) || piece.Area() < 2 || piece.IsCratePiece()) return false;
  return !piece.IsStonePiece() || level >= kFirstLevelToShrinkStones;
}

bool Boosters::Shrink(PieceModel& piece, Cell kept, int level) {
  if (!CanShrink(piece, level) || !piece.ContainsBoardCell(kept)) return false;
  std::vector<PieceModel*> released;
  // The members still on the board are gathered before the release, while the group can still be
  // asked for them; the views receive them with the signal.
  if (piece.IsCombinedMember()) {
    std::ranges::remove_copy_if(piece.CombinedMembers(), std::back_inserter(released),
                                &PieceModel::IsRemoved);
    piece.CombinedGroup()->ReleaseRemainingMembers();
  }

  const Cell old_pivot = piece.Position();
  // The grid must let go of the piece while it still has its old shape, then take it back with the
  // single kept cell. Shrinking first would leave Unregister without the cells being given up.
  board_.grid.Unregister(piece);
  piece.ApplyShrinkAtCell(kept);
  board_.grid.Register(piece);

  // The booster is spent by now, so one failing view must not keep the news from the others.
  events_.PieceShrunk.EmitCatching(
      [](std::size_t subscriber, const std::exception& error) {
        DebugUtility::LogError(
            Format("[Shrinker] PieceShrunk 回调异常，逻辑缩小已完成：subscriber={0}.{1} exception={2}",
                   "PieceShrunk", subscriber, error.what()));
      },
      piece, released);
  DebugUtility::Log(
      Format("[Shrinker] 方块缩小成功：piece={0} oldPivot={1} newPivot={2} area=1 consumed={3}/{4}",
             piece.Id(), old_pivot, kept, piece.ConsumedCats(), piece.RequiredCats()));
  return true;
}

}  // namespace purlwick
