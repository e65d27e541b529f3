/*
 * Carries boards between the runtime and the level record as JSON text. A save puts the board, its
 * level, the counters and the difficulty into one edit, so they belong together when read back. A
 * load parses the text and tries the board in a throwaway runtime; a bad one gives a warning and
 * an empty result, and the caller falls back. The edits go through one helper that does nothing
 * off the main line.
 */
#include "puzzle/page/flow/saved_progress.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/strings.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/levels/piece_lock_session.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/rules/snapshot_json.h"

namespace purlwick {
namespace {

// Throws for a board that would fail later in the load, or that would load and leave nothing to play.
void RequirePlayable(MvpLevelConfig board) {
  // The board came in by value, so these two steps change only this copy. The caller keeps the
  // board as it was read.
  MvpPieceLockRules::ClearDirtyPersistedHoleLocks(board, nullptr);
  MvpPieceLockRules::ApplyPersistedBoundingRectBoardShape(board, nullptr);
  const MvpLevelRuntime runtime(std::move(board));
  if (runtime.RemainingObjectivePieceCount() < 1 || runtime.RemainingObjectiveCatCount() < 1 ||
      runtime.EmptyCells().empty()) {
    throw LevelFormatError("the board has no goal piece, no cat or no floor");
  }
  // A piece's position can be on the grid while one of its cells is not, so each cell is checked
  // as position plus local offset.
  for (const PieceModel* piece : runtime.Pieces()) {
    const auto inside = [&](Cell local) { return runtime.Grid().IsInside(piece->Position() + local); };
    if (!std::ranges::all_of(piece->Locals(), inside)) {
      throw LevelFormatError(Format("piece {0} lies off the board", piece->Id()));
    }
  }
}

std::optional<MvpLevelConfig> ReadBoard(const std::string& json, const std::string& warning) {
  // Blank text means that nothing was stored. It gives an empty result without a warning, unlike
  // text that fails to parse or a board that fails the check.
  if (IsBlank(json)) return std::nullopt;
  try {
    MvpLevelConfig board = ReadSnapshotJson(json);
    RequirePlayable(board);
    return board;
  } catch (const std::exception& error) {
    DebugUtility::LogWarning("[MvpGamePageController] " + warning + error.what());
    return std::nullopt;
  }
}

// Null off the main line.
const LevelData* MainLineRecord(const LevelState& page) {
  return page.IsMainLine() ? LevelRecord() : nullptr;
}

void EditMainLineRecord(const LevelState& page, auto&& edit) {
  if (page.IsMainLine()) EditLevelRecord(edit);
}

void StoreDifficulty(LevelData& record, const LevelDifficultySnapshot& difficulty) {
  record.PurlwickDifficultySnapshotLevel = difficulty.Level;
  record.PurlwickDifficultySnapshotId = difficulty.Id;
  record.PurlwickDifficultySnapshotDifficulty = difficulty.Difficulty;
  record.PurlwickDifficultySnapshotTimeNoBooster = difficulty.TimeNoBooster;
  record.PurlwickDifficultySnapshotTimeBooster = difficulty.TimeBooster;
  record.PurlwickDifficultySnapshotCompare = difficulty.Compare;
  record.PurlwickDifficultySnapshotAdjust = difficulty.Adjust;
}

}  // namespace

int SavedProgress::ReadSavedLevelIndex() { return LevelRecord() ? SavedLevelIndex(*LevelRecord()) : 0; }

void SavedProgress::SaveLevelIndex(int index) {
  EditMainLineRecord(page_, [&](LevelData& record) { record.PurlwickCurrentLevel = index; });
}

void SavedProgress::PersistRuntimeProgressIfNeeded() {
  // In each of these cases the record stays as it is, neither written nor cleared. During a load,
  // for instance, a save could overwrite the stored board that the load is about to read.
  if (!page_.runtime || in_meal_ || uses_.loading.IsLoading() || uses_.bombs.HasFailed() || uses_.win.IsWon())
    return;
  // The first level is a tutorial, and always starts from the beginning.
  if (page_.level_index == 0 || page_.runtime->RemainingObjectivePieceCount() < 1) {
    return ClearSavedRuntimeProgress(Halfway::Clear);
  }
  EditMainLineRecord(page_, [&](LevelData& record) {
    record.PurlwickSavedProgressLevel = page_.level_index;
    // The file id is kept beside the level index because loading puts it back on the page
    // separately.
    record.PurlwickSavedProgressConfigLevel = page_.json_level_id;
    record.PurlwickSavedProgressJson = WriteSnapshotJson(page_.runtime->BuildSnapshotConfig());
    record.PurlwickHalfwayPromptStatus = uses_.halfway.State();
    uses_.analytics.Stats().Store(record);
    StoreDifficulty(record, page_.difficulty);
  });
}

void SavedProgress::PersistOnLeaving() {
  const AttemptStats& stats = uses_.analytics.Stats();
  // All three must hold. A continued or restarted attempt is saved even with no moves, and so is a
  // new one in which a board booster was used.
  if (page_.start == AttemptStart::New && stats.moves == 0 && !stats.UsedBoardBooster()) return;
  PersistRuntimeProgressIfNeeded();
}

void SavedProgress::EndMeals() {
  // The flag has to fall before the save, which returns early while it is up. A call without an
  // open meal does nothing.
  if (std::exchange(in_meal_, false)) PersistRuntimeProgressIfNeeded();
}

std::optional<MvpLevelConfig> SavedProgress::TryLoadSavedRuntimeProgress() {
  const LevelData* record = MainLineRecord(page_);
  // A board saved for another level is passed over, not cleared: with 7 in the record and the page
  // at 8, the result is empty and the record unchanged.
  if (!record || page_.level_index == 0 || record->PurlwickSavedProgressLevel != page_.level_index ||
      IsBlank(record->PurlwickSavedProgressJson)) {
    return std::nullopt;
  }
  std::optional<MvpLevelConfig> board =
      ReadBoard(record->PurlwickSavedProgressJson, "恢复 Purlwick 进度失败，已回退为关卡初始状态：");
  if (!board) {
    // Dropped so that the next launch does not stumble over the same text.
    ClearSavedRuntimeProgress(Halfway::Clear);
    return std::nullopt;
  }
  // Reached only with a playable board, so a failed load leaves the page's difficulty and file id
  // alone.
  RestoreDifficulty();
  // Zero is what clearing writes, and stands for no stored id.
  if (record->PurlwickSavedProgressConfigLevel > 0)
    page_.json_level_id = record->PurlwickSavedProgressConfigLevel;
  return board;
}

void SavedProgress::PersistSanitizedSavedRuntimeProgress(const MvpLevelConfig& board) {
  EditMainLineRecord(page_,
                     [&](LevelData& record) { record.PurlwickSavedProgressJson = WriteSnapshotJson(board); });
}

void SavedProgress::ClearSavedRuntimeProgress(Halfway halfway) {
  EditMainLineRecord(page_, [&](LevelData& record) {
    // No level has index -1, so the comparison on loading cannot match.
    record.PurlwickSavedProgressLevel = -1;
    record.PurlwickSavedProgressConfigLevel = 0;
    record.PurlwickSavedProgressJson.clear();
    // A freshly made AttemptStats overwrites the stored counters, so they do not pass to the next
    // attempt.
    AttemptStats().Store(record);
    record.PurlwickHasMaxAreaMotivatePlayed = false;
    record.PurlwickSavedProgressMoveHintShown = false;
    record.PurlwickLightHintTargets.clear();
    record.IsFirstPlay = false;
    if (halfway == Halfway::Clear)
      record.PurlwickHalfwayPromptStatus = PurlwickHalfwayPromptState::NotTriggered;
    // During playback the stored replay is kept, though the rest of the progress goes.
    if (!uses_.replay.Records().IsPlaybackMode()) record.PurlwickSessionReplayJson.clear();
  });
}

std::optional<MvpLevelConfig> SavedProgress::TryLoadInitialBoardSnapshot() {
  const LevelData* record = MainLineRecord(page_);
  if (!record) return std::nullopt;
  std::optional<MvpLevelConfig> board =
      ReadBoard(record->PurlwickInitialBoardJson, "读取 Purlwick 初始棋盘快照失败：");
  if (board) RestoreDifficulty();
  return board;
}

void SavedProgress::SaveInitialBoardSnapshot(const MvpLevelConfig& board, bool overwrite_existing) {
  EditMainLineRecord(page_, [&](LevelData& record) {
    // Without overwriting, the first snapshot stays, so a repeated call cannot replace the dealt
    // board with a later one.
    if (!overwrite_existing && !IsBlank(record.PurlwickInitialBoardJson)) return;
    record.PurlwickInitialBoardJson = WriteSnapshotJson(board);
    MvpPieceLockSession::TryAssignLockedMapHole(record, board.mapHole);
    StoreDifficulty(record, page_.difficulty);
  });
}

void SavedProgress::SyncInitialBoardSnapshotBoardMask(const MvpLevelConfig& board) {
  const LevelData* record = MainLineRecord(page_);
  if (!record) return;
  // If the stored board is blank or unplayable, the whole of `board` takes its place. Otherwise
  // the pieces keep their initial layout, and only the fields copied below, the floor, locks and
  // obstacles, come from the board in play.
  MvpLevelConfig initial =
      ReadBoard(record->PurlwickInitialBoardJson, "同步 Purlwick 初始棋盘 MapHole 失败，已回退覆盖快照：")
          .value_or(board);
  initial.mapHole = board.mapHole;
  initial.emptyCells = board.emptyCells;
  initial.pieceLockBlankCells = board.pieceLockBlankCells;
  initial.unlockedPieceLockCells = board.unlockedPieceLockCells;
  initial.blackCells = board.blackCells;
  initial.obstacles = board.obstacles;
  initial.coloredInGameObstacles = board.coloredInGameObstacles;
  SaveInitialBoardSnapshot(initial, true);
}

void SavedProgress::ClearInitialBoardSnapshot() {
  EditMainLineRecord(page_, [](LevelData& record) {
    record.PurlwickInitialBoardJson.clear();
    MvpPieceLockSession::TryClearLockedMapHole(record);
    StoreDifficulty(record, {});
  });
}

void SavedProgress::RestoreDifficulty() {
  // Needs a level record; both callers have found one before they get here. An invalid stored
  // difficulty leaves the page's own in force.
  const LevelDifficultySnapshot stored = PurlwickAssetUtility::ReadDifficultySnapshot(*LevelRecord());
  if (stored.IsValid()) page_.difficulty = stored;
}

}  // namespace purlwick
