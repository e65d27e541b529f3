/*
 * Takes a story paper popup from opening to closing and reports the result to its opener. OnInit
 * marks the paper as shown and keeps the answer in consumed_on_open_, which OnCloseFinish passes
 * to the record's OnClosed. The close flags keep a second request or a second finish from running
 * the close again.
 */
#include "features/journey/ui/journey_missions_paper.h"

#include "engine/animation/animator.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "features/journey/model/journey_data_manager.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {

Animator* JourneyMissionsPaper::GetViewAnimator() {
  const Ref<Node> content = Find("Content");
  return content ? content->GetComponent<Animator>() : nullptr;
}

void JourneyMissionsPaper::OnInit(UIDataPtr data) {
  // The cast has to come before data is moved into the base. A record of another type gives null,
  // and the paper index is then -1.
  data_ = std::dynamic_pointer_cast<JourneyMissionsPaperUIData>(data);
  PopupBase::OnInit(std::move(data));
  close_requested_ = close_handled_ = consumed_on_open_ = false;
  auto* journey = JourneyDataManager::InstanceOrNull();
  const int paper = data_ ? data_->PaperIndex : -1;
  if (paper >= 0 && journey && journey->IsBound()) consumed_on_open_ = journey->MarkPaperAsShown(paper);
  Ref<Label> text = Find<Label>("paper/Text");
  if (!text) text = Find<Label>("Content/paper/Text");
  const std::string key = JourneyDataManager::GetPaperContentKey(paper);
  UGUIUtil::SetText(text, key.empty() ? std::string() : Localization::Get(key));
  BindButton("ButtonContinue", [this] { OnClickContinue(); });
}

void JourneyMissionsPaper::DoShowAnimation(const std::string&) {
  SetMaskVisible(PopupMaskColor().a);
  SetContentVisible(1, 1, 0);
  Animator* animator = GetViewAnimator();
  // Without an animator or the state there is nothing to wait for, so the opening finishes at
  // once; otherwise the timer finishes it, not the animator.
  if (!animator || !animator->HasState(OpenState)) return OnOpenFinish();
  ShowTouchMask();
  animating_ = true;
  animator->Play(OpenState);
  timer_ = timers.Delay(OpenSeconds, [this] {
    timer_ = nullptr;
    animating_ = false;
    HideTouchMask();
    OnOpenFinish();
  });
}

void JourneyMissionsPaper::OnClickContinue() {
  if (close_requested_ || animating_ || IsPopupAnimating()) return;
  close_requested_ = true;
  ShowTouchMask();
  CloseSelf();
}

bool JourneyMissionsPaper::TryAddClosedListener(std::function<void(bool consumed)> on_closed) {
  if (close_handled_ || !on_closed || !data_) return false;
  // The earlier listener is moved into the new one, so listeners added in turn run in that order,
  // all with the same flag.
  data_->OnClosed = [first = std::move(data_->OnClosed), then = std::move(on_closed)](bool consumed) {
    if (first) first(consumed);
    then(consumed);
  };
  return true;
}

void JourneyMissionsPaper::CancelWithoutCallback() {
  if (close_requested_) return;
  // Cleared before CloseSelf, so that OnCloseFinish finds no callback to run.
  if (data_) data_->OnClosed = nullptr;
  close_requested_ = true;
  CloseSelf();
}

void JourneyMissionsPaper::DoHideAnimation(const std::string&) {
  Animator* animator = GetViewAnimator();
  if (!animator || !animator->HasState(OutState)) return OnCloseFinish();
  ShowTouchMask();
  animating_ = true;
  animator->Play(OutState);
  timer_ = timers.Delay(OutSeconds, [this] {
    timer_ = nullptr;
    OnCloseFinish();
    HideTouchMask();
  });
}

void JourneyMissionsPaper::OnCloseFinish() {
  if (close_handled_) return;
  close_handled_ = true;
  const std::shared_ptr<JourneyMissionsPaperUIData> data = data_;
  // The callback is taken out of the record first and called after the base has finished, so a
  // listener that opens the next paper runs after this close.
  std::function<void(bool)> closed = data ? std::exchange(data->OnClosed, nullptr) : nullptr;
  PopupBase::OnCloseFinish();
  if (closed) closed(consumed_on_open_);
}

}  // namespace purlwick
