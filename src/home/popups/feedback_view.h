// The feedback form's panel; FeedbackUILogic opens and closes it.
#pragma once

#include "engine/ui/pointer.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class InputField;
class Label;
class ScrollView;

class FeedbackUIView : public PopupBase {
 public:
  // Only the blank counts as empty: a text of line breaks may be sent.
  static bool CanSend(std::string_view text);

  void OnInit(UIDataPtr data) override;
  void OnDelete() override;

  // Lets a drag on the input move the text behind it.
  class ScrollDragForwarder : public Component, public DragHandler, public WheelHandler {
   public:
    void Init(Ref<ScrollView> scroll_view) { scroll_view_ = scroll_view; }

    void OnDragPossible(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

   private:
    Ref<ScrollView> scroll_view_;
  };

 protected:
  void GetComponent() override;

 private:
  void ApplyLooks();
  void OnTextChanged(const std::string& text);
  // The label's height after a layout pass now.
  float LayOutText();
  void Send();
  void Close();

  Ref<Button> close_;
  Ref<Button> send_;
  Ref<Node> enabled_look_;
  Ref<Node> disabled_look_;
  Ref<InputField> input_;
  Ref<Label> text_;
  Ref<ScrollView> scroll_;
  float last_text_height_ = 0;
};

}  // namespace purlwick
