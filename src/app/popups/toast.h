// The one toast. Start-up opens its panel, which then stays open, unseen between messages.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Label;

class ToastUILogic : public BaseLogic {
 public:
  // Replaces the message that is showing. Does nothing while the panel is not open.
  static void ShowMsg(std::string_view message, bool is_key = true);

  void OpenUI() override;
  void CloseUI() override;
};

class ToastUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_clip) override;
  void DoHideAnimation(const std::string&) override { OnCloseFinish(); }
  // How long it stays and how it fades is the "come" clip's business.
  void ShowMsg(std::string_view message, bool is_key);

 private:
  Color PopupMaskColor() const override { return Color::Clear(); }
  bool PopupMaskRaycastTarget() const override { return false; }
  bool SuppressGameplayBannerWhenOpen() const override { return false; }
  bool CountAsPopUI() const override { return false; }
  Node& RequireNode(const char* path) const;
  void PlayCome();

  Ref<Node> m_Prompt;
  Ref<Label> m_Text;
};

}  // namespace purlwick
