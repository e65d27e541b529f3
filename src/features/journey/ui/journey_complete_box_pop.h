// Opens a chest that a journey win filled, on the win panel, once for each chest. The journey granted its
// rewards already; the popup shows them and offers to grant the items once more for a rewarded ad. Its
// record's m_Action, the win panel's way on, runs when the popup is destroyed, however it closes.
#pragma once

#include <map>
#include <vector>

#include "features/journey/ui/journey_complete_data.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Image;
class Label;

class JourneyCompleteBoxPop : public PopupBase {
 public:
  static constexpr char OpenAnimationState[] = "Journey_box_open";
  static constexpr float OpenAnimationFallback = 2.0f;
  static constexpr char PaperRewardIconName[] = "Common_LetterChip_Token";
  static constexpr int MaxRewardSlotCount = 3;
  static constexpr float RewardTwoHorizontalOffset = 140;
  static constexpr float RewardThreeHorizontalOffset = 243;
  static constexpr float RewardThreeVerticalOffset = 72;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnDelete() override;
  void RefreshDailyFirstAdBonusExtra();

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  bool UsePopupTween() const override { return false; }
  Animator* GetViewAnimator() override;
  void GetComponent() override;

 private:
  struct RewardSlot {
    Ref<Node> root;
    Ref<Image> icon;
    Ref<Label> count;
    std::optional<JourneyRewardItem> reward;
  };

  void InitData();
  void OnClickRewardBtn();
  void OnClickRewardDoubleBtn();
  void ShowDoubleSuccess();

  Ref<Button> reward_button_;
  Ref<Button> double_button_;
  Ref<Node> double_extra_;
  Ref<Label> double_label_;
  Ref<Button> close_button_;
  Vec2 reward_button_default_position_;
  std::map<int, int> reward_dic_;
  std::vector<RewardSlot> slots_;
  JourneyCompleteBoxPopUIData* ui_data_ = nullptr;
  TimerPtr open_timer_;
  bool ad_request_pending_ = false;
  std::vector<Tween> tweens_;
};

}  // namespace purlwick
