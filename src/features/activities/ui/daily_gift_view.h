// The daily gift popup "DailyGift": today's steps in a column, the claimed ones ticked, the current one lit
// with its free or ad button, the later ones locked, and the countdown to tomorrow once all are claimed.
// DailyGiftEvent holds every rule; the popup claims through it and flies the items off.
#pragma once

#include <vector>

#include "base/task.h"
#include "framework/ui/popup_base.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {

class Button;
class DailyGiftEvent;
class Image;
class Label;
struct Message;

class DailyGiftUIView : public PopupBase {
 public:
  static constexpr float RefreshInterval = 1.0f;
  static constexpr int CrossDayCountdownFlashThresholdSeconds = 5;
  static constexpr float RewardFloatStepDelay = 0.18f;
  static constexpr float RewardFloatDuration = 1.0f;
  static constexpr float ResumeCoinFlyDelayAfterClose = 0.12f;

  struct ItemStruct {
    Ref<Node> Root, Select, FinishObj, Claim;
    Ref<Node> Item1, Item2, ItemGift;
    Ref<Label> Item1Num, Item2Num, ItemGiftTime;
    Ref<Image> Item1Icon, Item2Icon, ItemGiftIcon;
    Ref<Node> Item1Effect, Item2Effect, ItemGiftEffect;
    Ref<Button> ADBtn, GrayBtn, NormalBtn;
    Ref<Node> ADBtnExtra, ADBtnBadge;
  };

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void OnClose(const std::string& closeAni) override;
  void OnDelete() override;

  void RefreshUI();
  void RefreshDailyFirstAdBonusExtra();
  void OnClickRewradBtn(int index);
  void OnCloseBtnClick();

 private:
  template <class T>
  Ref<T> Require(NodeArg root, std::string_view path) const;
  ItemStruct BindItem(Node& root) const;
  void FillItems();
  void UpdateTimeText();
  void OnCrossDay();
  void OnGetReward(const Message& message);
  void PlayAni(int index);
  void StopFlight();
  void HoldHomeCoins();
  void ReleaseHomeCoins();
  Task<> FlightWait(float seconds);

  DailyGiftEvent* event_ = nullptr;
  Ref<Button> close_btn_;
  Ref<Label> time_text_;
  Ref<Node> time_obj_, rewards_content_;
  std::vector<ItemStruct> items_;
  Routine flight_;
  bool coins_held_ = false;
  float refresh_timer_ = 0;
  int last_countdown_ = -1;
  bool hide_countdown_ = false;
};

}  // namespace purlwick
