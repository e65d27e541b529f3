// The start of an eaten cat's road: records the meal, sends it to the queue or batch that it must wait in,
// and when its turn comes gives it a node and sets it off.
#pragma once

#include <set>

#include "base/task.h"
#include "puzzle/rules/level_events.h"
#include "puzzle/view/binder/consume_visual.h"

namespace purlwick {

class BoardContext;
class CarriedTools;
class CatFlights;
class DispenserQueue;
class EntityViews;
class GlowEffects;
class MagnetBatches;
class MvpLevelViewBinder;
class PieceDisplays;
class PurlwickClawAnimationVisual;
class PurlwickMagentAnimationVisual;

class ConsumePresenter {
 public:
  // The collaborators it works with.
  struct Uses {
    MvpLevelViewBinder& binder;
    EntityViews& views;
    GlowEffects& glows;
    DispenserQueue& dispenser_queue;
    PieceDisplays& displays;
    CatFlights& flights;
    CarriedTools& carried_tools;
    MagnetBatches& magnet;
    PurlwickClawAnimationVisual& claw_timeline;
    PurlwickMagentAnimationVisual& magnet_timeline;
  };

  ConsumePresenter(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  void OnCatConsumed(const CatConsumedEvent& event);
  void Play(Meal meal);
  // For a recorded meal that will never play.
  void Drop(const ConsumeVisual& meal);

 private:
  void BurstPinata(const CatConsumedEvent& event);
  Meal Record(const CatConsumedEvent& event) const;
  int SoundFor(const CatModel& cat, const PieceModel& piece) const;
  void SnapMoveGroup(const ConsumeVisual& meal);
  Task<> Travel(Meal meal);
  void Close(const ConsumeVisual& meal);

  BoardContext& board_;
  Uses uses_;
  std::set<int> open_dispenser_cats_;
  std::vector<PieceModel*> move_group_;
};

}  // namespace purlwick
