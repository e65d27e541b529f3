// Names for the bytes of a packed state, and the questions about a board that the simulator, the
// bound and the planners all ask. A view is two pointers: pass it by value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>

#include "puzzle/solver/solver_level.h"

namespace purlwick {

// GetMovementBlockReason tests these in a fixed order and reports the first that applies, so a
// piece that is both covered and locked answers CoveredByCrate, not Locked.
enum class PurlwickTaskMovementBlockReason { None, Removed, CratePiece, CoveredByCrate, Locked, Frozen };

// Pieces, cats and the rest are named by their index in the level.
template <class Byte>
class BasicStateView {
 public:
  static constexpr bool kWritable = !std::is_const_v<Byte>;

  // Leaves both pointers null. Assign a real view before calling an accessor, because even Bytes()
  // reads the layout through the level.
  BasicStateView() = default;
  // Keeps the data pointer and drops the span's length, so the caller must pass at least
  // StateStride bytes. The level and the buffer must outlive the view, and a vector that
  // reallocates leaves it dangling.
  BasicStateView(const PurlwickSolverLevel& level, std::span<Byte> bytes)
      : level_(&level), bytes_(bytes.data()) {}
  // An editor can be passed where a read-only view is wanted. The opposite direction does not
  // compile.
  operator BasicStateView<const uint8_t>() const
    requires kWritable
  {
    return {*level_, Bytes()};
  }

  const PurlwickSolverLevel& Level() const { return *level_; }
  std::span<Byte> Bytes() const { return {bytes_, size_t(At().StateStride)}; }

  // The accessors are const because they leave the two pointers alone. Through a StateEditor the
  // returned reference still writes to the state. Every counter is one byte, so a value above 255
  // has to be clamped before it is stored.
  Byte& Anchor(int piece) const { return bytes_[At().PiecePositionsOffset + piece]; }
  Byte& OuterProgress(int piece) const { return bytes_[At().PieceOuterProgressOffset + piece]; }
  Byte& InnerProgress(int piece) const { return bytes_[At().PieceInnerProgressOffset + piece]; }
  Byte& KeyProgress(int piece) const { return bytes_[At().PieceKeyProgressOffset + piece]; }
  Byte& IceProgress(int piece) const { return bytes_[At().PieceIceProgressOffset + piece]; }
  Byte& MysteryLeft(int piece) const { return bytes_[At().PieceMysteryProgressOffset + piece]; }
  Byte& CrateProgress(int piece) const { return bytes_[At().PieceCrateProgressOffset + piece]; }
  Byte& CatCell(int cat) const { return bytes_[At().CatPositionsOffset + cat]; }
  Byte& QueueHead(int dispenser) const { return bytes_[At().DispenserQueueHeadsOffset + dispenser]; }
  Byte& RopeLeft(int rope) const { return bytes_[At().RopeRemainingOffset + rope]; }
  Byte& BarricadeLeft(int barricade) const { return bytes_[At().BarricadeRemainingOffset + barricade]; }

  bool IsRemoved(int piece) const { return GetBit(At().PieceRemovedBitsOffset, piece); }
  bool IsInnerLayerActive(int piece) const { return GetBit(At().PieceInnerLayerBitsOffset, piece); }
  bool IsGroupActive(int group) const { return GetBit(At().CombinedGroupActiveBitsOffset, group); }
  int RemainingGoals() const {
    // Two bytes, low one first: 300 is stored as 44 and 1, and reads back as 44 | 1 << 8 = 300.
    // The shift binds tighter than the or.
    return bytes_[At().RemainingGoalCountOffset] | bytes_[At().RemainingGoalCountOffset + 1] << 8;
  }
  bool IsSolved() const { return RemainingGoals() == 0; }

  void SetInnerLayerActive(int piece, bool active) const {
    SetBit(At().PieceInnerLayerBitsOffset, piece, active);
  }
  void SetGroupActive(int group, bool active) const {
    SetBit(At().CombinedGroupActiveBitsOffset, group, active);
  }
  void SetRemainingGoals(int count) const {
    bytes_[At().RemainingGoalCountOffset] = count & 0xFF;
    bytes_[At().RemainingGoalCountOffset + 1] = count >> 8;
  }

  // Takes a piece off the board and forgets its history, so that boards which differ only in how
  // departed pieces got there are one state. The simulator and the board capture must agree on this.
  void Remove(int piece) const {
    // The bytes written below depend on the level's definition alone, not on what the state held
    // before. The remaining goal count and the group bits are left untouched, so a caller that
    // needs them changed does so itself.
    const auto& definition = Piece(piece);
    const bool goal = definition.IsGoal();
    // Without the clamp a requirement of 300 would wrap to 44 in its byte and the piece would seem
    // to need more.
    const auto clamped = [](int value) { return std::min(value, 255); };
    SetBit(At().PieceRemovedBitsOffset, piece, true);
    SetInnerLayerActive(piece, false);
    // IsRemoved reads the bit and IsOnBoard reads the anchor, so the two must change together.
    Anchor(piece) = PurlwickSolverLevel::RemovedCell;
    OuterProgress(piece) = clamped(definition.OuterRequiredCats);
    InnerProgress(piece) = clamped(definition.InnerLayerCatsRequired);
    // For keys, ice and mystery a goal piece gets its finished values, while any other piece goes
    // back to the values in its definition.
    KeyProgress(piece) = clamped(goal ? definition.KeysRequired : definition.KeysProgress);
    IceProgress(piece) = clamped(goal ? definition.InitialIceCount : definition.IceProgress);
    MysteryLeft(piece) = clamped(goal ? 0 : definition.MysteryCount);
    CrateProgress(piece) =
        clamped(definition.IsCrate() ? definition.CrateCatsNeededToOpen : definition.CrateHitProgress);
  }

  // Pieces.

  const PurlwickSolverPieceDefinition& Piece(int piece) const { return level_->Pieces()[piece]; }
  // PieceAt asks this for removed pieces too, so the level has to answer for RemovedCell as well
  // as for real anchors.
  const CellMask& Footprint(int piece) const { return level_->Footprint(piece, Anchor(piece)); }
  bool IsOnBoard(int piece) const { return Anchor(piece) != PurlwickSolverLevel::RemovedCell; }

  ElementColor Color(int piece) const {
    return IsInnerLayerActive(piece) ? Piece(piece).InnerLayerColor : Piece(piece).OuterColor;
  }
  // Where the piece, in its present colour, fits the fixed board.
  const CellMask& StaticAnchors(int piece) const {
    return IsInnerLayerActive(piece) ? Piece(piece).InnerAnchors : Piece(piece).OuterAnchors;
  }

  int InnerCatsLeft(int piece) const {
    return IsInnerLayerActive(piece) ? Piece(piece).InnerLayerCatsRequired - InnerProgress(piece) : 0;
  }
  // With 5 cats required and 3 eaten this is 2. Progress beyond the requirement gives 0, not a
  // negative count.
  int OuterCatsLeft(int piece) const {
    return std::max(0, Piece(piece).OuterRequiredCats - OuterProgress(piece));
  }
  // A piece without a lock needs no keys, whatever its counters hold.
  int KeysLeft(int piece) const {
    return Piece(piece).HasLock ? std::max(0, Piece(piece).KeysRequired - KeyProgress(piece)) : 0;
  }
  int IceLeft(int piece) const { return std::max(0, Piece(piece).InitialIceCount - IceProgress(piece)); }
  int CrateHitsLeft(int piece) const {
    return Piece(piece).IsCrate() ? std::max(0, Piece(piece).CrateCatsNeededToOpen - CrateProgress(piece))
                                  : 0;
  }

  // Cover ends when the crate's removed bit is set, not when its hit counter is full. Opening a
  // crate therefore has to go through Remove.
  bool IsCovered(int piece) const {
    const int crate = Piece(piece).CoveringCrateIndex;
    return crate >= 0 && !IsRemoved(crate);
  }
  // A piece that is not a goal is never complete, even with nothing left to eat.
  bool IsComplete(int piece) const {
    return Piece(piece).IsGoal() && MysteryLeft(piece) == 0 && !IsInnerLayerActive(piece) &&
           OuterCatsLeft(piece) == 0;
  }
  // Looks only at the layer and the outer count, not at mystery or at whether the piece is a goal.
  // It is also true when no outer cat is left.
  bool WouldCompleteWithOneCat(int piece) const {
    return !IsInnerLayerActive(piece) && OuterCatsLeft(piece) <= 1;
  }

  // Mystery stops a piece eating, not moving.
  PurlwickTaskMovementBlockReason GetMovementBlockReason(int piece) const {
    using enum PurlwickTaskMovementBlockReason;
    if (IsRemoved(piece)) return Removed;
    if (Piece(piece).IsCrate()) return CratePiece;
    if (IsCovered(piece)) return CoveredByCrate;
    if (KeysLeft(piece) > 0) return Locked;
    if (IceLeft(piece) > 0) return Frozen;
    return None;
  }
  bool CanMove(int piece) const {
    return GetMovementBlockReason(piece) == PurlwickTaskMovementBlockReason::None;
  }

  // The group that the piece moves with, or -1.
  int ActiveGroupOf(int piece) const {
    // If several groups of the piece are active, the first in its own list wins.
    for (int group : Piece(piece).GroupIndices) {
      if (IsGroupActive(group)) return group;
    }
    return -1;
  }

  // The lowest index of a piece on the cell, or -1.
  int PieceAt(int cell) const {
    for (int piece = 0; piece < level_->PieceCount(); ++piece) {
      if (Footprint(piece).Contains(cell)) return piece;
    }
    return -1;
  }

  // Where a key or a hand eaten at `from` goes, or -1.
  int NearestLock(Int2 from, ElementColor color) const {
    // A covered lock is passed over even if it is the closest, so the key goes to the next
    // uncovered lock of that colour.
    return Nearest(from, [&](int piece) {
      return KeysLeft(piece) > 0 && Piece(piece).LockColor == color && !IsCovered(piece);
    });
  }
  int NearestCrate(Int2 from) const {
    return Nearest(from, [&](int piece) { return CrateHitsLeft(piece) > 0; });
  }

  // Cats.

  int CatAt(int cell) const {
    // Only cats that start on this cell are examined, which relies on a cat keeping its cell until
    // it is eaten. Comparing CatCell then drops those already gone.
    for (int cat : level_->CatsStartingAt(cell)) {
      if (CatCell(cat) == cell) return cat;
    }
    return -1;
  }
  // The cat that the dispenser hands out next, or -1.
  int HeadCat(int dispenser) const {
    const auto& cats = level_->Dispensers()[dispenser].CatIndices;
    // With three cats queued, a head of 2 gives the last one and a head of 3 means the queue is
    // used up.
    return QueueHead(dispenser) < cats.size() ? cats[QueueHead(dispenser)] : -1;
  }
  // On the board, or at the head of its queue.
  bool IsCatAvailable(int cat) const {
    const auto& definition = level_->Cats()[cat];
    // With the queue head at 2, the cats at 0 and 1 are consumed, 2 is available, and 3 is
    // neither. For queued cats this is thus not the opposite of IsCatConsumed; for cats on the
    // board it is.
    return definition.IsQueued() ? definition.QueueIndex == QueueHead(definition.DispenserIndex)
                                 : CatCell(cat) != PurlwickSolverLevel::RemovedCell;
  }
  bool IsCatConsumed(int cat) const {
    const auto& definition = level_->Cats()[cat];
    return definition.IsQueued() ? definition.QueueIndex < QueueHead(definition.DispenserIndex)
                                 : CatCell(cat) == PurlwickSolverLevel::RemovedCell;
  }

  // Ropes and barricades.

  // The rope that scissors of this colour cut, or -1.
  int FirstStandingRope(ElementColor color) const {
    // Ropes of one colour are cut in index order: the next is not chosen until the one before has
    // nothing left.
    for (int rope = 0; rope < level_->RopeCount(); ++rope) {
      if (RopeLeft(rope) > 0 && level_->Ropes()[rope].Color == color) return rope;
    }
    return -1;
  }
  // The barricade that the next meal shortens, or -1.
  int FirstStandingBarricade() const {
    for (int barricade = 0; barricade < level_->BarricadeCount(); ++barricade) {
      if (BarricadeLeft(barricade) > 0) return barricade;
    }
    return -1;
  }
  CellMask RopeAndBarricadeCells() const {
    CellMask cells;
    for (int rope = 0; rope < level_->RopeCount(); ++rope) {
      // A partly cut rope still blocks all its cells; they open together when its count reaches 0.
      if (RopeLeft(rope) > 0) cells |= level_->Ropes()[rope].Cells;
    }
    for (int barricade = 0; barricade < level_->BarricadeCount(); ++barricade) {
      const auto& by_length = level_->Barricades()[barricade].CellsByLength;
      // The table is indexed by remaining length, and longer values use its last entry: with 4
      // entries, a length of 6 reads entry 3. The table must not be empty, or size() - 1 would
      // wrap around.
      cells |= by_length[std::min<size_t>(BarricadeLeft(barricade), by_length.size() - 1)];
    }
    return cells;
  }

 private:
  const PurlwickStateLayout& At() const { return level_->Layout(); }

  // Index 11 is bit 3 of the second byte: 11 / 8 = 1 and 11 % 8 = 3.
  bool GetBit(int offset, unsigned index) const { return bytes_[offset + index / 8] >> (index % 8) & 1; }
  void SetBit(int offset, unsigned index, bool value) const {
    Byte& byte = bytes_[offset + index / 8];
    // Clears the bit before putting the new value in, so it works for both true and false and
    // keeps the seven neighbours.
    byte = (byte & ~(1 << index % 8)) | value << index % 8;
  }

  // By squared distance to the piece's nearest cell; ties go to the lower id.
  template <class Qualifies>
  int Nearest(Int2 from, Qualifies qualifies) const {
    int best = -1;
    int best_distance = 0;
    for (int piece = 0; piece < level_->PieceCount(); ++piece) {
      // Removed pieces have no real position to measure from, so they are skipped before the
      // caller's test is run.
      if (!IsOnBoard(piece) || !qualifies(piece)) continue;
      const Int2 anchor = level_->ToPosition(Anchor(piece));
      for (Int2 local : Piece(piece).FootprintLocals) {
        // Squares keep the order of the distances without a root: an offset of (2, 1) counts as 5.
        const Int2 delta = anchor + local - from;
        const int distance = delta.x * delta.x + delta.y * delta.y;
        // The test for best < 0 has to come first, since the tie rule reads Piece(best). Ties
        // compare the level's Id, which need not follow the index order of the loop.
        if (best < 0 || distance < best_distance ||
            (distance == best_distance && Piece(piece).Id < Piece(best).Id)) {
          best = piece;
          best_distance = distance;
        }
      }
    }
    return best;
  }

  const PurlwickSolverLevel* level_ = nullptr;
  Byte* bytes_ = nullptr;
};

using StateView = BasicStateView<const uint8_t>;
using StateEditor = BasicStateView<uint8_t>;

}  // namespace purlwick
