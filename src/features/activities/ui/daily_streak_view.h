// The win streak's panels: the streak panel "DailyStrake" with the week's seven days, which opens after the
// first win of a day, from its home button and after a kept streak; and the two popups of a broken streak,
// the streak-lost tip "DAILY_STREAK_TIP" and the keep-the-streak offer "DAILY_STREAK_TIP2", chained in one
// popup task. DailyStreakDataManager and DailyStreakUILogic hold the rules.
#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "features/activities/model/daily_streak_data.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Animator;
class Button;
class Image;
class Label;
class SkeletonGraphic;

// The offer chain's task, held apart from the base data's so that closing the first tip does not end it.
struct DailyStreakDisconnectTipData : UIDataBase {
  TaskItemPtr m_TaskItemBase;
};

class DailyStreakUIView;

// One day of the block of seven.
class ProgressNodeItem {
 public:
  ProgressNodeItem(Node& node, DailyStreakUIView& view, int index);
  void Refresh();
  // Today's node before its arrival: grey fire, or a closed chest.
  void PrepareArrival();
  void PlayArrival();
  Node& Obj() const { return *obj_; }

 private:
  Ref<Node> obj_, fire_, fire_img_, fire_img_grey_, chest_, fly_node_, chest_close_, chest_open_;
  Ref<Button> chest_grey_btn_;
  Ref<Label> week_;
  Ref<Animator> animator_;
  DailyStreakUIView& view_;
  int index_;
  DailyStreakDayNode day_;
};

class DailyStreakUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnClose(const std::string& closeAni) override;
  void OnDelete() override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;

  DailyStreakOpenSrc OpenSrc() const { return open_src_; }
  void ShowChestBubble(int index);
  void HideChestBubble();
  // The awards of a row, in the order coin, magnet, claw, shrinker, when positive.
  static std::vector<std::pair<int, int>> Awards(int row_id);
  std::string TitleKey() const;

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  void Refresh();
  void OnKeepGoing();
  void FinishOpening();

  DailyStreakOpenSrc open_src_ = DailyStreakOpenSrc::Game;
  bool close_to_main_game_ = false;
  Ref<Animator> animator_;
  Ref<SkeletonGraphic> flame_;
  Ref<Label> title_, number_, number_anim_, keep_going_text_;
  Ref<Node> progress_content_, progress_template_, keep_going_, chest_bubble_, bubble_node_, bubble_arrow_,
      bubble_bg_;
  Ref<Button> keep_going_btn_, close_btn_, bubble_btn_;
  std::vector<Ref<Node>> bubble_awards_;
  std::vector<ProgressNodeItem> nodes_;
  Tween sequence_;
};

class DailyStreakDisconnectTip : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnClose(const std::string& closeAni) override;

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0.9803f}; }

 private:
  TaskItemPtr task_;
};

class DailyStreakDisconnectTip2 : public PopupBase {
 public:
  static constexpr char AdPlacement[] = "daily_streak";

  void OnInit(UIDataPtr data) override;
  void OnClose(const std::string& closeAni) override;
  void RefreshDailyFirstAdBonusExtra();

 private:
  void OnConfirm();

  Ref<Button> confirm_btn_;
  Ref<Node> extra_;
  bool video_success_ = false;
};

// The offer chain's popup task, appended as each home screen is built with the button showing.
void TryOpenDisconnectTip();

}  // namespace purlwick
