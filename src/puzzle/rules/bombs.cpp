/*
 * Prepares bomb countdowns in the level description and runs them on one shared clock.
 * MvpBombController keeps raw pointers to the cats that carry a bomb, so those cats must outlive
 * it. Nothing counts down until SetStarted; after that, Refresh takes one common step from
 * GetCountdownSeconds, applies it to each uncovered, uneaten timer and freezes the clock on an
 * explosion until Continue.
 */
#include "puzzle/rules/bombs.h"

#include "puzzle/rules/occupants.h"

namespace purlwick {

void MvpBombRules::RefreshConfig(MvpLevelConfig& config, bool enabled) {
  RefreshCats(config.cats, enabled);
  for (MvpDispenserConfig& dispenser : config.dispensers) RefreshCats(dispenser.cats, enabled);
}

void MvpBombRules::RefreshCats(std::span<MvpCatConfig> cats, bool enabled) {
  for (MvpCatConfig& cat : cats) {
    if (!enabled) {
      // A negative remaining time means that none was saved; the timer then starts from
      // angrySeconds.
      cat.angrySeconds = 0;
      cat.angryRemainingSeconds = -1.0f;
    }
    if (cat.angrySeconds > 0) cat.fennowCupType = FennowCupType::None;
  }
}

MvpAngryCatTimer::MvpAngryCatTimer(const MvpCatConfig& cat)
    : initial_seconds_(cat.angrySeconds),
      remaining_seconds_(cat.angryRemainingSeconds >= 0.0f ? cat.angryRemainingSeconds
                                                           : static_cast<float>(cat.angrySeconds)) {}

bool MvpAngryCatTimer::Refresh(float elapsed_seconds) {
  if (consumed_) return false;
  started_ = true;
  remaining_seconds_ = std::max(remaining_seconds_ - elapsed_seconds, 0.0f);
  Changed.Emit();
  return remaining_seconds_ <= 0.0f;
}

void MvpAngryCatTimer::SetConsumed() {
  consumed_ = true;
  Changed.Emit();
}

void MvpAngryCatTimer::AddSeconds(int seconds) {
  if (consumed_) return;
  remaining_seconds_ += static_cast<float>(seconds);
  Changed.Emit();
}

MvpBombController::MvpBombController(std::span<CatModel* const> cats) {
  std::ranges::copy_if(cats, std::back_inserter(cats_), &CatModel::HasBomb);
}

void MvpBombController::SetStarted() {
  if (!HasBombs() || started_) return;
  started_ = true;
  Started.Emit();
}

// With 0.5 seconds elapsed and timers at 0.2 and 8, the step is 0.2, leaving 0 and 7.8: no bomb
// runs on past the moment another goes off.
float MvpBombController::GetCountdownSeconds(float elapsed_seconds) const {
  float step = elapsed_seconds;
  for (const CatModel* cat : cats_) {
    const MvpAngryCatTimer& timer = *cat->AngryTimer();
    if (!cat->IsCoveredByCrate() && !timer.IsConsumed()) step = std::min(step, timer.RemainingSeconds());
  }
  return step;
}

void MvpBombController::Refresh(float elapsed_seconds) {
  if (exploded_ || elapsed_seconds <= 0.0f || !started_) return;
  const float step = GetCountdownSeconds(elapsed_seconds);
  std::vector<CatModel*> ran_out;
  for (CatModel* cat : cats_) {
    MvpAngryCatTimer& timer = *cat->AngryTimer();
    if (cat->IsCoveredByCrate() || timer.IsConsumed()) continue;
    const float before = timer.RemainingSeconds();
    if (timer.Refresh(step)) ran_out.push_back(cat);
    // The insertion comes last, so a cat is recorded only when it really crosses the mark;
    // crossing again after Continue stays silent.
    if (before >= kSoonSeconds && timer.RemainingSeconds() <= kSoonSeconds && warned_.insert(cat).second) {
      Soon.Emit(*cat);
    }
  }
  if (ran_out.empty()) return;
  // Set before the signal, so that a listener may call Continue at once without its reset being
  // overwritten.
  exploded_ = true;
  Exploded.Emit(ran_out);
}

void MvpBombController::Continue(int added_seconds) {
  exploded_ = false;
  for (CatModel* cat : cats_) cat->AngryTimer()->AddSeconds(added_seconds);
}

}  // namespace purlwick
