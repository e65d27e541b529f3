// One attempt on screen: the context, and the collaborators that each own one concern. The binder makes a new
// session at every Bind, so nothing here is ever reset and no late callback needs a version to check.
#pragma once

#include "puzzle/view/binder/barricade_views.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/binder/board_floor.h"
#include "puzzle/view/binder/carried_tools.h"
#include "puzzle/view/binder/cat_flights.h"
#include "puzzle/view/binder/cell_tops.h"
#include "puzzle/view/binder/claw_timeline.h"
#include "puzzle/view/binder/consume_presenter.h"
#include "puzzle/view/binder/crate_presenter.h"
#include "puzzle/view/binder/dispenser_queue.h"
#include "puzzle/view/binder/entity_views.h"
#include "puzzle/view/binder/glow_effects.h"
#include "puzzle/view/binder/highlights.h"
#include "puzzle/view/binder/light_hints.h"
#include "puzzle/view/binder/lock_presenter.h"
#include "puzzle/view/binder/magnet_batches.h"
#include "puzzle/view/binder/magnet_timeline.h"
#include "puzzle/view/binder/piece_displays.h"
#include "puzzle/view/binder/piece_removal.h"
#include "puzzle/view/binder/rope_views.h"
#include "puzzle/view/binder/shrinker_presenter.h"
#include "puzzle/view/binder/thaw_presenter.h"
#include "puzzle/view/effects/color_complete_presenter.h"

namespace purlwick {

class MvpLevelViewBinder;

struct BoardSession : BoardContext {
  BoardSession(MvpLevelViewBinder& binder, std::shared_ptr<MvpLevelRuntime> engine, float cell_size,
               Vec2 origin, const BoardTemplateSet& templates);

  // Whether the nodes built for the other session fit this one.
  bool HasLayoutOf(const BoardSession& other) const;
  // Draws the board, taking over the nodes left by the attempt before or else starting from none, and begins
  // to listen to the engine.
  void Begin(bool reuse_nodes, bool suppress_color_complete);
  void End();
  // After the engine's floor has changed.
  void RefreshGround(bool play_lock_come);

  bool HasPendingVisuals() const;
  std::string PendingSummary() const;

  MvpLevelViewBinder& binder;
  int64_t ended_in_frame = 0;

  // What stands on the board.
  EntityViews views{*this};
  BoardFloor floor{*this};
  CellTops cell_tops{*this};
  RopeViews ropes{*this};
  BarricadeViews barricades{*this};
  GlowEffects glows{*this};
  Highlights highlights{*this};
  LightHints light_hints{*this};

  // The road of an eaten cat, in order.
  ConsumePresenter meals{*this};
  DispenserQueue dispenser_queue{*this};
  PieceDisplays displays{*this};
  CatFlights flights{*this};
  PieceRemoval removal{*this};
  CarriedTools carried_tools{*this};
  LockPresenter locks{*this};
  ThawPresenter thaws{*this};
  CratePresenter crates{*this};
  ColorCompletePresenter color_complete;

  // Boosters.
  MagnetBatches magnet{*this};
  ShrinkerPresenter shrinker{*this};
  PurlwickClawAnimationVisual claw_timeline{*this};
  PurlwickMagentAnimationVisual magnet_timeline{*this};

 private:
  void Subscribe();
};

}  // namespace purlwick
