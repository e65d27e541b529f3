// The one toast. Start-up opens its panel, which then stays open, unseen between messages.
#pragma once

#include <deque>
#include <string>

#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class CanvasGroup;
class Label;

class ToastUILogic : public BaseLogic {
 public:
  // Replaces the message that is showing. Does nothing while the panel is not open.
  static void ShowMsg(std::string_view message, bool is_key = true);
  // A ready text that the player may need to copy by hand, such as where a page lies: see ToastUIView.
  static void ShowNotice(std::string_view text);

  void OpenUI() override;
  void CloseUI() override;
};

class ToastUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void DoShowAnimation(const std::string& open_clip) override;
  void DoHideAnimation(const std::string&) override { OnCloseFinish(); }
  // How long it stays and how it fades is the "come" clip's business. A notice it puts aside comes back
  // once it has gone.
  void ShowMsg(std::string_view message, bool is_key);
  // Shown for the "stay" clip, far longer than a message, or until the player taps the card, which then
  // takes taps. Notices take their turns: one that comes while another shows, or a message, waits for it to
  // go; one that is showing or waiting already is not added again.
  void ShowNotice(std::string_view text);

 private:
  Color PopupMaskColor() const override { return Color::Clear(); }
  bool PopupMaskRaycastTarget() const override { return false; }
  bool SuppressGameplayBannerWhenOpen() const override { return false; }
  bool CountAsPopUI() const override { return false; }
  Node& RequireNode(const char* path) const;
  void PlayCome();
  void Show(bool as_notice);
  // Whether the clip named plays still.
  bool Playing(std::string_view clip) const;
  void PutNoticeAway();

  Ref<Node> m_Prompt;
  Ref<Label> m_Text;
  Ref<CanvasGroup> group_;
  // The notice on the card, while it is.
  std::string notice_;
  std::deque<std::string> waiting_;
};

}  // namespace purlwick
