/*
 * Takes a hint through four states: Bind leaves it Unarmed, TryStartIdleTimer moves it to Timing
 * or straight to Finished, and Tick shows the ghost once the idle time reaches the delay. While
 * the ghost shows, a drag that was already running is compared with what it predicted at that
 * moment, and a different prediction ends the hint. Finish destroys the ghost and keeps the reason
 * for the debug readout. Only Bind leads back from Finished.
 */
#include "puzzle/page/hints/move_hint_controller.h"

#include <algorithm>

#include "base/time.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/page/hints/direct_eat_search.h"
#include "puzzle/page/hints/footprint_ghost.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick {
namespace {

constexpr char kAlreadyShown[] = "本局已显示过提示";

// A negative setting such as -3 is raised to 0, which lets the hint show without a wait.
float GetDelaySeconds() {
  return static_cast<float>(std::max(
      ConfigHelper::GetConstTabValueByKey("move_hint_delay", PurlwickMoveHintController::DefaultDelaySeconds),
      0));
}

}  // namespace

void PurlwickMoveHintController::Bind() {
  // Clear has to come first: it destroys a ghost that is still there, but also sets Finished and a
  // reason, which the lines below overwrite.
  Clear();
  state_ = State::Unarmed;
  // The saved flag counts only for a continued attempt, so any other start may show the hint
  // again.
  shown_before_ = page_.start == AttemptStart::Continued && LevelRecord()->PurlwickSavedProgressMoveHintShown;
  skip_reason_ = shown_before_ ? kAlreadyShown : "";
}

// Answers with the first reason that applies, so the order of the checks decides which text the
// debug readout gives.
std::string PurlwickMoveHintController::FindArmBlockReason() const {
  const AttemptStats& stats = uses_.analytics.Stats();
  if (!page_.IsMainLine()) return "非主线";
  if (shown_before_) return kAlreadyShown;
  if (stats.UsedBoardBooster() || stats.lights_used > 0) return "本关已使用道具";
  if (stats.rescued_cats > 0 || stats.pinata_collected) return "本关已吃球";
  if (!AbTestManager::Data()->IsOpenMoveHint())
    return Format("AB关闭(move_hint_switch={0})", AbTestManager::Data()->move_hint_switch);
  // With the default of 5, level 4 is turned away and level 5 passes.
  const int first_level = ConfigHelper::GetConstTabValueByKey("move_hint_level", DefaultUnlockLevel);
  if (page_.LevelOneBased() < first_level)
    return Format("关卡未达门槛(当前{0}<{1})", page_.LevelOneBased(), first_level);
  return {};
}

void PurlwickMoveHintController::TryStartIdleTimer() {
  // A repeated call changes nothing, so it can neither restart the idle time nor revive a finished
  // hint.
  if (state_ != State::Unarmed) return;
  skip_reason_ = FindArmBlockReason();
  state_ = skip_reason_.empty() ? State::Timing : State::Finished;
  idle_origin_ = Time::Realtime();
  idle_baseline_ = PurlwickAdIdleTimerExclude::MarkExcludeBaseline();
}

float PurlwickMoveHintController::IdleSeconds() const {
  return PurlwickAdIdleTimerExclude::GetIdleElapsedSeconds(idle_origin_, idle_baseline_);
}

void PurlwickMoveHintController::Tick() {
  if (state_ == State::Timing && IdleSeconds() >= GetDelaySeconds()) Show();
  if (state_ == State::Showing && watched_drag_) {
    const std::optional<DragPrediction> drag = page_.input->TryGetMoveHintDragPredict();
    // A missing prediction does not count as a change; the end of a drag is left to
    // NotifyDragReleased.
    if (drag && drag != watched_drag_) Finish("拖块预测落点变化");
  }
}

void PurlwickMoveHintController::Show() {
  const std::optional<DragPrediction> drag = page_.input->TryGetMoveHintDragPredict();
  const std::optional<DirectEatMove> move =
      TryPickDirectEatCandidate(*page_.runtime, drag ? drag->piece_id : 0);
  // Without a candidate the hint is over until the next Bind; later ticks do not search again.
  if (!move) return Finish("当前无直吃候选");
  const PieceModel& piece = *page_.runtime->FindPiece(move->piece_id);
  MvpPieceView* view = page_.board->TryGetPieceView(piece);
  if (!view) return Finish("候选块视图丢失");

  ghost_ = BuildFootprintGhost(*view, page_.board->GetNode(), kCellSize);
  // From the cell: the picture may be under the finger, or still gliding.
  AnimateGhost(page_.front.CellToWorld(piece.Position()), *move);
  state_ = State::Showing;
  watched_drag_ = drag;

  // Saved in playback too, for Bind to find in a continued attempt; playback leaves out only the
  // analytics event.
  EditLevelRecord([](LevelData& record) { record.PurlwickSavedProgressMoveHintShown = true; });
  if (!uses_.replay.Records().IsPlaybackMode()) {
    AnalyticsManager::Instance().MoveHintShow(page_.LevelOneBased(),
                                              ToText(uses_.replay.ResolveSessionReplayJsonId()));
  }
}

void PurlwickMoveHintController::AnimateGhost(Vec2 start, const DirectEatMove& move) {
  const Vec2 end = MvpCoordConverter::GridToWorld(move.direction * move.step_count, kCellSize, start);
  // One cell would take 0.28 s and is raised to 0.9; five cells take 1.4 s; seven would take 1.96
  // s and are cut to 1.9.
  const float seconds = std::clamp(static_cast<float>(move.step_count) * GhostMoveSecondsPerCell,
                                   GhostMoveMinDuration, GhostMoveMaxDuration);
  ghost_->SetPosition(start);
  Tween::Sequence(ghost_)
      .Append(Tween::Move(ghost_, end, seconds).SetEase(Ease::InOutSine))
      .AppendInterval(GhostMoveEndHold)
      .SetLoops(Tween::kForever, LoopType::Yoyo)
      .SetUnscaled();
}

void PurlwickMoveHintController::NotifyDragReleased(DragPrediction landed, bool displaced) {
  if (state_ != State::Showing) return;
  // An empty optional equals no prediction, so a drag that began after the ghost appeared ends the
  // hint if it displaced the piece. The exchange also stops Tick from comparing later drags with
  // this one.
  const bool as_when_shown = std::exchange(watched_drag_, std::nullopt) == landed;
  if (displaced && !as_when_shown) Finish("松手且方块已位移");
}

void PurlwickMoveHintController::FinishLevel(std::string reason) {
  if (state_ != State::Finished) Finish(std::move(reason));
}

void PurlwickMoveHintController::Finish(std::string reason) {
  state_ = State::Finished;
  skip_reason_ = std::move(reason);
  watched_drag_.reset();
  // The member is emptied before Destroy runs, so a second Finish finds nothing to destroy.
  if (ghost_) std::exchange(ghost_, nullptr)->Destroy();
}

MoveHintCountdownDebug PurlwickMoveHintController::GetCountdownDebug() const {
  MoveHintCountdownDebug debug{.TimerStarted = state_ == State::Timing || state_ == State::Showing,
                               .Finished = state_ == State::Finished,
                               .Showing = state_ == State::Showing,
                               .Operable = !PurlwickAdIdleTimerExclude::IsExcluding(),
                               .SkipReason = skip_reason_,
                               .PauseReason = std::string(PurlwickAdIdleTimerExclude::GetExcludeReason())};
  // An unarmed hint has a reason only if it was shown before; otherwise the text tells whether
  // there is a level at all.
  if (state_ == State::Unarmed && skip_reason_.empty())
    debug.SkipReason = page_.runtime ? "入口流程未结束" : "未在局内";
  if (debug.TimerStarted) {
    debug.ElapsedSeconds = IdleSeconds();
    // With a delay of 8 and 3 seconds idle, 5 remain; while the ghost shows, the difference may be
    // negative and is held at 0.
    debug.RemainingSeconds = std::max(GetDelaySeconds() - debug.ElapsedSeconds, 0.f);
  }
  return debug;
}

}  // namespace purlwick
