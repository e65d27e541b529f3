// After a won level in which the player climbed the cup list: the list as it stood before the level, the
// player's row lifted out of it, the list sliding underneath until the row covers its new place, a
// celebration, and Continue. "FennowCupRankUp2" shows a league list under the league header with its lines;
// "FennowCupRankUp" an old classic list under the podium of its first three, with the period's countdown.
#pragma once

#include <memory>
#include <optional>

#include "engine/animation/tween.h"
#include "features/events/cup/ui/cup_rows.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;
class RecyclingList;
class FennowCupRankUpData;

class FennowCupRankUp2 : public PopupBase {
 public:
  static constexpr float RankMoveSpeed = 600;
  static constexpr float RankMoveMaxSpeedMultiplier = 3;
  static constexpr float RankMoveDistanceForMaxSpeed = 2000;
  static constexpr float RankMoveMinDuration = 0.25f;
  static constexpr float CountdownRefreshInterval = CupCountdown::RefreshInterval;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void OnOpenFinish() override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void OnDelete() override;
  void OnUpdate() override;

  // The ease of the list's travel: slow away, fast through the middle, soft landing.
  static float RankMoveCurve(float t);

 protected:
  virtual bool League() const { return true; }
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  bool UsePopupTween() const override { return false; }
  Color PopupMaskColor() const override { return {0, 0, 0, 0.8627f}; }

 private:
  void FillTempList();
  Node* ProvideItem(int index);
  void MoveItemToCenter(int index);
  void PlayRankMove(int from, int to);
  // Heights along the list, for items that may not be in view: a line's or a spacer's template, or a row the
  // size of the one the move starts from.
  float ItemHeight(int index, float start_size) const;
  float TemplateSize(std::string_view name) const;
  void OnRankMoveComplete();
  void SetScrollEnabled(bool on);
  void ForEachShown(const CupListWidgets::Visit& visit) const;
  const CupRowPlan& Plan() const { return rank_up_ ? temp_plan_ : plan_; }
  // A league list opens with a spacer, a classic one with the podium: either way a row's item is one after
  // its place in the plan.
  int ItemOfRank(const CupRowPlan& plan, int rank) const;
  // The spacer or podium at the head, the plan, and a league list's closing spacer.
  int ItemCount(const CupRowPlan& plan) const;

  std::shared_ptr<FennowCupRankUpData> data_;
  Ref<Button> continue_;
  Ref<RecyclingList> list_;
  Ref<Node> scroll_, content_, common_;
  Ref<Node> celebrations_[3];
  std::unique_ptr<CupListWidgets> widgets_;
  std::unique_ptr<FennowCupTop3Item> podium_;
  std::unique_ptr<FennowCupListItem> my_rank_item_;
  std::unique_ptr<FennowCupChestBubble> bubble_;
  std::vector<RankData> temp_list_;
  RankData my_temp_data_;
  CupRowPlan temp_plan_, plan_;
  int prev_rank_ = 0;
  bool rank_up_ = true;
  bool hide_myself_ = false;
  Tween sequence_;
  Tween move_;
  bool loop_sound_ = false;
  CupCountdown countdown_;
};

class FennowCupRankUp : public FennowCupRankUp2 {
 protected:
  bool League() const override { return false; }
};

}  // namespace purlwick
