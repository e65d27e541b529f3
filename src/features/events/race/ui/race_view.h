// The race screen: five lanes, the player's first, each with a plane that flies toward the finish as its
// racer progresses; the time left, the goal, names, avatars and medals for the first three places, whose
// tap shows that place's rewards. It opens for a first-time guide, to show the progress made since it was
// last seen, or to play a finished round to its end, hand over to the reward popup and, when the period
// goes on, prompt the new round.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "features/events/race/model/race_data.h"
#include "framework/ui/popup_base.h"
#include "framework/utility/activity_countdown.h"

namespace purlwick {

class Button;
class Image;
class Label;
class SkeletonGraphic;
class FennowFlightUIData;

class FennowFlightPlayerItem {
 public:
  static constexpr float BgAnimDuration = 0.2f;
  static constexpr float PlaneMoveDuration = 3.0f;
  static constexpr float PlaneExitDuration = 0.27f;
  static constexpr float PlaneEnterFromX = -185, PlaneEnterOvershootX = 273, PlaneEnterToX = 236;
  static constexpr float BgHiddenX = -226;

  using OpenBubble = std::function<void(int rank, Node& medal)>;
  FennowFlightPlayerItem(Node& lane, UIPanelBase& panel, OpenBubble open_bubble);

  void SetActive(bool on);
  bool IsActive() const;
  void Refresh(const PlayerData* racer, int goal, bool animate_plane, bool plane_at_start,
               bool plane_at_prev_progress, bool dont_change_pos, std::optional<int> progress_override);
  void RefreshPlanePosition(bool is_self, int progress, int goal, bool animate, bool at_start);
  void PlayBgEnterAnim();
  void PlayBgExitAnim();
  void PlayPlaneEnterAnim();
  void PlayPlaneExitAnim();

 private:
  float FinishEdgeAsPlaneX(bool right) const;

  Ref<Node> node_, plane_, finish_, bg_, normal_, mine_, medal_;
  Ref<SkeletonGraphic> skeleton_;
  Ref<Image> avatar_, medal_image_;
  Ref<Label> number_;
  Ref<Button> medal_button_;
  Ref<UIPanelBase> panel_;
  OpenBubble open_bubble_;
  float plane_start_x_ = 0;
  int rank_ = 0;
  bool is_self_ = false;
  Tween bg_tween_, plane_tween_;
};

class FennowFlightChestBubble {
 public:
  FennowFlightChestBubble(Node& root, UIPanelBase& panel);
  void SetActive(bool on);
  void OpenChestBubble(int rank, int round, Node& medal);

 private:
  void RefreshBubbleAwards(const std::vector<cfg::AwardItem>& awards);
  void AlignToMedal(Node& medal);
  void Close();

  Ref<Node> root_, bubble_node_, bubble_bg_, arrow_, award_;
  Vec2 arrow_rest_;
  Ref<Button> close_;
  std::vector<Ref<Node>> items_;
  Ref<UIPanelBase> panel_;
  Tween closing_;
};

class FennowFlightUIView : public PopupBase {
 public:
  static constexpr float PlaneMoveDuration = 3.2f;
  static constexpr int PlayerSlotCount = 5;
  static constexpr float CountdownRefreshInterval = ActivityCountdown::RefreshInterval;
  static constexpr float NewRoundTipsHoldDuration = 1.0f;
  static constexpr float NewRoundTipsFadeDuration = 0.3f;

  void OnInit(UIDataPtr data) override;
  void OnOpen(const std::string& openAni) override;
  void DoShowAnimation(const std::string& openAni) override;
  void OnOpenFinish() override { PopupBase::OnOpenFinish(); }
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void OnUpdate() override;

  bool IsSettlementSource() const;
  void ShowNewRoundPrompt();
  const RaceData* GetDisplayRace() const;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  bool UsePopupTween() const override { return false; }

 private:
  void RefreshAll(bool animate_plane, bool plane_at_start, bool plane_at_prev_progress, bool dont_change_pos);
  void RefreshPlayers(bool animate_plane, bool plane_at_start, bool plane_at_prev_progress,
                      bool dont_change_pos, const std::map<int, int>* progress_by_bot = nullptr,
                      std::optional<int> self_progress = {});
  void RefreshTexts();
  void RefreshBtns(bool show);
  // Each active lane in turn, 0.03 s apart.
  void AppendLanes(const std::function<void(FennowFlightPlayerItem&)>& step);
  std::string DlgShowSource() const;

  std::shared_ptr<FennowFlightUIData> data_;
  Ref<Node> content_, layout_, guide_mask_, new_round_, new_round_tips_;
  Ref<Label> tips_, guide_text_;
  Ref<Button> close_, help_, guide_, new_round_continue_;
  std::vector<std::unique_ptr<FennowFlightPlayerItem>> lanes_;
  std::unique_ptr<FennowFlightChestBubble> bubble_;
  ActivityCountdown countdown_;
  bool should_abort_opening_ = false;
  Tween sequence_;
};

}  // namespace purlwick
