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
// changed with this win.
class LevelCompleteFennowFightTips {
 public:
  LevelCompleteFennowFightTips(Node& screen, UIPanelBase* panel);
  bool IsValid() const;
  // The seconds the caller waits.
  float Show(const RaceData& race);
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
};

}  // namespace purlwick
