/*
 * Decides whether a meal is praised and finds the cell for the word. Judge first checks the
 * cooldown, then goes by the experiment: combos and long silences in group 1, otherwise area,
 * special clears and the level's largest piece. The combo, the skip count and the time of the last
 * praise carry over between meals, so meals must be judged in the order they happen.
 * ResolveFeedbackFxCell keeps no state.
 */
#include "puzzle/hud/praise/praise_rules.h"

#include "base/random.h"
#include "platform/ab/game_ab_data.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/rules/piece_model.h"

namespace purlwick {
namespace {

constexpr int kMinArea = 2;
constexpr int kAmazingMinArea = 4;
// The combo rules.
constexpr float kComboWindowSeconds = 3;
constexpr float kComboIdleSeconds = 20;
constexpr int kIdleSkipsAfterPraise = 2;
// The area rules.
constexpr float kAreaIdleSeconds = 10;
constexpr float kCooldownSeconds = 2;

bool UsesCombos() { return GameAbData::GoodFrequencyIqab() == 1; }

bool IsByBooster(const PraiseRules::Meal& meal) {
  return meal.source == MvpConsumeVisualSource::MagnetTool || meal.source == MvpConsumeVisualSource::ClawTool;
}

// A shrunk or removed piece counts as 0, so it falls below every size threshold here.
int PieceArea(const PieceModel& piece) { return piece.IsShrunk() || piece.IsRemoved() ? 0 : piece.Area(); }

int GroupArea(const PieceModel& piece) {
  if (!piece.IsCombinedMember()) return PieceArea(piece);
  int area = 0;
  for (const PieceModel* member : piece.CombinedMembers()) area += PieceArea(*member);
  return area;
}

// True when the outer layer has just gone: the inner one is there but not yet active, and the
// outer has no cats eaten on it.
bool DidClearFirstInnerLayer(const PieceModel& piece) {
  return piece.HasInnerLayer() && !piece.IsInnerLayerActive() && piece.OuterConsumedCats() == 0;
}

bool IsSpecialClear(const PieceModel& piece) {
  // A constraint, a group or cat gates make a piece special, but only once it is complete.
  // Clearing a first layer counts without them.
  const bool special =
      piece.Constraint() != MovementConstraint::None || piece.IsCombinedMember() || piece.HasCatGates();
  return DidClearFirstInnerLayer(piece) || (piece.IsComplete() && special);
}

Praise GoodOrGreat() { return Random::Global().Chance(0.5f) ? Praise::Good : Praise::Great; }

// An area of 4 or more is Amazing; below that, Good or Great by an even chance.
Praise PraiseForArea(int area) { return area >= kAmazingMinArea ? Praise::Amazing : GoodOrGreat(); }

bool Covers(const PieceModel& piece, Cell cell) {
  if (!piece.IsCombinedMember()) return piece.ContainsBoardCell(cell);
  return std::ranges::any_of(piece.CombinedMembers(),
                             [cell](const PieceModel* member) { return member->ContainsBoardCell(cell); });
}

int StepToward(int from, float to) {
  const float gap = to - static_cast<float>(from);
  // On a side of 7 the centre is 3, and a walk reaching it stops. On a side of 6 it is 2.5: from 2
  // the gap is exactly 0.5 and gives 1, from 3 it gives -1.
  return std::abs(gap) < 0.5f ? 0 : gap > 0 ? 1 : -1;
}

}  // namespace

std::optional<Praise> PraiseRules::Judge(const Meal& meal, bool forced) {
  // Holds for forced praise too, but combo rules have no cooldown.
  if (CooldownLeft(meal.now) > 0) return std::nullopt;
  // Only a combo can be carried on by a booster.
  std::optional<Praise> praise = UsesCombos() && !forced ? JudgeCombo(meal) : std::nullopt;
  if (!praise && !IsByBooster(meal)) {
    if (forced) {
      praise = PraiseForArea(PieceArea(meal.piece));
    } else if (UsesCombos()) {
      // Reached also when the combo gave nothing, so the clear that opens a combo can still be
      // praised for the wait before it.
      praise = JudgeIdle(meal);
    } else if (praise = JudgeArea(meal); !praise) {
      praise = JudgeLargestPiece(meal);
    }
  }
  if (praise) last_praise_ = meal.now;
  return praise;
}

std::optional<Praise> PraiseRules::JudgeCombo(const Meal& meal) {
  if (!meal.piece.IsComplete() && !DidClearFirstInnerLayer(meal.piece)) return std::nullopt;
  const bool big_enough = PieceArea(meal.piece) >= kMinArea;
  // Too late for the old combo, or none yet: a clear of area 2 or more opens a new one without
  // praise, and a smaller one leaves none.
  if (!combo_ || meal.now - combo_->last_clear > kComboWindowSeconds) {
    combo_ = big_enough ? std::optional(Combo{meal.now}) : std::nullopt;
    return std::nullopt;
  }
  // Until the first praise a small clear neither counts nor extends the window. After it, small
  // ones carry the combo on.
  if (combo_->praises == 0 && !big_enough) return std::nullopt;
  combo_->last_clear = meal.now;
  // With big clears at 0, 2, 4.5 and 7 seconds, the first opens the combo and the others get Good,
  // Great and Amazing. Later ones stay at Amazing.
  return static_cast<Praise>(std::min(combo_->praises++, static_cast<int>(Praise::Amazing)));
}

std::optional<Praise> PraiseRules::JudgeIdle(const Meal& meal) {
  const int area = PieceArea(meal.piece);
  if (area < kMinArea || meal.idle_seconds < kComboIdleSeconds) return std::nullopt;
  // After a praise for waiting, the next two meals that would qualify are passed over and the
  // third is praised. Meals that are too small or too early use up no skip.
  if (idle_skips_ > 0) {
    --idle_skips_;
    return std::nullopt;
  }
  idle_skips_ = kIdleSkipsAfterPraise;
  return PraiseForArea(area);
}

std::optional<Praise> PraiseRules::JudgeArea(const Meal& meal) const {
  const int area = GroupArea(meal.piece);
  // A group is measured as a whole here: two members of area 2 make 4, which is Amazing.
  if (area >= kMinArea && meal.idle_seconds >= kAreaIdleSeconds) return PraiseForArea(area);
  return IsSpecialClear(meal.piece) ? std::optional(GoodOrGreat()) : std::nullopt;
}

// Once a level. The flag goes out with the record's next save.
std::optional<Praise> PraiseRules::JudgeLargestPiece(const Meal& meal) const {
  LevelData* record = UserLevelDataModelManager::RecordOrNull();
  const bool largest =
      meal.piece.IsComplete() && largest_goal_area_ >= 1 && PieceArea(meal.piece) == largest_goal_area_;
  if (!GameAbData::IsGoodFrequency() || !largest || !record || record->PurlwickHasMaxAreaMotivatePlayed)
    return std::nullopt;
  // Set only when the praise is given, after every condition has held, so a meal that misses one
  // does not use up the level's chance.
  record->PurlwickHasMaxAreaMotivatePlayed = true;
  return GoodOrGreat();
}

float PraiseRules::CooldownLeft(double now) const {
  if (UsesCombos() || !last_praise_) return 0;
  return std::max(0.f, static_cast<float>(*last_praise_ + kCooldownSeconds - now));
}

float PraiseRules::IdleRemaining(double now, float idle_seconds) const {
  // The longer wait decides: with 9 of the 10 idle seconds gone but 1.5 seconds of cooldown left,
  // it is 1.5.
  return std::max((UsesCombos() ? kComboIdleSeconds : kAreaIdleSeconds) - idle_seconds, CooldownLeft(now));
}

std::optional<float> PraiseRules::ComboRemaining(double now) const {
  if (!UsesCombos() || !combo_) return std::nullopt;
  return std::max(0.f, static_cast<float>(combo_->last_clear + kComboWindowSeconds - now));
}

Cell ResolveFeedbackFxCell(const PieceModel& piece, Cell consumed, Cell board_size) {
  const auto inside = [&](Cell cell) {
    return cell.x >= 0 && cell.x < board_size.x && cell.y >= 0 && cell.y < board_size.y;
  };
  const Vec2 centre = ToVec2(board_size - Cell{1, 1}) / 2;
  // On an even side the walk swings between the two middle cells, so it needs a limit.
  Cell cell = consumed;
  // Moves one step on both axes at once and returns the first cell off the eater. From (0, 3) on a
  // 7 by 7 board it tries (1, 3), (2, 3) and (3, 3).
  for (int steps = board_size.x + board_size.y + 2; steps > 0; --steps) {
    const Cell step{StepToward(cell.x, centre.x), StepToward(cell.y, centre.y)};
    cell += step;
    if (step == Cell{} || !inside(cell)) break;
    if (!Covers(piece, cell)) return cell;
  }
  // With no free cell on the way to the middle, try the cells of the meal's own column towards y =
  // 0, then settle for the board's middle cell, covered or not.
  for (cell = consumed; --cell.y >= 0;) {
    if (inside(cell) && !Covers(piece, cell)) return cell;
  }
  return {board_size.x / 2, board_size.y / 2};
}

}  // namespace purlwick
