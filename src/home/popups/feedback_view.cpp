/*
 * Joins an input field to a label inside a scroll view, so that the typed text is drawn there and
 * can grow past the visible part. Each change of the text sets the send button, swaps its two
 * looks and may scroll to the newest line. Sending reports the text to analytics and then closes
 * the form in the same way as the close button. A missing input, label or scroll view only
 * switches off the steps that need it.
 */
#include "home/popups/feedback_view.h"

#include "home/popups/feedback_logic.h"

#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

// Growth below this is the layout's rounding, not a new line.
constexpr float kGrowthTolerance = 0.5f;

}  // namespace

bool FeedbackUIView::CanSend(std::string_view text) { return text.find_first_not_of(' ') != text.npos; }

void FeedbackUIView::GetComponent() {
  close_ = Find<Button>("BtnClose");
  send_ = Find<Button>("FeedbackBtn");
  enabled_look_ = Find("FeedbackNomal");
  disabled_look_ = Find("FeedbackBan");
  // The button stays off until a text change passes CanSend.
  UGUIUtil::SetInteractable(send_, false);
  ApplyLooks();
  UGUIUtil::SetButtonClick(close_, this, [this] { Close(); });
  UGUIUtil::SetButtonClick(send_, this, [this] { Send(); });
}

void FeedbackUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  input_ = Find<InputField>("InputField");
  // The popup's frame is a "Content" too; the text is the label of that name.
  for (Label* label : ContentRoot().GetComponentsInChildren<Label>()) {
    if (label->GetNode().Name() == "Content") {
      text_ = label;
      break;
    }
  }
  // The scroll view is looked for two levels above the label, past its viewport. If either level
  // is missing, scroll_ stays null.
  const Node* viewport = text_ ? text_->GetNode().Parent() : nullptr;
  scroll_ = viewport && viewport->Parent() ? viewport->Parent()->GetComponent<ScrollView>() : nullptr;

  // The input draws its text, caret and all, in the label inside the scroll view.
  if (input_ && text_) input_->label = text_;
  UGUIUtil::SetText(text_, input_ ? input_->Text() : "");
  // The baseline for the next change. Left at 0, it would make the first typed letter count as
  // growth.
  last_text_height_ = LayOutText();

  if (input_) {
    input_->onValueChanged.DisconnectAll();
    input_->onValueChanged.Connect(this, [this](const std::string& text) { OnTextChanged(text); });
  }
  if (scroll_ && input_) {
    // The label gives up pointer hits so that they can land on the input, where the forwarder
    // hands drags and wheel turns to the scroll view.
    UGUIUtil::SetRaycastTarget(text_, false);
    input_->GetNode().GetOrAddComponent<ScrollDragForwarder>().Init(scroll_);
  }
}

void FeedbackUIView::ApplyLooks() {
  const bool enabled = send_ && send_->interactable;
  UGUIUtil::SetActive(enabled_look_, enabled);
  UGUIUtil::SetActive(disabled_look_, !enabled);
}

void FeedbackUIView::OnTextChanged(const std::string& text) {
  UGUIUtil::SetInteractable(send_, CanSend(text));
  // An input that draws in the label itself needs no copy of its text.
  if (text_ && input_ && input_->label != text_) UGUIUtil::SetText(text_, input_->Text());
  ApplyLooks();
  const float height = LayOutText();
  // From 40 to 40.3 nothing moves; from 40 to 60 the view goes to 0, the bottom. Shrinking text
  // leaves the position alone but lowers the baseline.
  if (height > last_text_height_ + kGrowthTolerance && scroll_) scroll_->SetVerticalNormalizedPosition(0);
  last_text_height_ = height;
}

float FeedbackUIView::LayOutText() {
  if (!text_) return 0;
  UiLayout::Flush();
  UiLayout::Rebuild(text_->GetNode());
  return text_->GetNode().Size().y;
}

void FeedbackUIView::Send() {
  AnalyticsManager::Instance().FeedBack(input_ ? input_->Text() : "");
  Close();
}

// The task ends as the form starts to close, so that the queue goes on beside its close animation.
void FeedbackUIView::Close() {
  if (auto* logic = LogicManager::Find<FeedbackUILogic>()) {
    logic->CloseUI();
  } else {
    CloseSelf();
  }
  TaskSetAsFinish();
}

void FeedbackUIView::OnDelete() {
  enabled_look_ = disabled_look_ = nullptr;
  // Unbinding needs the button references, so they are cleared further down.
  UGUIUtil::UnbindButton(close_, this);
  UGUIUtil::UnbindButton(send_, this);
  if (input_) input_->onValueChanged.DisconnectAll();
  text_ = nullptr;
  input_ = nullptr;
  scroll_ = nullptr;
  send_ = close_ = nullptr;
  last_text_height_ = 0;
  PopupBase::OnDelete();
}

// Each handler passes its event on unchanged, or does nothing without a scroll view.
void FeedbackUIView::ScrollDragForwarder::OnDragPossible(const PointerEvent& event) {
  if (scroll_view_) scroll_view_->OnDragPossible(event);
}

void FeedbackUIView::ScrollDragForwarder::OnBeginDrag(const PointerEvent& event) {
  if (scroll_view_) scroll_view_->OnBeginDrag(event);
}

void FeedbackUIView::ScrollDragForwarder::OnDrag(const PointerEvent& event) {
  if (scroll_view_) scroll_view_->OnDrag(event);
}

void FeedbackUIView::ScrollDragForwarder::OnEndDrag(const PointerEvent& event) {
  if (scroll_view_) scroll_view_->OnEndDrag(event);
}

void FeedbackUIView::ScrollDragForwarder::OnScroll(const PointerEvent& event) {
  if (scroll_view_) scroll_view_->OnScroll(event);
}

}  // namespace purlwick
