// A rules engine with a transcript of its events, so that a test can state their order.
#pragma once

#include <gmock/gmock.h>

#include "base/debug_utility.h"
#include "puzzle/rules/level_runtime.h"
#include "support/boards.h"

namespace purlwick::test {

using testing::ElementsAre;
using testing::IsEmpty;

// Each handler turns its event into a short line, so a test can compare a whole sequence with
// plain strings. The handlers hold the address of this object, so a board must stay where it was
// built.
class PlayedBoard : public MvpLevelRuntime {
 public:
  // The base class has finished loading the level before the handlers are connected, so events
  // raised during construction are not in the transcript.
  explicit PlayedBoard(MvpLevelConfig level) : MvpLevelRuntime(std::move(level)) {
    // This is a global switch. A test that needs the log must turn it on again after building its
    // board.
    DebugUtility::OpenLog = false;
    CatConsumed.Connect(this, [this](const CatConsumedEvent& meal) {
      Note("eat {0}", meal.cat.Id());
      meals.push_back(meal);
    });
    ConsumeBatchCompleted.Connect(this, [this](int count) { Note("batch {0}", count); });
    LockProgressChanged.Connect(this, [this](PieceModel& lock, CatModel* cat, Cell from) {
      // Writes 0 when there is no cat or the cat has no key, so the line names a cat only if it
      // carries a key.
      Note("lock {0} by {1} from {2}", lock.Id(), cat && cat->HasKey() ? cat->Id() : 0, from);
    });
    FrozenProgressChanged.Connect(
        this, [this](PieceModel& piece, bool done) { Note("ice {0} {1}", piece.Id(), done); });
    MysteryProgressChanged.Connect(
        this, [this](PieceModel& piece, bool done) { Note("mystery {0} {1}", piece.Id(), done); });
    CrateHit.Connect(this,
                     [this](const CrateHitEvent& hit) { Note("hit {0} {1}", hit.crate.Id(), hit.opened); });
    CrateOpened.Connect(this, [this](PieceModel& crate, const auto& pieces, const auto& cats) {
      Note("opened {0}: {1} pieces, {2} cats", crate.Id(), pieces.size(), cats.size());
    });
    DispenserCatsChanged.Connect(
        this, [this](DispenserModel& dispenser) { Note("dispenser {0}", dispenser.Id()); });
    CatChanged.Connect(this, [this](CatModel& cat) { Note("changed {0}", cat.Id()); });
    RopeChanged.Connect(this, [this](RopeModel& rope, CatModel&) { Note("rope {0}", rope.Id()); });
    BarricadeChanged.Connect(this,
                             [this](BarricadeModel& barricade) { Note("barricade {0}", barricade.Id()); });
    PieceRemoved.Connect(
        this, [this](PieceModel& piece, MvpConsumeVisualSource) { Note("removed {0}", piece.Id()); });
    PieceInnerLayerCleared.Connect(this, [this](PieceModel& piece) { Note("inner {0}", piece.Id()); });
    PendingDispenserCollectAvailable.Connect(this, [this] { Note("pending"); });
    LevelCompleted.Connect(this, [this] { Note("won"); });
  }

  // Throws for an unknown id, so a mistake in a test fails with a clear message and not through a
  // null pointer.
  PieceModel& Piece(int id) const {
    if (!FindPiece(id)) throw std::logic_error("no such piece");
    return *FindPiece(id);
  }
  // Returns what the engine returns: true if the step was made. An unknown id throws and does not
  // count as a refused move.
  bool Move(int id, Cell direction) { return TryMovePieceOneStep(Piece(id), direction); }
  // The events since the last call.
  std::vector<std::string> Heard() { return std::exchange(heard_, {}); }

  // Grows over the whole life of the board. Heard() empties the transcript but leaves this list
  // alone.
  std::vector<CatConsumedEvent> meals;

 private:
  // Arguments are formatted at the moment of the event, so a line keeps the values of that time
  // even if the model changes later.
  void Note(std::string_view pattern, const auto&... args) { heard_.push_back(Format(pattern, args...)); }

  std::vector<std::string> heard_;
};

}  // namespace purlwick::test
