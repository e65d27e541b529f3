// The level tools "DebugLevel": finish the level in play, or jump to a numbered level, with a status line
// that says what happened. The debug panel's level button opens it.
#pragma once

#include <string>

#include "framework/ui/ui_panel_base.h"

namespace purlwick {

class Button;
class InputField;
class Label;

class DebugLevelUIView : public UIPanelBase {
 public:
  void OnInit(UIDataPtr data) override;
  // Over the debug panel that opened it.
  void RefreshCanvas() override;

  void RefreshCurrentLevelHint();
  void CompleteCurrentLevel();
  void JumpToTargetLevel();
  void SetStatus(const std::string& message, bool is_error);
  void Close();

 private:
  void HideLegacyControl(std::string_view path);
  static void SetButtonLabel(Ref<Button> button, std::string_view label);
  static void SetInputHint(Ref<InputField> input, std::string_view hint);
  Ref<Label> EnsureStatusText();

  Ref<InputField> _targetLevelInput;
  Ref<Button> _jumpButton;
  Ref<Button> _nextLevelButton;
  Ref<Button> _closeButton;
  Ref<Label> _titleText;
  Ref<Label> _statusText;
};

}  // namespace purlwick
