// When a meal earns praise, and which. An experiment chooses between two sets of rules: one for quick runs of
// cleared pieces and long silences, one for big or special pieces. Each board has its own.
#pragma once

#include <optional>

#include "puzzle/rules/board_types.h"

namespace purlwick {

class PieceModel;

enum class Praise { Good, Great, Amazing };

class PraiseRules {
 public:
  struct Meal {
    const PieceModel& piece;
    MvpConsumeVisualSource source;
    // Real time, and the idle part of it since the meal before.
    double now;
    float idle_seconds;
  };

  explicit PraiseRules(int largest_goal_area = 0) : largest_goal_area_(largest_goal_area) {}

  // A forced praise needs no merit, though a booster's meal still gets none.
  std::optional<Praise> Judge(const Meal& meal, bool forced = false);

  // The seconds until a meal would be praised for the wait alone.
  float IdleRemaining(double now, float idle_seconds) const;
  // The seconds left for the next clear; nothing without a combo.
  std::optional<float> ComboRemaining(double now) const;

 private:
  struct Combo {
    double last_clear = 0;
    int praises = 0;
  };

  std::optional<Praise> JudgeCombo(const Meal& meal);
  std::optional<Praise> JudgeIdle(const Meal& meal);
  std::optional<Praise> JudgeArea(const Meal& meal) const;
  std::optional<Praise> JudgeLargestPiece(const Meal& meal) const;
  float CooldownLeft(double now) const;

  int largest_goal_area_;
  std::optional<Combo> combo_;
  int idle_skips_ = 0;
  std::optional<double> last_praise_;
};

// The cell for the effect: beside the meal, towards the middle of the board, and off the piece that ate.
Cell ResolveFeedbackFxCell(const PieceModel& piece, Cell consumed, Cell board_size);

}  // namespace purlwick
