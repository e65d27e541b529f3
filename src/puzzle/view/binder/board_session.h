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
  EntityViews views{*this, {.highlights = highlights}};
  BoardFloor floor{*this, {.cell_tops = cell_tops}};
  CellTops cell_tops{*this};
  RopeViews ropes{*this, {.floor = floor, .carried_tools = carried_tools}};
  BarricadeViews barricades{*this};
  GlowEffects glows{*this};
  Highlights highlights{*this, {.views = views}};
  LightHints light_hints{*this, {.views = views}};

  // The road of an eaten cat, in order.
  ConsumePresenter meals{*this,
                         {.binder = binder,
                          .views = views,
                          .glows = glows,
                          .dispenser_queue = dispenser_queue,
                          .displays = displays,
                          .flights = flights,
                          .carried_tools = carried_tools,
                          .magnet = magnet,
                          .claw_timeline = claw_timeline,
                          .magnet_timeline = magnet_timeline}};
  DispenserQueue dispenser_queue{
      *this,
      {.views = views, .light_hints = light_hints, .meals = meals, .displays = displays, .magnet = magnet}};
  PieceDisplays displays{*this, {.views = views, .removal = removal}};
  CatFlights flights{*this,
                     {.binder = binder,
                      .views = views,
                      .glows = glows,
                      .displays = displays,
                      .removal = removal,
                      .carried_tools = carried_tools,
                      .magnet = magnet}};
  PieceRemoval removal{*this,
                       {.views = views,
                        .glows = glows,
                        .flights = flights,
                        .carried_tools = carried_tools,
                        .crates = crates,
                        .magnet = magnet}};
  CarriedTools carried_tools{*this};
  LockPresenter locks{
      *this,
      {.views = views, .glows = glows, .dispenser_queue = dispenser_queue, .carried_tools = carried_tools}};
  ThawPresenter thaws{*this, {.views = views, .glows = glows, .dispenser_queue = dispenser_queue}};
  CratePresenter crates{*this,
                        {.views = views,
                         .glows = glows,
                         .highlights = highlights,
                         .dispenser_queue = dispenser_queue,
                         .removal = removal,
                         .carried_tools = carried_tools}};
  ColorCompletePresenter color_complete;

  // Boosters.
  MagnetBatches magnet{*this,
                       {.views = views,
                        .light_hints = light_hints,
                        .meals = meals,
                        .dispenser_queue = dispenser_queue,
                        .magnet_timeline = magnet_timeline}};
  ShrinkerPresenter shrinker{
      *this, {.views = views, .cell_tops = cell_tops, .highlights = highlights, .magnet = magnet}};
  PurlwickClawAnimationVisual claw_timeline{*this};
  PurlwickMagentAnimationVisual magnet_timeline{*this};

 private:
  void Subscribe();
};

}  // namespace purlwick
