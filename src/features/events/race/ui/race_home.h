// The race outside its screen: the home entrance (place and progress; its refresh moves the bots and starts a
// finished round's settlement), and the win screen's strip of the standings after a won level.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "features/events/race/model/race_data.h"
#include "home/screen/home_rows.h"

namespace purlwick {

class Button;
class Image;
class Label;
class UIPanelBase;

class FennowFlightEntrance : public IHomeChildNode, public Tracked {
 public:
  static constexpr char RootPath[] = "Content/HomeCompatButtons/RightRoot/FennwFight";

  void OnHomeInit(Node& home) override;
  bool IsUnlock() const override { return true; }
  bool NeedUpdate() const override { return true; }
  void OnHomeRefresh() override;
  void OnHomeDelete() override;

  static std::string RankStr(int rank);

 private:
  void Init(Node& container);
  void Refresh();
  void OnClick();

  Ref<Node> node_, red_dot_;
  Ref<Button> button_;
  Ref<Label> place_, progress_;
  bool init_ = false;
  bool deleted_ = false;
};

// The standings strip over a win screen: a slot per racer, right to left, sliding when the player's place
// changed with this win. One per screen, kept on the strip's node for as long as the screen lives, so that
// the screen's close can send it off.
class LevelCompleteFennowFightTips {
 public:
  static constexpr char ShowAnimationState[] = "FennwFightTips";
  static constexpr char ShowAnimationClip[] = "FennwFightTips_come";
  static constexpr float ShowAnimationFallbackDuration = 0.5f;
  static constexpr char HideAnimationState[] = "FennwFightTips_out";
  static constexpr float HideAnimationFallbackDuration = 0.5f;

  LevelCompleteFennowFightTips(Node& screen, UIPanelBase* panel);
  // The screen's strip, made at the first call; a strip without a node when the screen has none.
  static std::shared_ptr<LevelCompleteFennowFightTips> Of(Node& screen, UIPanelBase* panel);
  // The leaving of the screen's strip, when one was made: the seconds it needs, 0 when it is not shown.
  static float PlayHideAnimationOf(Node& screen);

  bool IsValid() const;
  // The seconds the caller waits.
  float Show(const RaceData& race);
  // Starts the strip's leaving and answers its length; 0 when it is not shown.
  float PlayHideAnimation();
  void Hide();

 private:
  struct Slot {
    Ref<Node> root, myself, others, yellow, blue;
    Ref<Label> yellow_text, blue_text, progress;
    Ref<Image> my_avatar, other_avatar;
    Vec2 rest;
    Tween sequence;
  };
  void PlaceSlots();
  bool PlayRankChange(const RaceData& race, float delay);

  Ref<Node> root_, content_;
  std::vector<Slot> slots_;
  Ref<UIPanelBase> panel_;
  bool shown_ = false;
};

}  // namespace purlwick
