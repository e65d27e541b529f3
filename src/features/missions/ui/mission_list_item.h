// One row of the daily mission page: a mission's name, points, progress and icon, and one of three ends (the
// green Claim, the blue Go, or the finished tick), dimmed once claimed. It wraps one pooled item of the
// page's list and is bound again to whatever mission the list puts there; the page owns it. A row only
// reports taps; the page asks the logic.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/tween.h"
#include "features/missions/model/daily_mission_ui_logic.h"

namespace purlwick {

class Animator;
class Button;
class CanvasGroup;
class Image;
class Label;
class Node;
class Slider;
class UIPanelBase;

class DailyMissionListItem : public Tracked {
 public:
  static constexpr char ShowAnimationState[] = "MissionsMainItem_come2";
  static constexpr char ClaimOutAnimationState[] = "MissionsMainItem_out01";
  static constexpr float DefaultShowAnimationDuration = 0.5f;
  static constexpr float DefaultClaimOutAnimationDuration = 1.07f;
  static constexpr float ClaimedMaskAlpha = 0.5f;
  // After a claim re-sorts the list, a row that now shows another mission glides into place, and holds its
  // Go a moment: a second tap meant for what stood there must not start a level.
  static constexpr float GlideSeconds = 0.3f;
  static constexpr float GoHoldSeconds = 0.6f;
  static constexpr char IconAtlas[] =
      "UITexture/DailyMissions/Sprites/atlas_DailyMissions_Sprites.spriteatlas";

  using ClaimAction = std::function<void(int mission_id, Ref<Node> coin)>;
  using GoAction = std::function<void(int mission_id)>;

  // `page` loads the icons into its own scope.
  DailyMissionListItem(Node& root, ClaimAction on_claim, GoAction on_go, UIPanelBase& page);
  ~DailyMissionListItem() { Dispose(); }

  void Refresh(const DailyMissionItemViewModel* view_model, bool hide_incomplete_mission_buttons);
  void PrepareShowAnimation();
  void PlayShowAnimation();
  void ShowImmediate();
  // Answers its length in seconds.
  float PlayClaimOutAnimation();
  void EndClaimOutAnimation();
  void RefreshDailyFirstAdBonusExtra();
  bool MatchesMissionId(int mission_id) const { return view_model_ && view_model_->MissionId == mission_id; }
  int MissionId() const { return view_model_ ? view_model_->MissionId : 0; }
  // `from` is where its mission's row stood, in the world; null when it was not shown.
  void ArriveAfterResort(std::optional<Vec2> from);
  void Dispose();

  Ref<Node> CoinRectTransform() const { return coin_; }
  Ref<Node> IconRectTransform() const;
  int OrderItem() const { return view_model_ ? view_model_->OrderItem : 0; }
  bool IsPlayingClaimOut() const { return playing_claim_out_; }
  Node* Root() const { return root_.Get(); }

 private:
  void OnItemClicked();
  void OnGoClicked();
  bool TakeClick();
  void ApplyTexts();
  void ApplyProgress();
  void ApplyIcon();
  // Shows the first of the named marks that the plate holds, else its paw; no mark at all with `none`.
  void ShowMark(const std::vector<std::string>& names, bool none);
  void ApplyState();
  void ApplyMask();
  void Settle();
  void RestingLook();
  void ResetEnds();
  void SetAnimatorOn(bool on);
  // The confirmed look the claim-out keeps, whatever the mission's record says meanwhile.
  void TakeConfirmedLook();

  Ref<Node> root_;
  Ref<Node> content_;
  Ref<Button> item_button_, claim_button_, go_button_;
  Ref<Node> go_extra_, finished_;
  Ref<Image> mask_;
  Ref<Animator> animator_;
  Ref<Label> name_text_, points_text_, progress_text_;
  Ref<Slider> progress_slider_;
  Ref<Image> progress_fill_;
  Ref<Node> coin_;
  Ref<Image> icon_;
  // The plate behind the icon, holding one mark for each kind of mission and the paw for the others.
  Ref<Node> mark_plate_;
  Ref<UIPanelBase> page_;
  ClaimAction on_claim_;
  GoAction on_go_;
  std::optional<DailyMissionItemViewModel> view_model_;
  bool hide_incomplete_ = false;
  int last_click_frame_ = -1;
  std::string applied_icon_;
  bool playing_claim_out_ = false;
  Tween settle_;
  Tween glide_;
  double go_held_until_ = 0;
};

}  // namespace purlwick
