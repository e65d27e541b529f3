// The cup leaderboard: the 40 rows of the current list in a recycling list centred on the player, the
// promotion and demotion lines of the player's league, a copy of the player's row docked at the bottom
// while the real one is out of view, the period's countdown, and a chest bubble for a rank's rewards.
// "FennowCup2" shows a league list under the league header; "FennowCup" an old classic list, under a
// spacer and without lines.
#pragma once

#include <memory>

#include "engine/animation/tween.h"
#include "features/events/cup/ui/cup_rows.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;
class RecyclingList;
class FennowCupUIData;

class FennowCupUIView2 : public PopupBase {
 public:
  static constexpr float CountdownRefreshInterval = CupCountdown::RefreshInterval;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void OnOpenFinish() override {}
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void OnUpdate() override;

 protected:
  virtual bool League() const { return true; }
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  bool UsePopupTween() const override { return false; }

 private:
  Node* ProvideItem(int index);
  // A classic list opens with a spacer, so its items stand one after the plan's rows.
  int ItemOfRank(int rank) const;
  int ItemCount() const;
  void MoveRankToCenter(int rank);
  bool NeedTailPlaceholder() const;
  void RefreshMyRankItem();

  std::shared_ptr<FennowCupUIData> data_;
  Ref<Button> close_, help_;
  Ref<RecyclingList> list_;
  Ref<Node> scroll_;
  Ref<Node> content_;
  std::unique_ptr<CupListWidgets> widgets_;
  std::unique_ptr<FennowCupListItem> my_rank_item_;
  std::unique_ptr<FennowCupChestBubble> bubble_;
  CupRowPlan plan_;
  CupCountdown countdown_;
  Tween sequence_;
  Connection scrolled_;
};

// The same board for a classic list: no league header, no lines, a spacer at the head of the list.
class FennowCupUIView : public FennowCupUIView2 {
 protected:
  bool League() const override { return false; }
};

}  // namespace purlwick
