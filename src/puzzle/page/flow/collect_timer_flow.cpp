/*
 * Couples one level's collect countdown to the level description held by the page's runtime, which
 * has to exist before setup. Setting up reads the description, builds the countdown and subscribes
 * to its signals under timer_life_; after that, ticks and notifications go into the countdown and
 * its state is copied back into the description. A time-out marks the description, clears the
 * chips still on the board and saves, while tracker_ settles whether the HUD's presentation plays
 * at once or when a flying chip arrives. Releasing ends the countdown, its subscriptions and the
 * callbacks of flights together.
 */
#include "puzzle/page/flow/collect_timer_flow.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/time.h"
#include "framework/core/message_manager.h"
#include "player/config_helper.h"
#include "player/message_ids.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/page/flow/saved_progress.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

int FixedSeconds() {
  return ConfigHelper::GetConstTabValueByKey("collect_time", CollectLevelTimerPolicy::FixedDurationSeconds);
}

}  // namespace

void CollectTimerFlow::InitializeCollectLevelTimer(bool continued_from_save) {
  // Releasing comes before the early returns, so a level without chips or with mode None is left
  // with no countdown instead of the previous level's. Tick and the notifications then do nothing.
  ReleaseCollectLevelTimer();
  if (!page_.runtime) return;
  const MvpLevelConfig& config = page_.runtime->Config();
  const CollectLevelTimerMode mode = CollectLevelTimerPolicy::ResolveMode(config.collectTimerMode);
  if (config.collectChipType == CollectChipType::NONE || mode == CollectLevelTimerMode::None) return;
  int total = config.collectTimerTotalSeconds;
  // A total of 1 or more in the description wins, such as one an earlier snapshot wrote. Only a
  // smaller one is worked out from the mode and the durations.
  if (total < 1)
    total = CollectLevelTimerPolicy::ResolveDurationSeconds(mode, config.collectChipDurationSeconds,
                                                            FixedSeconds());
  timer_ = std::make_unique<CollectLevelTimerController>();
  // The handlers are connected before the countdown gets its state below, so a signal raised while
  // that happens already reaches the page.
  const Owner owner(timer_life_);
  timer_->RemainingSecondsChanged.Connect(owner, [this](int seconds) { HandleSecondsChanged(seconds); });
  timer_->TimedOut.Connect(owner, [this] { HandleTimedOut(); });
  MessageManager::Instance().RegisterMessage(MessageIdConfig::ShowAD, owner,
                                             [this] { NotifyRewardedAdStarted(); });
  // With a total of 90 and 0 left, a timed-out save that is continued is restored as 90, 0, timed
  // out. The same description started afresh gives 90, 90, not timed out.
  if (continued_from_save || config.collectTimerTimedOut) {
    int remaining = config.collectTimerRemainingSeconds;
    // A fresh start of a board that was saved as timed out gets its whole time back.
    if (!continued_from_save && remaining < 1) remaining = total;
    timer_->Restore(mode, total, remaining, config.collectTimerTimedOut && continued_from_save);
  } else {
    timer_->ResetForNewLevel(mode, total);
  }
  // A fresh start must not keep an old timed-out mark in the description: HandleTimedOut returns
  // early on it, and the end of the new countdown would pass unnoticed.
  WriteCollectTimerSnapshot();
}

void CollectTimerFlow::ReleaseCollectLevelTimer() {
  // The subscriptions go first, so nothing that the countdown or a late flight reports can arrive
  // while the rest is being cleared.
  timer_life_.Reset();
  tracker_.Reset();
  timer_.reset();
}

void CollectTimerFlow::Tick() {
  if (!timer_) return;
  // A UI pause is handed over as a flag and the call is still made, which leaves it to the
  // countdown what a paused frame means.
  timer_->Tick(Time::UnscaledDeltaTime(), MvpCountdownPauseRules::IsUiPaused());
}

void CollectTimerFlow::WriteCollectTimerSnapshot() {
  if (!page_.runtime || !timer_) return;
  MvpLevelConfig& config = page_.runtime->Config();
  config.collectTimerMode = static_cast<int>(timer_->Mode);
  config.collectTimerTotalSeconds = timer_->TotalSeconds;
  config.collectTimerRemainingSeconds = timer_->RemainingSeconds;
  config.collectTimerTimedOut = timer_->IsTimedOut();
}

void CollectTimerFlow::NotifyValidDragStarted() {
  if (timer_) timer_->NotifyValidDragStarted();
  WriteCollectTimerSnapshot();
}
void CollectTimerFlow::ResumeCollectLevelTimer() {
  if (timer_) timer_->ResumeIfStarted();
  WriteCollectTimerSnapshot();
}
void CollectTimerFlow::NotifyRewardedAdStarted() {
  if (timer_) timer_->NotifyRewardedAdStarted();
  WriteCollectTimerSnapshot();
}
void CollectTimerFlow::NotifyRewardedAdEnded() {
  if (timer_) timer_->NotifyRewardedAdEnded();
  WriteCollectTimerSnapshot();
}
void CollectTimerFlow::NotifyToolUseStarted() {
  if (timer_) timer_->NotifyToolUseStarted();
  WriteCollectTimerSnapshot();
}
void CollectTimerFlow::NotifyToolUseEnded() {
  if (timer_) timer_->NotifyToolUseEnded();
  WriteCollectTimerSnapshot();
}
void CollectTimerFlow::NotifyApplicationPauseChanged(bool paused) {
  if (timer_) {
    if (paused) {
      timer_->NotifyApplicationBackgrounded();
    } else {
      timer_->NotifyApplicationForegrounded();
    }
  }
  WriteCollectTimerSnapshot();
}
void CollectTimerFlow::CompleteCollectLevelTimer() {
  if (timer_) timer_->MarkCompleted();
  WriteCollectTimerSnapshot();
}

void CollectTimerFlow::HandleSecondsChanged(int remaining_seconds) {
  // Tick writes no snapshot, so this line keeps the seconds in the description current while the
  // countdown runs.
  if (page_.runtime) page_.runtime->Config().collectTimerRemainingSeconds = remaining_seconds;
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->RefreshCollectTimer(remaining_seconds);
}

void CollectTimerFlow::HandleTimedOut() {
  if (!page_.runtime) return;
  MvpLevelConfig& config = page_.runtime->Config();
  // The mark lets a time-out be carried out once, and it is set before the save below so that the
  // saved board carries it.
  if (config.collectTimerTimedOut) return;
  config.collectTimerRemainingSeconds = 0;
  config.collectTimerTimedOut = true;
  // When the tracker answers false, the presentation is left to HandleAcceptedCollectFlyArrived.
  // Clearing the board and saving do not wait for it.
  if (tracker_.RequestTimeout()) PlayCollectTimerTimeoutPresentation();
  TryClearCurrentCollectChips();
  uses_.saves.PersistRuntimeProgressIfNeeded();
}

void CollectTimerFlow::PlayCollectTimerTimeoutPresentation() {
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->PlayCollectTimerTimeout(!page_.IsMainLine());
}

bool CollectTimerFlow::TryClearCurrentCollectChips() {
  if (!page_.runtime) {
    DebugUtility::LogError(
        "[MvpGamePageController] 清除当前棋盘收集物失败：当前关卡运行时尚未初始化，无法清除收集物。");
    return false;
  }
  std::vector<CatModel*> cats;
  page_.runtime->FillCollectChipCats(cats);
  if (cats.empty()) return true;
  // Shared by the callbacks of all the cats: with three of them it goes from 3 to 0, and only the
  // last one saves and logs.
  auto pending = std::make_shared<int>(static_cast<int>(cats.size()));
  // Held weakly so that a running animation does not keep a replaced runtime alive. The comparison
  // in the callback also turns away an old runtime that something else still holds.
  const std::weak_ptr<MvpLevelRuntime> weak = page_.runtime;
  for (CatModel* cat : cats) {
    page_.runtime->ClearCollectChip(*cat, false);
    const int id = cat->Id();
    auto finish = [this, weak, pending, id] {
      const std::shared_ptr<MvpLevelRuntime> runtime = weak.lock();
      if (!runtime || runtime != page_.runtime) return;
      // The cat is looked up again by id because it may have left the board during its animation.
      // The count drops whether or not it is found, or the final save would never come.
      const auto found = std::ranges::find(runtime->Cats(), id, &CatModel::Id);
      if (found != runtime->Cats().end()) runtime->RefreshCat(**found);
      if (--*pending > 0) return;
      uses_.saves.PersistRuntimeProgressIfNeeded();
      DebugUtility::Log("[MvpGamePageController] 清除当前棋盘收集物完成。");
    };
    if (page_.board) {
      page_.board->PlayCollectChipDestoryYs(*cat, Bound(page_.attempt, finish));
    } else {
      finish();
    }
  }
  return true;
}

void CollectTimerFlow::RegisterAcceptedCollectFly(const CatModel& cat) {
  if (!tracker_.RegisterAccepted(cat.Id())) return;
  if (!page_.board) TryStartAcceptedCollectFly(cat, std::nullopt);
}

void CollectTimerFlow::TryStartAcceptedCollectFly(const CatModel& cat,
                                                  std::optional<Vec2> start_world_position) {
  if (!tracker_.TryBeginFly(cat.Id()) || !page_.runtime) return;
  const int id = cat.Id();
  // Tied to timer_life_, so a flight begun before a release cannot complete an entry in the
  // tracker of the next level.
  PageHooks::Current().collect_play_fly(*page_.runtime, start_world_position, Bound(timer_life_, [this, id] {
    HandleAcceptedCollectFlyArrived(id);
  }));
}

void CollectTimerFlow::HandleAcceptedCollectFlyArrived(int cat_id) {
  if (tracker_.CompleteFly(cat_id)) PlayCollectTimerTimeoutPresentation();
}

}  // namespace purlwick
