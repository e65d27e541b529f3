/*
 * Picks the board for an attempt and makes it ready to play. Saved progress comes first, then the
 * initial snapshot, then the level file. The source decides the preparation: a fresh board gets
 * its mode, blank cells and event content here, while a stored one is checked against its initial
 * board and repaired. Difficulty and bomb settings are renewed for both.
 */
#include "puzzle/page/flow/board_choice.h"

#include "platform/ab/ab_test_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/levels/piece_lock_session.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/page_hooks.h"

namespace purlwick {
namespace {

using From = BoardChoice::From;
using Locks = MvpPieceLockSession;

void PrepareStoredBoard(LevelState& page, SavedProgress& saves, BoardChoice& choice) {
  MvpLevelConfig& board = choice.board;
  const MvpLevelConfig* initial = choice.initial ? &*choice.initial : nullptr;
  // The attempt's own initial board is asked first, because `EnsureSessionMapHole` looks elsewhere
  // once the mode is still unset. Nothing is persisted from here, so a stored board cannot change
  // the locked mode.
  if (board.mapHole < 0 && initial) board.mapHole = initial->mapHole;
  Locks::EnsureSessionMapHole(board, /*allow_persist_session=*/false, page.IsMainLine());
  // Both repairs run before the test, so that a change by the first does not skip the second. A
  // board from the initial snapshot is repaired in memory and leaves the saved progress alone.
  const bool cleaned = Locks::ClearDirtyPersistedHoleLocks(board, initial);
  const bool reshaped = Locks::ApplyPersistedBoundingRectBoardShape(board, initial);
  if ((cleaned || reshaped) && choice.from == From::SavedProgress)
    saves.PersistSanitizedSavedRuntimeProgress(board);
}

void PrepareFreshBoard(LevelState& page, MvpLevelConfig& board, const MvpLevelConfig& source) {
  // The mode must be settled before the blank cells, which are filled in with the mode applied.
  Locks::EnsureSessionMapHole(board, page.IsMainLine(), page.IsMainLine());
  Locks::EnsureBlankCellsFromSource(board, source, /*apply_map_hole=*/true);
  if (page.IsMainLine() && !page.difficulty.IsValid()) {
    page.difficulty = DifficultyController::GetLevelDifficultySnapshot(
        PurlwickAssetUtility::GetLevelConfigId(page.LevelOneBased()));
  }
}

}  // namespace

BoardChoice ChooseBoard(LevelState& page, SavedProgress& saves, const MvpLevelConfig& source,
                        bool allow_saved_progress, bool is_restart) {
  BoardChoice choice;
  std::optional<MvpLevelConfig> saved;
  if (allow_saved_progress) saved = saves.TryLoadSavedRuntimeProgress();
  // A continued attempt needs the initial board as well, for the repairs and for `Beginning()`.
  if (saved || is_restart) choice.initial = saves.TryLoadInitialBoardSnapshot();

  if (saved) {
    choice.from = From::SavedProgress;
    choice.board = std::move(*saved);
  } else if (choice.initial) {
    choice.from = From::InitialSnapshot;
    // Copied, not moved: `initial` must still hold the level as it began.
    choice.board = *choice.initial;
  } else {
    choice.board = source;
  }

  // A restart gets here only when no initial snapshot could be loaded.
  if (choice.IsFresh()) {
    PrepareFreshBoard(page, choice.board, source);
    const bool clear_cup =
        page.IsMainLine() &&
        (PurlwickAssetUtility::IsElementLevelJson(page.json_level_id) || (is_restart && !choice.initial));
    choice.holds_back_bonus =
        !page.IsMainLine() && PageHooks::Current().journey_holds_back_bonus(choice.board);
    PageHooks::Current().cup_prepare_board(choice.board, clear_cup, choice.holds_back_bonus);
  } else {
    PrepareStoredBoard(page, saves, choice);
  }
  choice.board.difficulty = source.difficulty;
  MvpBombRules::RefreshConfig(choice.board, AbTestManager::Data()->IsOpenBombTimer());
  if (choice.IsFresh()) Locks::ApplyMapHoleBoardShapeIfNeeded(choice.board);
  return choice;
}

}  // namespace purlwick
