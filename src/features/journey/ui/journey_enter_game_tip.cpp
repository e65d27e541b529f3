/*
 * Shows a level's time limit in a short popup driven by two timers that OnInit starts. The earlier
 * one passes the label's screen position and the popup's queue task to the HUD, and the later one
 * asks the UI manager to close the popup. Whether that hand-over took place decides who finishes
 * the task: OnCloseFinish does it only when the popup still has it.
 */
#include "features/journey/ui/journey_enter_game_tip.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene/camera.h"
#include "engine/ui/label.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "player/panel_names.h"
#include "puzzle/hud/game_ui_panel.h"

namespace purlwick {

void JourneyEnterGameTip::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  task_transferred_ = false;
  const auto* tip = Data<JourneyEnterGameTipUIData>();
  // A missing record or a negative limit counts as 0, so the label still gets a valid text.
  total_seconds_ = tip ? std::max(tip->TotalSeconds, 0) : 0;
  time_label_ = Find<Label>("timeNub");
  UGUIUtil::SetText(time_label_, TimerUtil::FormatActivityTime(total_seconds_));
  timers.Remove(close_timer_);
  timers.Remove(hand_off_timer_);
  close_timer_ = timers.Delay(DisplayDuration, [this] { CloseTip(); });
  hand_off_timer_ = timers.Delay(HandOffSeconds, [this] { HandOff(); });
}

Animator* JourneyEnterGameTip::GetViewAnimator() { return GetNode().GetComponent<Animator>(); }

void JourneyEnterGameTip::HandOff() {
  hand_off_timer_ = nullptr;
  GameUIPanelBase* hud = GameUIPanelBase::Current();
  // Leaving here keeps task_transferred_ false, so the task is finished when the tip closes and
  // the queue is not left waiting.
  if (!hud || !m_DataBase) return;
  Vec2 screen{0, 0};
  if (time_label_) {
    const Camera* camera = UGUIManager::Instance().GetUICamera();
    const Vec2 world = time_label_->GetNode().Position();
    screen = camera ? camera->WorldToScreenPoint(world) : WorldToScreenPoint(world);
  }
  TaskItemPtr task = std::exchange(m_DataBase->m_TaskItem, nullptr);
  task_transferred_ = true;
  hud->ShowJourneyItemOpenAni(screen, std::move(task), nullptr);
}

void JourneyEnterGameTip::DoShowAnimation(const std::string&) {
  ShowTouchMask();
  if (Animator* animator = GetViewAnimator(); animator && animator->HasState(OpenAnimation))
    animator->Play(OpenAnimation);
  // Reported at once rather than at the clip's end, so the popup counts as open while the
  // animation still plays.
  OnOpenFinish();
}

void JourneyEnterGameTip::DoHideAnimation(const std::string&) { OnCloseFinish(); }

void JourneyEnterGameTip::OnCloseFinish() {
  if (!task_transferred_) TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

void JourneyEnterGameTip::OnDelete() {
  timers.Remove(close_timer_);
  timers.Remove(hand_off_timer_);
  close_timer_ = hand_off_timer_ = nullptr;
  PopupBase::OnDelete();
}

void JourneyEnterGameTip::CloseTip() {
  close_timer_ = nullptr;
  UGUIManager::Instance().CloseUI(UIStringConfig::JOURNEY_ENTER_GAME_TIP);
}

}  // namespace purlwick
