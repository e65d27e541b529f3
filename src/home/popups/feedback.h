// The feedback form. The text leaves the device as an analytics event, and is kept nowhere.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class InputField;
class Label;
class ScrollView;

class FeedbackUILogic : public BaseLogic {
 public:
  void OpenUI() override { OpenTaskUI(nullptr); }
  // The task ends as the form starts to close.
  void OpenTaskUI(TaskItemPtr task);
  void CloseUI() override;
};

class FeedbackUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;

 private:
  void OnTextChanged(const std::string& text);
  void Close();

  Ref<Button> send_;
  Ref<InputField> input_;
  Ref<Label> text_;
  Ref<ScrollView> scroll_;
  float text_height_ = 0;
};

}  // namespace purlwick
