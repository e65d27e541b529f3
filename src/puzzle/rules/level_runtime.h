// The rules engine of one attempt at a level, and the only code that changes its board. It has no view
// and no clock: it reports through the signals of MvpLevelEvents, and waits for the view at three points
// (a cut rope, a finished inner layer, queued dispenser feeds). HeadlessPlayer stands in for the view.
//
// Models live as long as the runtime. A refused operation answers false and changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/ref.h"
#include "puzzle/rules/level_events.h"

namespace purlwick {

class Board;
class Boosters;
class DispenserFeeder;
class MealResolver;

// Whether the view is ready to show a cat leaving the dispenser.
using DispenserGate = std::function<bool(DispenserModel&)>;

class MvpLevelRuntime : public Tracked, public MvpLevelEvents {
 public:
  // Logs the reason for every refused move.
  static inline bool EnableMoveDebugLogs = false;

  // Throws a std::exception for a broken description: a bad size, floor or cats off the board, a
  // repeated cat id, a piece without cells.
  explicit MvpLevelRuntime(MvpLevelConfig config);
  ~MvpLevelRuntime();
  MvpLevelRuntime(const MvpLevelRuntime&) = delete;
  MvpLevelRuntime& operator=(const MvpLevelRuntime&) = delete;

  // --- The board. Eaten cats and removed pieces leave their lists; spent ropes and barricades stay.

  // The description that the board was built from. Callers keep event counters and lock-region state
  // in it, which snapshots carry on; its pieces and cats are not kept up to date.
  MvpLevelConfig& Config();
  const MvpLevelConfig& Config() const;
  int Width() const;
  int Height() const;
  const MvpGridRegistry& Grid() const;
  const std::vector<EmptyCellModel*>& EmptyCells() const;
  const std::vector<ObstacleModel*>& Obstacles() const;
  const std::vector<PieceModel*>& Pieces() const;
  const std::vector<CatModel*>& Cats() const;  // Not the queued ones.
  const std::vector<DispenserModel*>& Dispensers() const;
  const std::vector<RopeModel*>& Ropes() const;
  const std::vector<BarricadeModel*>& Barricades() const;
  MvpBombController& Bombs();
  const MvpBombController& Bombs() const;

  // Null unless it is on the board.
  PieceModel* FindPiece(int id) const;
  CatModel* FindCat(int id) const;

  int RemainingObjectivePieceCount() const;
  int RemainingGoalAndStonePieceCount() const;
  int RemainingObjectiveCatCount() const;  // Queued cats count; pinatas do not.
  int CollectedPinataCount() const;
  void SetCollectedPinataCount(int count);
  // True from just before LevelCompleted; at once for a board without goal pieces.
  bool IsLevelCompleted() const;

  // A description from which a new runtime continues this board, with nothing left waiting for the view.
  MvpLevelConfig BuildSnapshotConfig() const;

  // --- Moving. A direction is one of kMoveOffsets; a piece takes its whole group along.

  bool CanMovePieceOneStep(const PieceModel& piece, Cell direction) const;
  bool TryMovePieceOneStep(PieceModel& piece, Cell direction);
  // Slides as far as it goes; true if that was at least a step.
  bool TryMovePiece(PieceModel& piece, Cell direction);
  // Whether the piece alone would fit at `pivot`, arriving along `direction`.
  bool CanOccupy(const PieceModel& piece, Cell pivot, Cell direction) const;
  bool WillCollectCatOnNextStep(const PieceModel& piece, Cell direction, bool exclude_pinata) const;
  // Each Fill clears `output` first.
  void FillMoveGroupPieces(const PieceModel& piece, std::vector<PieceModel*>& output) const;
  // The offsets within two cells where the group does not fit. Geometry only: locks, ice, axes and
  // bombs are the caller's to check.
  void FillDragBlockedOffsets(const PieceModel& piece, std::vector<Cell>& output) const;

  // --- What the view reports.

  void NotifyInnerLayerClearAnimationFinished(int piece_id);
  void NotifyColorCompleted(ElementColor color);

  // --- Dispensers. An arrival is fed one cat at once; the rest wait until the view asks for them.

  // With an empty gate every first feed is immediate.
  void SetCanProcessImmediateDispenserCollect(DispenserGate gate);
  bool CanProcessImmediateDispenserCollect(DispenserModel& dispenser) const;
  bool HasPendingDispenserCollects() const;
  bool HasPendingDispenserCollectFor(const DispenserModel& dispenser) const;
  // Performs at most one feed. False does not mean that the queue is empty.
  bool TryProcessNextPendingDispenserCollect(const DispenserGate& can_process = {});
  // Has the dispenser look for a taker; true if that queued a feed.
  bool TryRefreshDispenserCollect(DispenserModel& dispenser);
  void RefreshDispenserTriggersAfterGridChanged();

  // --- Boosters. They reach under crates.

  bool CanApplyMagnetToPiece(const PieceModel& piece) const;
  // Melts all the ice, or else opens the lock, or else fills the current layer.
  bool TryApplyMagnetToPiece(PieceModel& piece);
  // The piece that the claw would give this cat to, or null.
  PieceModel* TryResolveBestClawTargetPiece(const CatModel& cat) const;
  bool CanApplyClawToCat(const CatModel& cat) const;
  bool TryApplyClawToCat(CatModel& cat);
  // These take the head of a tower as well.
  bool CanApplyClawToCardBox(const DispenserModel& dispenser) const;
  bool TryApplyClawToCardBox(DispenserModel& dispenser, bool defer_dispenser_follow_up = false);
  bool CanApplyShrinkerToPiece(const PieceModel& piece, int level_one_based) const;
  bool TryApplyShrinkerToPiece(PieceModel& piece, Cell clicked_cell, int level_one_based);

  // --- Lock regions.

  bool IsClosedPieceLockCell(Cell cell) const;
  // Keeps cells closed while their unlock effect plays.
  void SetPieceLockCellsUnlocking(std::span<const Cell> cells, bool unlocking);
  // Takes floor, obstacles and lock cells from `source`. Follow it with
  // RefreshDispenserTriggersAfterGridChanged. Throws, changing nothing, for a cell off the board.
  void ApplyMapHoleBoardConfig(const MvpLevelConfig& source);

  // --- Event content.

  bool HasCollectChipCandidate() const;
  // Both answer how many cats got a chip.
  int AssignRandomCollectChips(CollectChipType type, int count);
  int AssignCollectChipsAtPositions(CollectChipType type, std::span<const Cell> positions);
  void FillCollectChipCats(std::vector<CatModel*>& output) const;
  void FillCollectChipPositions(std::vector<Cell>& output) const;
  bool ClearCollectChip(CatModel& cat, bool notify_changed);
  void RefreshCat(CatModel& cat);
  // Takes every pinata off the board, as winning does; true if there was one.
  bool CollectPinataOnLevelComplete();

 private:
  std::unique_ptr<Board> board_;
  std::unique_ptr<DispenserFeeder> feeder_;
  std::unique_ptr<MealResolver> meals_;
  std::unique_ptr<Boosters> boosters_;
};

}  // namespace purlwick
