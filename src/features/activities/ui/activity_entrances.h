// The home entrances of the timed activities and the daily rewards. The lucky spin's and the daily gift's
// icons are drawn by home from their activity's state; the login reward's and the win streak's buttons are
// entrance objects, made with each home panel and deleted with it, so what they remember belongs to that
// panel. Boot's table of home names them all among its entrance rows.
#pragma once

#include "base/ref.h"
#include "home/screen/home_rows.h"

namespace purlwick {

class Button;
class Label;

namespace activity_entrances {

inline constexpr char LuckySpinNode[] = "LuckySpin";
inline constexpr char DailyGiftNode[] = "GiftBox";

HomeEntrance LuckySpin();
HomeEntrance DailyGift();

}  // namespace activity_entrances

// The seven-day login reward: shown from its unlock level, with its red dot while a reward waits, and the
// countdown to the next reward otherwise. A claim redraws it at once.
class DailyRewardEntrance : public IHomeEntrance, public Tracked {
 public:
  static constexpr int CrossDayCountdownFlashThresholdSeconds = 5;

  // Without its node it stays inert.
  void OnHomeInit(Node& home) override;
  void OnHomeRefresh() override { UpdateState(); }
  void OnHomeDelete() override { OnDelete(); }

  // Binds once; a second call does nothing.
  void OnInit(Ref<Node> node);
  void UpdateState();
  void OnDelete();

 private:
  void OnClickIcon();
  // The countdown has just wrapped past midnight while the day change is still held back: the label shows
  // until a reward is pending again.
  bool ShouldShowClaimDuringCrossDayTransition(int countdown_seconds);

  Ref<Node> ui_node_;
  Ref<Button> button_;
  Ref<Node> red_dot_;
  Ref<Label> time_text_;
  int last_countdown_seconds_ = -1;
  bool show_claim_text_until_state_refresh_ = false;
  bool is_init_ = false;
  bool is_delete_ = false;
};

// The win streak: a fire with the count, or a grey one without a streak. Whether it shows is decided once, as
// the panel makes it (the unlock test saves, so it is not asked every second).
class DailyStreakEntrance : public IHomeEntrance, public Tracked {
 public:
  static constexpr char NodePath[] = "Content/LayoutAboveLevel/Btn_DailyStreak/Btn_DailyStreakNormal";

  // Without its node it stays inert. A shown button also asks for the offer to keep a broken streak.
  void OnHomeInit(Node& home) override;
  void OnHomeRefresh() override { UpdateState(); }
  void OnHomeDelete() override { OnDelete(); }

  // Binds once; a second call does nothing.
  void OnInit(Ref<Node> node);
  void UpdateState();
  void OnDelete();

 private:
  void OnClickIcon();

  Ref<Node> ui_node_;
  Ref<Button> button_;
  Ref<Node> image_gray_;
  Ref<Node> image_fire_;
  Ref<Label> text_num_;
  bool is_show_icon_ = false;
  bool is_init_ = false;
  bool is_delete_ = false;
};

}  // namespace purlwick
