#include "puzzle/page/flow/board_events.h"

#include <algorithm>

#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "player/message_ids.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/page/input/piece_drag.h"
#include "puzzle/page/level_page.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {

void BoardEvents::Connect() {
  const Owner owner(page_.front);
  PieceDrag& drag = page_.input->Drag();
  drag.level_clock_ms = [this] { return page_.replay.ElapsedMilliseconds(); };
  drag.Started.Connect(owner, [this] {
    page_.lock_regions.NotifyDragStarted();
    page_.bombs.NotifyDragStarted();
  });
  drag.MoveCounted.Connect(owner, [this](bool ate) { page_.analytics.RecordDragFinished(ate); });
  drag.Released.Connect(owner, [this](DragPrediction landed, bool displaced) {
    page_.move_hint.NotifyDragReleased(landed, displaced);
  });
  drag.StepFinished.Connect(
      owner, [this](const PurlwickSessionStepArgs& step) { page_.replay.Records().RecordStep(step); });

  // A board that is sliding in is not where its cells are.
  page_.input->is_suspended = [this] {
    return page_.light_hint.IsSolving() || page_.bombs.HasFailed() || page_.win.IsWon() ||
           page_.stage.IsSwitching();
  };
  page_.tools->ActiveToolChanged.Connect(owner, [this](PurlwickToolKind kind) {
    if (page_.board) page_.board->SetToolHighlightActive(kind);
  });
  page_.board->PieceLockCellsChanged.Connect(
      owner, [this](MvpLevelRuntime& runtime) { page_.front.RebuildHintSessionAfterBoardMutation(runtime); });
}

void BoardEvents::Bind() {
  MvpLevelRuntime& runtime = *page_.runtime;
  const Owner attempt(page_.attempt);
  runtime.CatConsumed.Connect(attempt, [this](const CatConsumedEvent& meal) { HandleCatConsumed(meal); });
  runtime.PieceRemoved.Connect(attempt, [this](PieceModel& piece, MvpConsumeVisualSource source) {
    HandlePieceRemoved(piece, source);
  });
  runtime.PieceInnerLayerCleared.Connect(
      attempt, [this](PieceModel& piece) { page_.light_hint.RemovePiece(piece.Id()); });
  runtime.ConsumeBatchCompleted.Connect(attempt, [this](int) { HandleConsumeBatchCompleted(); });
  runtime.LevelCompleted.Connect(attempt, [this] { page_.win.HandleLevelCompleted(); });
}

void BoardEvents::HandleCatConsumed(const CatConsumedEvent& meal) {
  const CatModel& cat = meal.cat;
  page_.move_hint.NotifyCatConsumed();
  page_.no_timer_prompt.NotifyCatConsumed();
  page_.light_hint.RemoveCat(cat.Id());

  if (cat.IsPinata()) {
    page_.analytics.RecordPinataCollected();
    AudioManager::Instance().PlaySound(AudioConst::PINATA_COLLECT);
  } else {
    page_.saves.BeginMeal();
    if (cat.FennowCupType() != FennowCupType::None) {
      MvpLevelConfig& config = page_.runtime->Config();
      config.fennowCupCatNum =
          std::min(config.fennowCupCatNum + 1, std::max(config.fennowCupCatTotalCount, 0));
    }
    MessageManager::Instance().SendMessage(MessageIdConfig::ON_CAT_CONSUMED);
    page_.halfway.NotifyCatConsumed();
    page_.analytics.RecordCatRescued(meal.source);
  }
  page_.guide.NotifyCatConsumed();
}

void BoardEvents::HandlePieceRemoved(const PieceModel& piece, MvpConsumeVisualSource source) {
  page_.light_hint.RemovePiece(piece.Id());
  if (source == MvpConsumeVisualSource::GoalPieceComplete)
    page_.analytics.RecordContainerCompleted(piece.Id());
  if (piece.CountsTowardObjective()) page_.dead_game.NotifyGoalPieceRemoved();
}

void BoardEvents::HandleConsumeBatchCompleted() {
  page_.saves.EndMeals();
  page_.analytics.ReportMilestones();
}

void BoardEvents::RecordToolUsed(PurlwickToolKind kind) {
  page_.move_hint.NotifyToolUsed();
  page_.analytics.RecordToolUsed(kind);
  page_.saves.PersistRuntimeProgressIfNeeded();
}

}  // namespace purlwick
