/*
 * Runs one use of the light hint, from the solving mask to the marked piece and cat. TryUse starts
 * Run, which searches while the panel animates, and pays only once there is a result to show. The
 * board view holds the marked pairs; PersistTargets copies them to the level record, and
 * RestoreSavedTargets puts them back when a board is continued.
 */
#include "puzzle/page/hints/light_hint_flow.h"

#include <algorithm>

#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "base/time.h"
#include "framework/audio/audio_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/resource_ids.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/solver/hint_session.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PurlwickLightHint";
constexpr char LightHintNotFoundToastKey[] = "hint_not_found";
constexpr PurlwickToolKind kLight = PurlwickToolKind::Light;

using BoosterUse = analyze::BoosterUse;
using HintResult = analyze::HintUse::ResultEnum;

// A route alone is not enough: the hint marks one piece and one cat, so both ids must be set. Ids
// start from 1.
bool CanShowLightHintResult(const PurlwickSolveResult& result) {
  return (result.Status == PurlwickSolveStatus::Solved ||
          result.Status == PurlwickSolveStatus::EventPrefix) &&
         !result.Route.empty() && result.SingleEventSelectedPieceId > 0 &&
         result.SingleEventSelectedCatId > 0;
}

// A time that has already run out, zero or negative, does not wait, so callers can pass a plain
// difference.
Task<> Pause(double seconds) {
  if (seconds > 0) co_await DelayRealtime(seconds);
}

}  // namespace

void LightHintFlow::TryUse(Use use) {
  // The count is only looked at here. The hint is charged in TrySpendAndShow, which can still be
  // refused.
  if (solving_ || !uses_.solver.Session() || PurlwickToolConfig::GetCurrentCount(kLight) < 1) return;
  routine_ = StartRoutine(this, Run(std::move(use)));
}

Task<> LightHintFlow::Run(Use use) {
  solving_ = true;
  // Tied to the scope, so an early return or an exception also lifts the mask and clears solving_;
  // left set, it would refuse every later use.
  const Finally finish([this] { Finish(); });
  const double mask_shown_at = Time::Realtime();
  // Held as a Ref and tested again after the waits, because the panel may go away during them.
  const Ref<GameUIPanelBase> hud = LevelState::Hud();
  if (hud) hud->SetLightHintSolvingMask(true);
  const float rise_seconds = hud ? hud->PlayLightHintUpAnimation() : 0;
  co_await uses_.solver.WaitForHintLogicalState();

  // Whatever drops the session stops this routine first.
  const double search_started_at = Time::Realtime();
  // Pairs already marked are left out of the search, so that a second hint shows something new.
  const std::vector<PurlwickSingleEventTargetExclusion> shown = page_.board->CopyLightHintTargets();
  // Requested before the pause for the rising animation, so that the search and the animation
  // overlap.
  const PurlwickHintSession::Answer answer = uses_.solver.Session()->RequestSingleEventHintAsync(
      *page_.runtime, PurlwickSolverOptions::LightHint(), shown);
  co_await Pause(rise_seconds);
  if (hud) hud->PlayLightHintIdleAnimation();
  const PurlwickSolveResult result = co_await answer;
  const int search_ms = RoundToInt((Time::Realtime() - search_started_at) * 1000);
  // Keeps a quick answer from making the mask flicker. With 0.7 s gone of a 1 s minimum, this
  // would wait 0.3 s.
  co_await Pause(mask_shown_at + LightHintMinimumMaskSeconds - Time::Realtime());

  if (!CanShowLightHintResult(result)) {
    co_await PlayFailure();
    ToastUILogic::ShowMsg(LightHintNotFoundToastKey);
    co_return ReportFailure(use, result, search_ms);
  }
  co_await PlaySuccess(result.SingleEventSelectedPieceId, result.SingleEventSelectedCatId);
  // Can fail even with a good result, when the hint cannot be charged or the board refuses the
  // marks.
  if (TrySpendAndShow(use, result.SingleEventSelectedPieceId, result.SingleEventSelectedCatId)) {
    ReportSuccess(use, result, shown.size(), search_ms);
  } else {
    ReportFailure(use, result, search_ms);
  }
}

Task<> LightHintFlow::PlaySuccess(int piece_id, int cat_id) {
  const Ref<GameUIPanelBase> hud = LevelState::Hud();
  if (hud) co_await Pause(hud->GetLightHintIdleCycleRemaining());
  // The panel may have gone during the pause, so it is tested a second time.
  if (!hud) co_return;
  const float seconds = hud->PlayLightHintSucceedAnimation();
  hud->SetLightHintSolvingMask(false);
  if (const auto targets = page_.board->TryGetLightHintTargetWorldPositions(piece_id, cat_id)) {
    hud->PlayLightHintTargetTrails(targets->piece, targets->cat, LightHintTrailFlightSeconds,
                                   LightHintCatTrailFlightSeconds);
  }
  // The marks follow this wait, so they appear after the piece's trail has landed and the
  // animation has ended.
  co_await Pause(std::max(seconds, LightHintTrailFlightSeconds));
}

Task<> LightHintFlow::PlayFailure() {
  GameUIPanelBase* hud = LevelState::Hud();
  if (!hud) co_return;
  hud->SetLightHintSolvingMask(false);
  co_await Pause(hud->PlayLightHintDownAnimation());
}

bool LightHintFlow::TrySpendAndShow(const Use& use, int piece_id, int cat_id) {
  // The hint paid for, its targets and the board are saved as one.
  const SaveTogether together;
  // Nothing has been charged when this returns, so no refund is due. Past this point, each failure
  // must reach the refund below.
  if (!use.tools || !use.tools->TryConsumeToolOnce(kLight)) return false;
  try {
    if (page_.board->TryShowLightHintTargets(piece_id, cat_id)) {
      PersistTargets();
      uses_.saves.PersistRuntimeProgressIfNeeded();
      return true;
    }
  } catch (const std::exception& error) {
    DebugUtility::LogError(Format("[PurlwickLightHint] 完成提示时发生异常，已恢复状态：{0}", error.what()));
    // The exception may have come after the pair was marked or stored. Both are undone here, and
    // control then falls through to the refund.
    RemoveTargets(piece_id, cat_id);
  }
  use.tools->RefundLightHintOnce();
  return false;
}

void LightHintFlow::ReportSuccess(const Use& use, const PurlwickSolveResult& result, size_t excluded,
                                  int search_ms) {
  const int piece_id = result.SingleEventSelectedPieceId;
  const int cat_id = result.SingleEventSelectedCatId;
  page_.front.RecordToolUsed(kLight);
  page_.front.RecordSessionReplayToolUse(kLight, PurlwickSessionToolTargetKind::Piece, piece_id, {}, cat_id);
  UserPropDataManager::TrackVirtualResourceTransaction(ResourceIdConfig::PurlwickLight, -1);
  AnalyticsManager::Instance().TrackCampaignAndBiEvent("use_prop");
  page_.front.RecordBoosterUse(kLight, BoosterUse::TargetEnum::TargetHole, 0, use.source, use.guide_state);
  DebugUtility::Log(kTag, Format("提示成功：piece={0}", piece_id), Format("cat={0}", cat_id),
                    Format("excludedCount={0}", excluded), Format("status={0}", result.Status),
                    Format("guide={0}", use.guide_state));
  AnalyticsManager::Instance().HintUse(search_ms, HintResult::ResultSuccess);
}

void LightHintFlow::ReportFailure(const Use& use, const PurlwickSolveResult& result, int search_ms) {
  page_.front.RecordBoosterUse(kLight, BoosterUse::TargetEnum::TargetHole, 0, use.source, use.guide_state,
                               BoosterUse::ResultEnum::ResultFail);
  DebugUtility::LogWarning(kTag, Format("提示失败并退款：status={0}", result.Status),
                           Format("routeCount={0}", result.Route.size()), "shown=False",
                           "error=" + result.Error);
  // A search that ran out of time is reported apart from other failures.
  const bool timed_out = result.Status == PurlwickSolveStatus::Timeout;
  AnalyticsManager::Instance().HintUse(search_ms,
                                       timed_out ? HintResult::ResultOvertime : HintResult::ResultFail);
}

// Looks up the audio and the panel afresh and accepts that either is missing, since the routine
// may end as the level closes.
void LightHintFlow::Finish() {
  solving_ = false;
  if (AudioManager* audio = AudioManager::InstanceOrNull()) audio->StopHintSound();
  if (GameUIPanelBase* hud = LevelState::Hud()) {
    hud->SetLightHintSolvingMask(false);
    hud->StopLightHintAnimation();
  }
}

// Needs a level record. Pairs with an id below 1, or that the board will not mark, are dropped
// from it.
void LightHintFlow::RestoreSavedTargets() {
  bool dropped = false;
  for (const auto [piece_id, cat_id] : LevelRecord()->PurlwickLightHintTargets) {
    if (piece_id >= 1 && cat_id >= 1 && page_.board->TryShowLightHintTargets(piece_id, cat_id)) continue;
    DebugUtility::LogWarning(kTag, Format("续玩时无法恢复一组目标，已移除：piece={0}", piece_id),
                             Format("cat={0}", cat_id));
    dropped = true;
  }
  // Written after the loop, because PersistTargets clears the very list that the loop reads.
  if (dropped) PersistTargets();
}

void LightHintFlow::RemoveTargets(int piece_id, int cat_id) {
  if (page_.board->RemoveLightHintTargets(piece_id, cat_id)) PersistTargets();
}

void LightHintFlow::PersistTargets() {
  // Marks on other kinds of level last only as long as their board view.
  if (!page_.IsMainLine()) return;
  EditLevelRecord([this](LevelData& record) {
    // The list is rebuilt whole from the board, so the record cannot keep a pair that is no longer
    // marked.
    record.PurlwickLightHintTargets.clear();
    for (const auto [piece_id, cat_id] : page_.board->CopyLightHintTargets()) {
      record.PurlwickLightHintTargets.push_back({piece_id, cat_id});
    }
  });
}

}  // namespace purlwick
