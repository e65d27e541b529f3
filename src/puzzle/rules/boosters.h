// What the magnet, the claw and the shrinker do to the board. Buying and aiming them is the HUD's part.
#pragma once

#include "puzzle/rules/meal_resolver.h"

namespace purlwick {

class Boosters {
 public:
  static constexpr int kFirstLevelToShrinkStones = 150;

  Boosters(Board& board, MvpLevelEvents& events, DispenserFeeder& feeder, MealResolver& meals)
      : board_(board), events_(events), feeder_(feeder), meals_(meals) {}

  bool CanMagnet(const PieceModel& piece) const;
  bool Magnet(PieceModel& piece);

  PieceModel* ClawTarget(const CatModel& cat) const;
  bool CanClaw(const CatModel& cat) const;
  bool Claw(CatModel& cat);
  bool CanClaw(const DispenserModel& dispenser) const;
  bool Claw(DispenserModel& dispenser, bool defer_follow_up);

  bool CanShrink(const PieceModel& piece, int level) const;
  bool Shrink(PieceModel& piece, Cell kept, int level);

 private:
  void MeltIce(PieceModel& piece);
  void OpenLock(PieceModel& piece);
  bool FillLayer(PieceModel& piece);

  Board& board_;
  MvpLevelEvents& events_;
  DispenserFeeder& feeder_;
  MealResolver& meals_;
};

}  // namespace purlwick
