// Bomb cats: each has a countdown that starts with the first move and ends the attempt if it runs out
// before the cat is eaten. The rules engine owns the controller; the level page ticks it.
#pragma once

#include <set>
#include <span>
#include <vector>

#include "base/signal.h"
#include "puzzle/rules/level_config.h"

namespace purlwick {

class CatModel;

struct MvpBombRules {
  // `enabled` is the remote switch; without it the level's bombs are taken out.
  static void RefreshConfig(MvpLevelConfig& config, bool enabled);
  static void RefreshCats(std::span<MvpCatConfig> cats, bool enabled);
};

class MvpAngryCatTimer {
 public:
  explicit MvpAngryCatTimer(const MvpCatConfig& cat);

  int InitialSeconds() const { return initial_seconds_; }
  float RemainingSeconds() const { return remaining_seconds_; }
  bool IsConsumed() const { return consumed_; }
  bool IsStarted() const { return started_; }
  // A restored timer that had lost time is lit before it runs again.
  bool HasIgnited() const { return started_ || remaining_seconds_ < static_cast<float>(initial_seconds_); }

  // True when the time has run out.
  bool Refresh(float elapsed_seconds);
  void SetConsumed();
  void AddSeconds(int seconds);

  Signal<> Changed;

 private:
  int initial_seconds_;
  float remaining_seconds_;
  bool consumed_ = false;
  bool started_ = false;
};

class MvpBombController {
 public:
  static constexpr float kSoonSeconds = 10.0f;

  // Keeps those of `cats` that carry a bomb.
  explicit MvpBombController(std::span<CatModel* const> cats);

  bool HasBombs() const { return !cats_.empty(); }
  bool IsStarted() const { return started_; }
  // While true, nothing on the board changes.
  bool HasExploded() const { return exploded_; }

  void SetStarted();
  void Refresh(float elapsed_seconds);
  // The step that Refresh applies: no more than the shortest running countdown has left.
  float GetCountdownSeconds(float elapsed_seconds) const;
  // Clears an explosion and gives every uneaten bomb more time.
  void Continue(int added_seconds);

  Signal<const std::vector<CatModel*>&> Exploded;
  Signal<> Started;
  Signal<CatModel&> Soon;  // At most once for each cat.

 private:
  std::vector<CatModel*> cats_;
  std::set<const CatModel*> warned_;
  bool started_ = false;
  bool exploded_ = false;
};

}  // namespace purlwick
