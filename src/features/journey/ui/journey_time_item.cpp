/*
 * Runs a level's countdown and turns the time left into a bar and stars. Update adds frame time,
 * each full second goes through UpdateTimerOneSeconds, and RefreshStarSlider derives both bar and
 * stars from the whole seconds less the fraction already counted; Complete hands the last star
 * count to JourneyUILogic. Separately, ShowOpenAni flies a copy of the time text into place, may
 * follow it with a guide tip, and then runs the waiting callback and finishes the queue task. The
 * ways an opening can end empty those two members first, so neither is used twice.
 */
#include "features/journey/ui/journey_time_item.h"

#include <algorithm>

#include "app/flow/main_game_base.h"
#include "base/time.h"
#include "engine/animation/components.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/guide_tip_panel.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/hud/idle_time.h"

namespace purlwick {
namespace {

JourneyUILogic* Logic() { return LogicManager::Find<JourneyUILogic>(); }

}  // namespace

// The upper bounds are inclusive: with 100 seconds in total, 25 left still gives one star and 26
// gives two.
int JourneyTimeItem::StarsForShare(float share) {
  if (share <= 0) return 0;
  if (share <= 0.25f) return 1;
  if (share <= 0.5f) return 2;
  return 3;
}

JourneyTimeItem::JourneyTimeItem(Node& root) : root_(&root) {
  root_canvas_ = root.GetComponent<Canvas>();
  time_node_ = root.FindDeep("Time");
  if (time_node_) {
    time_canvas_ = time_node_->GetComponent<Canvas>();
    // The label may sit on the time node itself or on its child.
    time_text_ = time_node_->GetComponent<Label>();
    if (!time_text_) time_text_ = UGUIUtil::FindChildComponent<Label>(time_node_, "Text (Label)");
  }
  slider_ = UGUIUtil::FindChildComponent<Slider>(root_, "Slider");
  for (int star = 0; star < 3; ++star) stars_[star] = root.FindDeep(Format("Star{0}Icon", star + 1));
  settings_ = UGUIUtil::FindChildButton(root_, "Btn_Setting");
  effect_ = root.FindDeep("Effect");
  mascot_ = UGUIUtil::FindChildComponent<SkeletonGraphic>(root_, "journey_qiuzhan");

  SetCanvasOrder(time_canvas_, TimeCanvasOrder);
  InitTime();
  if (mascot_ && mascot_->HasAnimation(Idle1Animation)) mascot_->SetAnimation(Idle1Animation, true);
  // Needs InitTime before it, since the share divides by total_time_. star_num_ starts at -1 and
  // the last slider value at NaN, so this first refresh writes both whatever the share is.
  RefreshStarSlider();
  // The HUD hides the journey row for the main line; in a journey level the countdown shows.
  if (MainGameBase::CurrentPlayType() == GamePlayType::Journey) {
    if (Node* row = root.Parent()) row->SetActive(true);
  }
  MessageManager& messages = MessageManager::Instance();
  messages.RegisterMessage(MessageIdConfig::ShowAD, this, [this] { StopTimer(); });
  messages.RegisterMessage(MessageIdConfig::ON_MOTIVATE_FEEDBACK, this, [this] { OnMotivateFeedback(); });
  UGUIUtil::BindButton(settings_, this, [this] { OnHudSettingsClicked(); });
}

JourneyTimeItem::~JourneyTimeItem() = default;

void JourneyTimeItem::SetCanvasOrder(Ref<Canvas> canvas, int order) {
  if (canvas) canvas->SortAt(order);
}

void JourneyTimeItem::InitTime() {
  const JourneyUILogic* logic = Logic();
  // Without the logic the total is 0: StartTimer then refuses to run and the share stays at no
  // stars.
  total_time_ = countdown_seconds_ = logic ? logic->GetLevelTotalTime() : 0;
  ShowTimeText();
}

void JourneyTimeItem::ShowTimeText() {
  UGUIUtil::SetText(time_text_, TimerUtil::FormatActivityTime(std::max(0, countdown_seconds_)));
}

// ---- The count

void JourneyTimeItem::StartTimer() {
  if (countdown_seconds_ <= 0) return;
  // Only a first start clears the fraction; a later call just lifts the halt and the count goes on
  // from where it stood.
  if (!timer_started_) {
    timer_elapsed_seconds_ = 0;
    timer_started_ = true;
  }
  stop_timer_ = false;
}

void JourneyTimeItem::ResumeTimer() {
  // Unlike StartTimer, this cannot begin a count, so a resume that comes before the level has
  // started does nothing.
  if (countdown_seconds_ > 0 && timer_started_) stop_timer_ = false;
}

void JourneyTimeItem::ResetTimer() {
  timer_started_ = false;
  stop_timer_ = true;
  timer_elapsed_seconds_ = 0;
  // Reloads the total before the bar is drawn from it. The count stays halted until StartTimer is
  // called again.
  InitTime();
  RefreshStarSlider();
}

void JourneyTimeItem::StopTimer() { stop_timer_ = true; }

void JourneyTimeItem::Complete() {
  timer_started_ = false;
  stop_timer_ = true;
  // star_num_ is what the last refresh showed, so the result matches the stars on screen; the
  // lower bound covers the initial -1.
  if (JourneyUILogic* logic = Logic()) logic->OnGameComplete(std::max(star_num_, 0));
}

void JourneyTimeItem::Update() {
  // A pause leaves the counted fraction alone, whereas a stop discards it below.
  if (MvpCountdownPauseRules::IsPaused() || !timer_started_) return;
  if (stop_timer_) {
    // The part of a second counted before the halt is dropped.
    timer_elapsed_seconds_ = 0;
    // With the fraction gone the bar returns to the whole second: at 40 seconds with 0.6 counted
    // it stood at 39.4 and goes back to 40.
    RefreshStarSlider();
    return;
  }
  timer_elapsed_seconds_ += Time::DeltaTime();
  RefreshStarSlider();
  if (timer_elapsed_seconds_ >= 1) {
    // Taking 1 off, not clearing, carries the excess over. It must come before the decrement, or
    // the refresh in there would jump: 40 - 1.02 and 39 - 0.02 are both 38.98. One call takes at
    // most one second; a 2.5 s frame leaves 1.5 for the next.
    timer_elapsed_seconds_ -= 1;
    UpdateTimerOneSeconds();
  }
}

void JourneyTimeItem::UpdateTimerOneSeconds() {
  if (countdown_seconds_ <= 0) return;
  --countdown_seconds_;
  ShowTimeText();
  RefreshStarSlider();
  if (countdown_seconds_ <= 0) {
    // timer_started_ stays set, but StartTimer and ResumeTimer both refuse at zero, so the count
    // cannot run again before a reset.
    stop_timer_ = true;
    timer_elapsed_seconds_ = 0;
  }
}

void JourneyTimeItem::RefreshStarSlider() {
  const float remaining = stop_timer_ ? static_cast<float>(countdown_seconds_)
                                      : static_cast<float>(countdown_seconds_) - timer_elapsed_seconds_;
  // A total of 0 would divide by zero, hence the fixed share of 0.
  const float share = total_time_ < 1 ? 0 : std::clamp(remaining / static_cast<float>(total_time_), 0.f, 1.f);
  // Compares with the value last written, not last computed, so small steps add up until they
  // reach the threshold. In a 120-second level the bar moves about every 0.6 seconds.
  if (slider_ && (std::isnan(last_star_slider_value_) ||
                  std::abs(share - last_star_slider_value_) >= StarSliderUpdateThreshold)) {
    slider_->SetValueWithoutNotify(share);
    last_star_slider_value_ = share;
  }
  const int stars = StarsForShare(share);
  if (stars == star_num_) return;
  star_num_ = stars;
  for (int star = 0; star < 3; ++star) UGUIUtil::SetActive(stars_[star], stars >= star + 1);
}

// ---- The opening: the time flies in from the level's entry tip

void JourneyTimeItem::ShowOpenAni(Vec2 screen_position, TaskItemPtr task, Callback on_complete) {
  // An opening still under way is ended first, so its callback and task are not lost to the new
  // ones. Killing the tween does it through OnOpenSequenceKilled; with the tween over but the
  // guide tip still up, EndOpenAnimation is called directly.
  if (tween_.IsActive()) {
    tween_.Kill();
  } else if (open_animation_running_) {
    EndOpenAnimation();
  }
  open_animation_completed_ = std::move(on_complete);
  open_animation_running_ = true;
  open_animation_task_ = std::move(task);
  is_show_open_ani_ = true;
  SetCanvasOrder(time_canvas_, TimeCanvasRaisedOrder);
  if (!time_node_ || !time_node_->Parent()) return OnOpenSequenceEnd();

  Node& parent = *time_node_->Parent();
  const Vec2 target_position = time_node_->LocalPosition();
  const Vec2 target_scale = time_node_->LocalScale();
  // The copy shares the parent, so the original's local position and scale serve as targets
  // unchanged, and the next sibling index draws it just above the original.
  Node& fly = Instantiate(*time_node_, &parent);
  fly.SetName(time_node_->Name() + "_Fly");
  fly.SetSiblingIndex(time_node_->SiblingIndex() + 1);
  const std::optional<Vec2> local = UGUIUtil::ScreenPointToLocalPoint(&parent, screen_position);
  // If the screen point cannot be converted, the copy starts at its target and only scales.
  fly.SetLocalPosition(local.value_or(target_position));
  fly.SetLocalRotation(time_node_->LocalRotation());
  fly.SetLocalScale(1);
  if (Button* button = fly.GetComponent<Button>()) button->DestroyComponent();
  time_fly_node_ = &fly;

  // Must be false before the sequence runs: OnOpenSequenceKilled reads it to tell an interrupted
  // opening from a finished one.
  sequence_completed_ = false;
  const Ref<Node> effect = effect_;
  // Lasts 0.33 + 0.5 + 0.25 = 1.08 seconds. Join runs the move alongside the shrink, so the copy
  // reaches its place and its size together.
  tween_ =
      Tween::Sequence(this)
          .Append(Tween::Scale(time_fly_node_, 1.5f, 0.33f).SetEase(Ease::OutBack))
          .Append(Tween::Scale(time_fly_node_, target_scale, 0.5f).SetEase(Ease::InCirc).OnComplete([effect] {
            if (!effect) return;
            // Off and on again, so that an effect node that is already active is activated afresh.
            effect->SetActive(false);
            effect->SetActive(true);
          }))
          .Join(Tween::MoveLocal(time_fly_node_, target_position, 0.5f).SetEase(Ease::InCirc))
          .Append(Tween::Scale(time_fly_node_, target_scale, 0.25f).SetEase(Ease::OutBack))
          .OnComplete([this] {
            sequence_completed_ = true;
            OnOpenSequenceEnd();
          })
          .OnKill(this, [this] { OnOpenSequenceKilled(); });
}

void JourneyTimeItem::OnOpenSequenceEnd() {
  if (time_fly_node_) time_fly_node_->Destroy();
  time_fly_node_ = nullptr;
  JourneyUILogic* logic = Logic();
  GameUIPanelBase* hud = GameUIPanelBase::Current();
  if (logic && logic->CanShowGuideTip() && hud && root_) {
    // The time canvas (5201) stays one above the root (5200), as in the normal orders 3003 and
    // 3002.
    SetCanvasOrder(time_canvas_, TimeCanvasRaisedOrder);
    SetCanvasOrder(root_canvas_, RootCanvasRaisedOrder);
    logic->MarkGuideTipShown();
    // The opening counts as running until the tip's callback arrives, so callbacks given to
    // RunAfterOpenAnimation wait for the tip too.
    hud->GetGuideTip().Show(Localization::Get("journey_guide_3"), GameGuidePanelType::Journey, nullptr,
                            Bound(this, [this] { EndOpenAnimation(); }), GuideTipPlace{root_, {0, -380}});
    return;
  }
  EndOpenAnimation();
}

void JourneyTimeItem::EndOpenAnimation() {
  SetCanvasOrder(root_canvas_, RootCanvasOrder);
  SetCanvasOrder(time_canvas_, TimeCanvasOrder);
  is_show_open_ani_ = false;
  open_animation_running_ = false;
  // The flags are down and the member is emptied before the call, so a callback may itself start
  // an opening or use RunAfterOpenAnimation.
  if (Callback done = std::exchange(open_animation_completed_, nullptr)) done();
  CompleteOpenAnimationTask(std::exchange(open_animation_task_, nullptr));
}

void JourneyTimeItem::CompleteOpenAnimationTask(const TaskItemPtr& task) {
  if (task && !task->CheckTaskFinish()) task->SetAsFinish();
}

void JourneyTimeItem::OnOpenSequenceKilled() {
  if (time_fly_node_) time_fly_node_->Destroy();
  time_fly_node_ = nullptr;
  tween_ = {};
  // After a normal end the rest belongs to OnOpenSequenceEnd, perhaps with the tip still showing,
  // so only the copy and the tween handle are dropped.
  if (sequence_completed_) return;
  is_show_open_ani_ = false;
  open_animation_running_ = false;
  if (Callback done = std::exchange(open_animation_completed_, nullptr)) done();
  CompleteOpenAnimationTask(std::exchange(open_animation_task_, nullptr));
}

void JourneyTimeItem::RunAfterOpenAnimation(Callback callback) {
  if (!callback) return;
  if (!open_animation_running_) return callback();
  // Wraps the callback already waiting, so several run in the order they were added, after the one
  // passed to ShowOpenAni.
  open_animation_completed_ = [first = std::move(open_animation_completed_), then = std::move(callback)] {
    if (first) first();
    then();
  };
}

// ---- The button and the mascot

void JourneyTimeItem::OnHudSettingsClicked() {
  // This flag starts out true, so clicks are ignored from construction until an opening has ended.
  if (is_show_open_ani_) return;
  if (GameUIPanelBase* hud = GameUIPanelBase::Current(); hud && hud->GetGuideTip().IsShowing()) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameSettingsBtn,
                                        analyze::BtnClick::SourceEnum::SourceGameScr);
  HudHooks::Current().open_settings();
}

// Praise makes a resting mascot cheer once; praise during the cheer does not restart it.
void JourneyTimeItem::OnMotivateFeedback() {
  if (!mascot_ || cheering_ || !mascot_->HasAnimation(Idle2Animation)) return;
  cheering_ = true;
  mascot_->SetAnimation(Idle2Animation, false);
  mascot_->AddAnimation(Idle1Animation, true);
  // The flag falls when the cheer's own length has passed, about when the queued idle loop takes
  // over.
  cheer_end_ =
      Tween::DelayedCall(this, mascot_->AnimationDuration(Idle2Animation), [this] { cheering_ = false; });
}

// ---- The end

void JourneyTimeItem::OnDelete() {
  timer_started_ = false;
  stop_timer_ = true;
  if (MessageManager::HasInstance()) MessageManager::Instance().UnregisterMessages(this);
  UGUIUtil::UnbindButton(settings_, this);
  // Killing runs the waiting callback and finishes the task already. The two lines below serve an
  // opening without a live tween, such as one waiting on the guide tip.
  if (tween_.IsActive()) tween_.Kill();
  if (Callback done = std::exchange(open_animation_completed_, nullptr)) done();
  CompleteOpenAnimationTask(std::exchange(open_animation_task_, nullptr));
}

}  // namespace purlwick
