// Carries eaten cats into their pieces, in straight lines whose ends follow the piece as it is dragged on,
// and counts those that each piece still waits for. A flight whose node is destroyed goes on unseen, so
// whatever waits for it always hears.
#pragma once

#include <map>

#include "base/task.h"
#include "puzzle/view/binder/flight_sorting.h"
#include "puzzle/view/binder/landing.h"

namespace purlwick {

class BoardContext;
class CarriedTools;
class EntityViews;
class GlowEffects;
class MagnetBatches;
class MvpLevelViewBinder;
class PieceDisplays;
class PieceRemoval;

class CatFlights {
 public:
  static constexpr char kNodePrefix[] = "CatConsumeFx_";
  static constexpr float kFlySeconds = 0.2f;

  // The collaborators it works with.
  struct Uses {
    MvpLevelViewBinder& binder;
    EntityViews& views;
    GlowEffects& glows;
    PieceDisplays& displays;
    PieceRemoval& removal;
    CarriedTools& carried_tools;
    MagnetBatches& magnet;
  };

  CatFlights(BoardContext& board, Uses uses) : board_(board), uses_(uses), sorting_(uses.views) {}

  // Every meal is expected once and released once.
  void Expect(const ConsumeVisual& meal) { ++expected_[meal.piece.Id()]; }
  void Release(const ConsumeVisual& meal);

  // Gives the meal its node: the cat's own from the board, its dispenser's preview, or a new one.
  void Embody(ConsumeVisual& meal);
  // Ends after the cat's jump.
  Task<> Fly(Meal meal);
  // In place of Fly, for a cat that the magnet's timeline reels in.
  void HangOnLine(const ConsumeVisual& meal) const;
  void LandFromLine(const ConsumeVisual& meal);

  Vec2 ApproachWorld(const ConsumeVisual& meal) const;
  void OnPieceRemoved(int piece_id) const { sorting_.OnPieceRemoved(piece_id); }

  bool IsExpectedBy(int piece_id) const { return expected_.contains(piece_id); }
  int AwaitingPieces() const { return static_cast<int>(expected_.size()); }
  int InTheAir() const { return in_the_air_; }

 private:
  void TakeFromDispenser(ConsumeVisual& meal, MvpDispenserView& dispenser) const;
  void Create(ConsumeVisual& meal, Vec2 world) const;

  Landing LandingOf(const ConsumeVisual& meal) const;
  Task<> Settle(Meal meal, Cell sink);
  Task<> Swoop(Meal meal, Landing landing);
  Task<> Glide(Meal meal, Cell local, float seconds, bool falling);
  // Answers where.
  Vec2 TouchDown(const ConsumeVisual& meal, Cell sink) const;
  void Arrive(const ConsumeVisual& meal);
  void Vanish(const ConsumeVisual& meal, Vec2 world) const;

  BoardContext& board_;
  Uses uses_;
  FlightSorting sorting_;
  std::map<int, int> expected_;
  int in_the_air_ = 0;
};

}  // namespace purlwick
