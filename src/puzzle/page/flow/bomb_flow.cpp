/*
 * Runs the bomb countdown of an attempt and the failure that follows an explosion. `Tick` feeds
 * frame time to the rules engine, whose `Exploded` signal starts `Explode`; that plays the
 * explosion and opens the popup. The popup leads to a restart or to `ContinueAfterBombFailure`,
 * which undoes the failed state. `failed_` spans all of this and holds the countdown.
 */
#include "puzzle/page/flow/bomb_flow.h"

#include "base/time.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/ui/touch_mask.h"
#include "player/message_ids.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/hud/popups/angry_cat_fail.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/page/level_page.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {

void BombFlow::Bind() {
  failed_ = paused_by_ad_ = false;
  MvpBombController& bombs = page_.runtime->Bombs();
  bombs.Started.Connect(page_.attempt, [this] {
    AudioManager::Instance().PlaySound(AudioConst::BOMB_START);
    uses_.replay.RecordBombIgnite();
  });
  bombs.Soon.Connect(page_.attempt,
                     [](CatModel&) { AudioManager::Instance().PlaySound(AudioConst::BOMB_SOON); });
  bombs.Exploded.Connect(page_.attempt, [this](const std::vector<CatModel*>& cats) {
    // Kept so that `Unbind` can stop it; otherwise the popup could open after the attempt had been
    // unbound.
    explosion_ = StartRoutine(this, Explode(cats));
  });
  MessageManager::Instance().RegisterMessage(MessageIdConfig::ShowAD, page_.attempt,
                                             [this] { paused_by_ad_ = true; });
}

void BombFlow::Unbind() { explosion_.Stop(); }

void BombFlow::NotifyDragStarted() {
  // An ad holds the countdown until the player's next drag, not just until the ad closes.
  paused_by_ad_ = false;
  page_.runtime->Bombs().SetStarted();
}

// A single obstacle holds the countdown. Frames skipped here are not made up for, since `Tick`
// passes on no more than the current frame's time.
bool BombFlow::MayTick() const {
  return !failed_ && !paused_by_ad_ && !page_.paused && !page_.closing && !uses_.loading.IsLoading() &&
         uses_.entry.IsFinished() && !uses_.win.IsWon() && !MvpCountdownPauseRules::IsPaused() &&
         !uses_.replay.Records().IsPlaybackMode();
}

void BombFlow::Tick() {
  if (page_.runtime && page_.runtime->Bombs().HasBombs() && MayTick())
    page_.runtime->Bombs().Refresh(Time::DeltaTime());
}

// Takes the cats by value, because the signal's list need not outlive the wait for the animation.
Task<> BombFlow::Explode(std::vector<CatModel*> cats) {
  AudioManager::Instance().PlaySound(AudioConst::BOMB_EXPLODE);
  uses_.replay.RecordBombExplode(cats);
  // Set before the wait, so neither the countdown nor new input can go on during the animation.
  failed_ = true;
  page_.input->CancelDragIfNeeded();
  {
    GlobalTouchMask::ShowTouchMask();
    // Lifts the mask on leaving the block, also when the routine is stopped in the middle of the
    // animation.
    const Finally unmask(GlobalTouchMask::HideTouchMask);
    co_await page_.board->PlayBombExplosionsAsync(cats);
  }
  // The page may have changed during the wait, so it is asked again before anything opens.
  if (page_.CanHandleAsyncLoadCallback()) OpenFailPopup(cats);
}

void BombFlow::OpenFailPopup(const std::vector<CatModel*>& cats) {
  page_.tools->ClearActiveTool();
  uses_.entry.ClearHudGuide();
  uses_.solver.CancelSession();
  uses_.dead_game.CancelChecks();
  DeadGameFlow::CloseDeadGameIfOpen();
  uses_.entry.DropQueue();
  // The attempt is closed and its save dropped before the player answers, so leaving at the popup
  // counts as a failure. A continue reopens the one and writes the other again.
  uses_.analytics.ReportGameEndIfNeeded(AttemptEnd::FailBomb);
  uses_.saves.ClearSavedRuntimeProgress(SavedProgress::Halfway::Clear);

  AudioManager::Instance().PlaySound(AudioConst::BOMB_FAIL);
  if (auto* popup = LogicManager::Find<AngryCatFailUILogic>()) {
    popup->OpenUI(
        page_.LevelOneBased(),
        Bound(page_.attempt, [this, cats](int seconds) { ContinueAfterBombFailure(cats, seconds); }),
        Bound(page_.attempt, [this] { uses_.loading.RestartCurrentLevel(); }));
  }
}

void BombFlow::ContinueAfterBombFailure(const std::vector<CatModel*>& cats, int added_seconds) {
  // The continue comes after a rewarded ad.
  page_.front.NotifyCollectRewardedAdEnded();
  // The bombs get their added seconds before the cats are redrawn, and `failed_` falls only after
  // that, so ticking resumes on renewed bombs.
  page_.runtime->Bombs().Continue(added_seconds);
  for (CatModel* cat : cats) page_.board->RefreshBombCat(*cat);
  failed_ = paused_by_ad_ = false;
  uses_.analytics.Reopen();
  if (GameUIPanelBase* hud = LevelState::Hud()) {
    hud->ResumeJourneyTimer();
    hud->EnableToolsGuideTimer();
  }
  // Not at once: dispenser feeds that the explosion held up may still be waiting.
  uses_.solver.RebuildSessionWhenStable();
  uses_.saves.PersistRuntimeProgressIfNeeded();
}

}  // namespace purlwick
