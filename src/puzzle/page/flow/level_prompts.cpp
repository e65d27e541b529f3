/*
 * Drives three prompts from the shared LevelState: a guiding hand on the first main-line level, a
 * notice about play without a timer, and a message at the halfway mark. The page tells each of
 * them when a cat is eaten; that ends the first two and can set off the third. What they show in
 * the HUD is guarded, because there may be no HUD at that moment. The no-timer and halfway prompts
 * write what has been done outside the attempt, so a restart does not start them afresh.
 */
#include "puzzle/page/flow/level_prompts.h"

#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "player/task_names.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

constexpr char FirstLevelGuideToastKey[] = "main_guide";
constexpr Vec2 FirstLevelGuideToastAnchoredPosition{0, 700};
constexpr float FirstLevelGuideCornerOffsetInCells = 0.5f;
constexpr float FirstLevelGuideMoveDistanceInCells = 3;
constexpr float FirstLevelGuideMoveDuration = 0.9f;
constexpr int FirstLevelGuideBackgroundSortingBaseOrder = 100;
constexpr int FirstLevelGuideForegroundSortingBaseOrder = 360;

using Dialog = analyze::DlgShow::DlgNameEnum;

void ReportShown(Dialog dialog) {
  AnalyticsManager::Instance().DlgShow(std::move(dialog), analyze::DlgShow::SourceEnum::SourceGameScr);
}

}  // namespace

// Starts by clearing, so a second call leaves one hand and not two, and a call for another level
// or with no template simply takes the old hand away.
void FirstLevelGuide::Refresh(const Template* source) {
  Clear();
  if (!page_.IsMainLine() || page_.level_index != 0 || !source) return;

  Node& hand = Instantiate(*source, &page_.board->GetNode());
  hand_ = hand;
  hand.SetName("FirstLevelGuideRuntime");
  // The middle of the two-by-two piece in the corner.
  hand.SetPosition(page_.BoardOrigin() + Vec2{1, -1} * (FirstLevelGuideCornerOffsetInCells * kCellSize));
  // The base is added to each sprite's own order, not put in its place, so the layering inside the
  // template survives. A "Bg" sprite of order 2 ends at 102, and any other sprite of order 2 at
  // 362.
  for (SpriteRenderer* sprite : hand.GetComponentsInChildren<SpriteRenderer>()) {
    sprite->sortingOrder += sprite->GetNode().Name() == "Bg" ? FirstLevelGuideBackgroundSortingBaseOrder
                                                             : FirstLevelGuideForegroundSortingBaseOrder;
  }
  // Three cells down in 0.9 seconds, then back up in the same time, without end. The target is
  // worked out from the local position, so the hand must have been placed first.
  Tween::MoveLocalY(hand, hand.LocalPosition().y - FirstLevelGuideMoveDistanceInCells * kCellSize,
                    FirstLevelGuideMoveDuration)
      .SetEase(Ease::InOutSine)
      .SetLoops(Tween::kForever, LoopType::Yoyo);

  if (GameUIPanelBase* hud = LevelState::Hud()) {
    hud->ShowFixedToast(Localization::Get(FirstLevelGuideToastKey), FirstLevelGuideToastAnchoredPosition,
                        /*fade_out_delay=*/-1, /*show_mask=*/false);
  }
  AnalyticsManager::Instance().TutorialShow();
}

void FirstLevelGuide::NotifyCatConsumed() {
  // The hand doubles as the sign that the guide is running. Clear empties it, so only the first
  // cat reports the tutorial as finished.
  if (!hand_) return;
  AnalyticsManager::Instance().TutorialFinished();
  AnalyticsManager::Instance().TrackCampaignAndBiEvent("tutorial_complete");
  Clear();
}

void FirstLevelGuide::Clear() {
  // Without a hand the HUD is left alone, so a fixed toast that does not belong to the guide is
  // not cleared by mistake.
  if (!hand_) return;
  std::exchange(hand_, nullptr)->Destroy();
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->ClearFixedToast(/*immediately=*/true);
}

// Handed to the task as its condition, so it looks at the page and the record when the task asks,
// not when it is enqueued. The record is tested for null before its flag is read.
bool NoTimerPrompt::IsDue() const {
  return page_.IsMainLine() && page_.LevelOneBased() == Level5NoTimerFennowTargetLevel &&
         GameAbData::IsOpenLevel5NoTimerFennow() && LevelRecord() &&
         !LevelRecord()->PurlwickLevel5NoTimerFennowCompleted;
}

void NoTimerPrompt::Enqueue() {
  TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
      page_.attempt, TaskNameStringConfig::TASK_LEVEL5_NO_TIMER_FENNOW,
      TaskNamePriorityConfig::TASK_LEVEL5_NO_TIMER_FENNOW, [this] { return IsDue(); },
      [this](const TaskItemPtr& task) {
        // Keeps the HUD's answer. If there is no HUD or it declines, visible_ stays false, nothing
        // is reported, and a later cat does not mark the prompt as completed.
        visible_ = LevelState::Hud() && LevelState::Hud()->TryShowLevel5NoTimerFennow();
        if (visible_) ReportShown(Dialog::DlgNameNoTimerTips);
        // Finished at once, shown or not: the task does not stay open until the prompt is hidden.
        task->SetAsFinish();
      }));
}

void NoTimerPrompt::NotifyCatConsumed() {
  // A second cat during the two-second wait neither restarts the wait nor writes the record again.
  // As the record is marked here and not on showing, a player who leaves before eating a cat is
  // still due the prompt.
  if (!visible_ || closing_) return;
  EditLevelRecord([](LevelData& record) { record.PurlwickLevel5NoTimerFennowCompleted = true; });
  closing_ = After(this, Level5NoTimerFennowStayAfterConsumeSeconds, [this] { Hide(false); });
}

void NoTimerPrompt::Hide(bool immediately) {
  // Stops a close that is still waiting; otherwise one begun in an earlier attempt could hide the
  // prompt of the next.
  closing_.Stop();
  visible_ = false;
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->HideLevel5NoTimerFennow(immediately);
}

bool HalfwayPrompt::IsEligible() const {
  return GameAbData::IsOpenHalfwayPrompt() &&
         (!page_.IsMainLine() || page_.LevelOneBased() >= kFirstMainLineLevel);
}

void HalfwayPrompt::BeginAttempt() {
  // A new main-line attempt starts untriggered whatever the record says. A restart or a continued
  // board takes the recorded state, and off the main line the page hooks supply it.
  PurlwickHalfwayPromptState initial = PurlwickHalfwayPromptState::NotTriggered;
  if (!page_.IsMainLine()) {
    if (PageHooks::Current().journey_halfway_shown()) initial = PurlwickHalfwayPromptState::Shown;
  } else if (page_.start != AttemptStart::New && LevelRecord()) {
    initial = LevelRecord()->PurlwickHalfwayPromptStatus;
  }
  // Reads the progress at this moment, so the counters of a continued board must be in place
  // before the call.
  controller_ = {initial, uses_.analytics.Progress()};
}

void HalfwayPrompt::NotifyCatConsumed() {
  // While the prompt is not eligible the controller is not told of progress at all.
  if (IsEligible() && controller_.NotifyProgressChanged(uses_.analytics.Progress())) {
    if (page_.IsMainLine()) {
      EditLevelRecord([this](LevelData& record) { record.PurlwickHalfwayPromptStatus = State(); });
    } else {
      PageHooks::Current().journey_mark_halfway_shown();
    }
    // The state has been stored by now, so the prompt is used up even if it is not displayed. That
    // happens when one meal both passes the halfway mark and eats the last goal cat.
    const bool level_goes_on = page_.runtime->RemainingObjectiveCatCount() > 0;
    if (level_goes_on && LevelState::Hud() && LevelState::Hud()->TryShowHalfwayPrompt("half_tip")) {
      AudioManager::Instance().PlaySound(AudioConst::LEVEL_PROGRESS_HALFWAY);
      ReportShown(Dialog::DlgNameHalfTips);
    }
  }
  if (DebugUtility::IsOutputOrCaptureEnabled()) DebugUtility::Log("HalfwayPrompt", "吃球：" + DebugText());
}

std::string HalfwayPrompt::DebugText() const {
  const std::string switch_word = GameAbData::IsOpenHalfwayPrompt() ? "开启" : "关闭";
  const int total = uses_.analytics.Stats().initial_cats;
  // Also keeps the percentage below from dividing by zero. With 8 cats at the start and 3 eaten,
  // the text gives 37.5% and 5 remaining.
  if (!page_.runtime || total < 1) return "Halfway吃球进度：未在局内；开关：" + switch_word;
  const int eaten = uses_.analytics.EatenCats();
  return Format("Halfway吃球进度：已吃 {0}/{1}（{2:0.0}%），剩余 {3}；开关：{4}；范围：{5}；状态：{6}", eaten,
                total, eaten * 100.0 / total, total - eaten, switch_word, IsEligible() ? "可触发" : "不触发",
                State() == PurlwickHalfwayPromptState::Shown ? "已处理" : "未处理");
}

}  // namespace purlwick
