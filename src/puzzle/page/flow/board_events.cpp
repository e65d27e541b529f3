/*
 * Connects the signals of input, boosters, board view and rules engine to the page's
 * collaborators. `Connect` ties its handlers to the page's front and reads the current runtime
 * when a signal arrives, so one call serves many boards. `Bind` ties its handlers to the attempt,
 * and has to run again for each runtime. A meal passes through `HandleCatConsumed` cat by cat, and
 * `HandleConsumeBatchCompleted` closes it.
 */
#include "puzzle/page/flow/board_events.h"

#include <algorithm>

#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "player/message_ids.h"
#include "player/mission_progress.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/boosters/tool_use_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/page/input/piece_drag.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {

void BoardEvents::Connect() {
  const Owner owner(page_.front);
  PieceDrag& drag = page_.input->Drag();
  // Drags take their time from the replay's clock, so both measure from the same start.
  drag.level_clock_ms = [this] { return uses_.replay.ElapsedMilliseconds(); };
  // These run at the start of each drag, not just the first, so the receivers must bear being told
  // again.
  drag.Started.Connect(owner, [this] {
    uses_.lock_regions.NotifyDragStarted();
    uses_.bombs.NotifyDragStarted();
    uses_.collect.NotifyValidDragStarted();
    if (GameUIPanelBase* hud = LevelState::Hud(); hud && !page_.IsMainLine()) hud->StartJourneyTimer();
  });
  page_.input->ToolUse().ToolUseStarted.Connect(owner, [this] { uses_.collect.NotifyToolUseStarted(); });
  page_.input->ToolUse().ToolUseEnded.Connect(owner, [this] { uses_.collect.NotifyToolUseEnded(); });
  // The second half of a collect flight. `HandleCatConsumed` registers the accepted cat, and the
  // board view asks for the flight afterwards; the registration has to come first.
  page_.board->CollectChipConsumeFlyRequested.Connect(
      owner, [this](CatModel& cat, Vec2 world) { uses_.collect.TryStartAcceptedCollectFly(cat, world); });
  page_.board->PinataConsumeFlyRequested.Connect(owner, [this](CatModel&, Vec2 world) {
    if (GameUIPanelBase* hud = LevelState::Hud()) hud->ShowPinataBasket(page_.runtime.get(), world);
  });
  drag.MoveCounted.Connect(owner, [this](bool ate) { uses_.analytics.RecordDragFinished(ate); });
  drag.Released.Connect(owner, [this](DragPrediction landed, bool displaced) {
    uses_.move_hint.NotifyDragReleased(landed, displaced);
  });
  drag.StepFinished.Connect(
      owner, [this](const PurlwickSessionStepArgs& step) { uses_.replay.Records().RecordStep(step); });

  // A board that is sliding in is not where its cells are.
  page_.input->is_suspended = [this] {
    // One true condition is enough to block input. The journey hook is asked on journey levels
    // only, and everything is read afresh at each call, so nobody has to switch input back on.
    return (!page_.IsMainLine() && PageHooks::Current().journey_waits_for_tip()) ||
           uses_.light_hint.IsSolving() || uses_.bombs.HasFailed() || uses_.win.IsWon() ||
           uses_.stage.IsSwitching();
  };
  page_.tools->ActiveToolChanged.Connect(owner, [this](PurlwickToolKind kind) {
    // The board is looked up when the tool changes, and the highlight is skipped if there is none.
    if (page_.board) page_.board->SetToolHighlightActive(kind);
  });
  // New lock cells change which moves are possible, so a hint session built on the former board
  // would no longer fit.
  page_.board->PieceLockCellsChanged.Connect(
      owner, [this](MvpLevelRuntime& runtime) { page_.front.RebuildHintSessionAfterBoardMutation(runtime); });
}

void BoardEvents::Bind() {
  // The runtime must already be in place: the connections go to this very object, and a later one
  // gets none of them.
  MvpLevelRuntime& runtime = *page_.runtime;
  const Owner attempt(page_.attempt);
  runtime.CatConsumed.Connect(attempt, [this](const CatConsumedEvent& meal) { HandleCatConsumed(meal); });
  runtime.PieceRemoved.Connect(attempt, [this](PieceModel& piece, MvpConsumeVisualSource source) {
    HandlePieceRemoved(piece, source);
  });
  runtime.PieceInnerLayerCleared.Connect(
      attempt, [this](PieceModel& piece) { uses_.light_hint.RemovePiece(piece.Id()); });
  runtime.ConsumeBatchCompleted.Connect(attempt, [this](int cats) { HandleConsumeBatchCompleted(cats); });
  ReportObstaclesToMissions(runtime, attempt);
  runtime.LevelCompleted.Connect(attempt, [this] { uses_.win.HandleLevelCompleted(); });
}

void BoardEvents::HandleCatConsumed(const CatConsumedEvent& meal) {
  const CatModel& cat = meal.cat;
  uses_.move_hint.NotifyCatConsumed();
  uses_.no_timer_prompt.NotifyCatConsumed();
  uses_.light_hint.RemoveCat(cat.Id());

  // A pinata is no meal: it opens no save bracket and counts for no mission, cup, collect event or
  // rescue. The hints, prompts and the guide hear of it like any other cat.
  if (cat.IsPinata()) {
    uses_.analytics.RecordPinataCollected();
    AudioManager::Instance().PlaySound(AudioConst::PINATA_COLLECT);
  } else {
    // Opens the bracket that `EndMeals` closes when the batch completes. A batch of several cats
    // comes through here once for each cat, before its single end.
    uses_.saves.BeginMeal();
    // Registered only if the hook accepts the cat, so the board view's later request can tell
    // accepted cats from the rest.
    if (PageHooks::Current().collect_try_add_consumed(*page_.runtime, cat))
      uses_.collect.RegisterAcceptedCollectFly(cat);
    if (cat.FennowCupType() != FennowCupType::None) {
      MvpLevelConfig& config = page_.runtime->Config();
      // Stops at the total: 4 of 5 becomes 5, and 5 stays 5. A negative total counts as 0.
      config.fennowCupCatNum =
          std::min(config.fennowCupCatNum + 1, std::max(config.fennowCupCatTotalCount, 0));
      if (GameUIPanelBase* hud = LevelState::Hud()) hud->RefreshFennowCupChip(page_.runtime.get());
    }
    ReportMissionProgress(MissionType::CleanCat, 1, {&cat});
    MessageManager::Instance().SendMessage(MessageIdConfig::ON_CAT_CONSUMED);
    uses_.halfway.NotifyCatConsumed();
    uses_.analytics.RecordCatRescued(meal.source);
  }
  uses_.guide.NotifyCatConsumed();
}

// Three conditions of different width: any removed piece counts for the missions, one that went by
// being completed also counts as a container, and one that belongs to the objective also reaches
// the dead-game check. A piece taken away by other means thus still counts as a cleared block.
void BoardEvents::HandlePieceRemoved(const PieceModel& piece, MvpConsumeVisualSource source) {
  uses_.light_hint.RemovePiece(piece.Id());
  if (source == MvpConsumeVisualSource::GoalPieceComplete)
    uses_.analytics.RecordContainerCompleted(piece.Id());
  ReportMissionProgress(MissionType::CleanBlock, 1, {&piece});
  if (piece.CountsTowardObjective()) uses_.dead_game.NotifyGoalPieceRemoved();
}

void BoardEvents::HandleConsumeBatchCompleted(int cats) {
  // A mission to eat so many cats at once counts the batch; its single cats were counted as they went.
  if (cats > 1) ReportMissionProgress(MissionType::CleanCat, 1, {cats});
  uses_.saves.EndMeals();
  uses_.analytics.ReportMilestones();
}

// The obstacles that give way count toward the daily missions; nothing else on the page listens to them.
void BoardEvents::ReportObstaclesToMissions(MvpLevelRuntime& runtime, const Owner& attempt) {
  using enum MissionType;
  // Ice and mystery signal progress too, so the flag picks out the step that counts. Locks and
  // ropes, further down, have no such flag and report at each change.
  runtime.FrozenProgressChanged.Connect(attempt, [](PieceModel& piece, bool melted) {
    if (melted) ReportMissionProgress(UnlockObstacles, 1, {&piece});
  });
  runtime.MysteryProgressChanged.Connect(attempt, [](PieceModel& piece, bool revealed) {
    if (revealed) ReportMissionProgress(UnlockObstacles, 1, {&piece});
  });
  // A magnet that turns a lock with no key left on the board delivers no key cat: the key missions skip it.
  runtime.LockProgressChanged.Connect(attempt, [](PieceModel& piece, CatModel* key, Cell) {
    // The cast gives the list entry its const pointer type, also when `key` is null.
    ReportMissionProgress(UnlockObstacles, 1, {&piece, static_cast<const CatModel*>(key)});
  });
  runtime.CrateOpened.Connect(attempt, [](PieceModel& crate, const auto&, const auto&) {
    ReportMissionProgress(UnlockObstacles, 1, {&crate});
  });
  runtime.RopeChanged.Connect(attempt, [](RopeModel& rope, CatModel& scissors) {
    ReportMissionProgress(UnlockObstacles, 1, {&rope, &scissors});
  });
}

void BoardEvents::ReportBoosterToMissions(PurlwickToolKind kind, int area) {
  using enum PurlwickToolKind;
  // Magnet and Shrinker pass the target's area on, Claw and Light their kind alone. Other tools
  // count for no mission, so a new kind must be added here to count.
  switch (kind) {
    case Magnet:
    case Shrinker: ReportMissionProgress(MissionType::UseItem, 1, {kind, area}); break;
    case Claw:
    case Light: ReportMissionProgress(MissionType::UseItem, 1, {kind}); break;
    default: break;
  }
}

// Separate from the mission report. Progress is saved here because a booster can change the board
// without a meal, whose end would otherwise close the save bracket.
void BoardEvents::RecordToolUsed(PurlwickToolKind kind) {
  uses_.move_hint.NotifyToolUsed();
  uses_.analytics.RecordToolUsed(kind);
  uses_.saves.PersistRuntimeProgressIfNeeded();
}

}  // namespace purlwick
