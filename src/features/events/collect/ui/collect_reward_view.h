// The popup in which the collect event hands out what a level earned: the stage rewards, the grand prize or
// one endless chest. The rewards are in the inventory before it opens; claiming closes it, and doubling
// grants them once more after a rewarded ad. The quit warning beside it stops a player who would leave a
// level with chips gained.
#pragma once

#include <vector>

#include "features/events/collect/model/collect_ui_logic.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class CollectRewardUIView : public PopupBase {
 public:
  static constexpr float RewardFloatDuration = 0.8f;
  static constexpr float DefaultGridCellSize = 300;
  static constexpr float RewardColumnSpacing = 230;
  static constexpr float RewardRowSpacing = 210;
  static constexpr int RewardDoubleMultiplier = 2;
  static constexpr float ShowTouchMaskSeconds = 0.6f;
  static constexpr float HideFinishSeconds = 0.27f;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void DoHideAnimation(const std::string& close_ani) override;
  void OnCloseFinish() override;
  void RefreshDailyFirstAdBonusExtra();

  // Where item `index` of `count` stands, from the centre of the cell parent: one, a row of two, two over
  // one, two by two; a fifth lies on the third.
  static Vec2 CellPosition(int index, int count);
  bool IsClaiming() const { return is_claiming_; }

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  Animator* GetViewAnimator() override;

 private:
  const std::vector<CommonRewardPopupItem>& ShownRewards() const;
  void RefreshView();
  void RefreshRewardItems(int multiplier);
  void OnClickClaim();
  void OnClickDoubleReward();
  void OnVideoSuccess();
  void OnVideoClosed();
  void GrantRewards(const std::string& source, bool is_double);
  void PlayGenericClaimAndClose();
  void CloseStep(bool coins_only);
  int GrandPrizeCount() const;
  std::optional<Vec2> ResolveDailyFirstAdBonusFlyStartPos() const;

  std::shared_ptr<CollectRewardUIData> record_;
  std::vector<CommonRewardPopupItem> grand_prize_;
  std::vector<Ref<Node>> cells_;
  Ref<Button> double_;
  bool is_claiming_ = false;
  bool has_claimed_ = false;
  bool has_double_claimed_ = false;
  bool has_invoked_claimed_ = false;
  bool is_generic_ = false;
  bool granted_ = false;
};

class CollectQuitLevelUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;

 protected:
  bool CloseOnBackKey() const override { return true; }
  void OnUpdate() override { PopupBase::OnUpdate(); }

 private:
  std::function<void()> quit_;
  bool is_go_to_home_ = false;
};

}  // namespace purlwick
