// The alternative win page's chest. Its contents are in the inventory already; an ad grants them once more.
// The open data's action runs as it starts to close.
#pragma once

#include "engine/animation/animator.h"
#include "framework/ui/popup_base.h"
#include "settlement/alternative/progress_bars.h"
#include "settlement/win/reward_row.h"

namespace purlwick {

class LevelCompleteBoxPop : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void OnClose(const std::string& close_ani) override;

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  Animator* GetViewAnimator() override { return GetComponent<Animator>(); }

 private:
  RewardRow Row(int number) const;
  void BindButtons();
  void ShowOffer(int won_level);
  void ShowCloseOnly();
  void RefreshDailyFirstAdBonusExtra();
  void WatchAdToDouble();
  void ShowDoubled();

  BoxContents contents_;
  Ref<Button> claim_;
  Ref<Button> double_;
  Ref<Button> close_;
};

}  // namespace purlwick
