// Everything the rules engine reports. Handlers run synchronously, in the middle of the operation.
//
// A move: PieceMoved for every mover, then each meal, then ConsumeBatchCompleted.
// A meal: CatConsumed, PieceInnerLayerCleared, LockProgressChanged, CrateHit (PieceRemoved and
// CrateOpened if it broke), RopeChanged, BarricadeChanged; ice then mystery for a finished inner
// layer; ice then mystery, PieceRemoved and perhaps LevelCompleted for a finished piece.
#pragma once

#include <vector>

#include "base/signal.h"
#include "puzzle/rules/piece_model.h"

namespace purlwick {

struct CatConsumedEvent {
  CatModel& cat;
  PieceModel* piece;  // Null for a pinata collected as the level ends.
  Cell local;         // `cell`, as an offset in the piece.
  Cell cell;
  DispenserModel* dispenser;  // Null for a cat from the board.
  MvpConsumeVisualSource source;
  int queue_index;  // Where the cat stood in the dispenser; -1 for a cat from the board.
};

struct CrateHitEvent {
  PieceModel& crate;
  CatModel& cat;
  Cell source_cell;
  DispenserModel* dispenser;  // Null for a cat from the board.
  bool opened;
};

struct MvpLevelEvents {
  Signal<const CatConsumedEvent&> CatConsumed;
  Signal<PieceModel&, Cell /*from*/, Cell /*to*/> PieceMoved;
  Signal<int /*cats eaten, pinatas apart*/> ConsumeBatchCompleted;
  // The cat is null when the magnet turns the lock without a key.
  Signal<PieceModel&, CatModel* /*key cat*/, Cell /*source*/> LockProgressChanged;
  Signal<PieceModel&, bool /*melted completely*/> FrozenProgressChanged;
  Signal<PieceModel&, bool /*revealed*/> MysteryProgressChanged;
  Signal<const CrateHitEvent&> CrateHit;
  // With the pieces and cats that the crate had covered.
  Signal<PieceModel&, const std::vector<PieceModel*>&, const std::vector<CatModel*>&> CrateOpened;
  Signal<DispenserModel&> DispenserQueueChanged;  // No rule raises it: CatConsumed tells of a shorter queue.
  Signal<DispenserModel&> DispenserCatsChanged;   // A queued cat lost its key.
  Signal<CatModel&> CatChanged;                   // A board cat's marks changed.
  Signal<RopeModel&, CatModel& /*scissors cat*/> RopeChanged;
  Signal<BarricadeModel&> BarricadeChanged;
  Signal<PieceModel&, MvpConsumeVisualSource> PieceRemoved;
  // With the members of the group that the shrinking broke up, the piece included.
  Signal<PieceModel&, const std::vector<PieceModel*>&> PieceShrunk;
  Signal<PieceModel&> PieceInnerLayerCleared;
  Signal<ElementColor> ColorCompleted;
  Signal<> PendingDispenserCollectAvailable;
  Signal<> LevelCompleted;  // Once.
};

}  // namespace purlwick
