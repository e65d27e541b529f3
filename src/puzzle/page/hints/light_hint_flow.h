// The Light booster: asks the solver for a piece and a cat that it can eat next, plays the button's animation
// meanwhile, and marks the pair on the board until the cat is eaten. The booster is spent only once the pair
// is on screen. Main-line pairs are saved, and come back with a continued attempt.
#pragma once

#include "base/task.h"
#include "platform/analytics/level_events.h"

namespace purlwick {

class PurlwickToolController;
class SavedProgress;
class SolverAccess;
struct LevelState;
struct PurlwickSolveResult;

class LightHintFlow : public Tracked {
 public:
  static constexpr double LightHintMinimumMaskSeconds = 1;
  static constexpr float LightHintTrailFlightSeconds = 0.5f;
  static constexpr float LightHintCatTrailFlightSeconds = 0.53f;

  struct Use {
    Ref<PurlwickToolController> tools;
    analyze::BoosterUse::SourceEnum source;
    int guide_state = 0;
  };

  // The collaborators it works with.
  struct Uses {
    SavedProgress& saves;
    SolverAccess& solver;
  };

  LightHintFlow(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  bool IsSolving() const { return solving_; }
  void TryUse(Use use);
  // Nothing has been spent, and nothing is reported.
  void Cancel() { routine_.Stop(); }

  void RestoreSavedTargets();
  void RemovePiece(int piece_id) { RemoveTargets(piece_id, 0); }
  void RemoveCat(int cat_id) { RemoveTargets(0, cat_id); }

 private:
  Task<> Run(Use use);
  Task<> PlaySuccess(int piece_id, int cat_id);
  Task<> PlayFailure();
  bool TrySpendAndShow(const Use& use, int piece_id, int cat_id);
  void ReportSuccess(const Use& use, const PurlwickSolveResult& result, size_t excluded, int search_ms);
  void ReportFailure(const Use& use, const PurlwickSolveResult& result, int search_ms);
  void Finish();
  void RemoveTargets(int piece_id, int cat_id);
  void PersistTargets();

  LevelState& page_;
  Uses uses_;
  bool solving_ = false;
  Routine routine_;
};

}  // namespace purlwick
