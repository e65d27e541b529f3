// From the last piece's leaving to what comes next: saves the result with everyone it concerns, waits for the
// board's animations, and then either brings the next board in or runs the settlements and opens the win
// screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "puzzle/page/flow/win_steps.h"

namespace purlwick {

class AttemptAnalytics;
class BoardStage;
class BombFlow;
class CollectTimerFlow;
class FirstLevelGuide;
class LevelEntry;
class LevelLoading;
class PurlwickMoveHintController;
class SavedProgress;
struct CurrentLevelData;
struct LevelState;

class WinFlow : public Tracked {
 public:
  static constexpr double CompleteLevelPendingVisualsMaxWaitSeconds = 5;

  // The collaborators it works with.
  struct Uses {
    LevelLoading& loading;
    BoardStage& stage;
    LevelEntry& entry;
    BombFlow& bombs;
    CollectTimerFlow& collect;
    FirstLevelGuide& guide;
    PurlwickMoveHintController& move_hint;
    AttemptAnalytics& analytics;
    SavedProgress& saves;
  };

  WinFlow(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  // Until the next attempt begins.
  bool IsWon() const { return won_; }
  // What the win screen is told; null until a main-line level has been won.
  const CurrentLevelData* Record() const { return record_.get(); }

  void HandleLevelCompleted();
  bool TryCompleteForDebug(std::string& error, std::optional<int> elapsed_seconds);
  // Nothing more is shown, and the double tap no longer speeds anything up. The result stays saved.
  void Cancel();
  void Reset();

 private:
  Task<> Conclude();
  Task<> WaitForBoardAnimations();
  // False when the page went away on the way.
  Task<bool> AwaitEach(std::vector<Settlement> WinRows::* list);
  Task<> AwaitEndInterstitial();
  void SwitchInlineToNextLevel();
  Task<> ShowComplete();
  Task<> ShowJourneyComplete();

  LevelState& page_;
  Uses uses_;
  bool won_ = false;
  // The journey's win panel has taken this win over.
  bool journey_win_opened_ = false;
  std::shared_ptr<CurrentLevelData> record_;
  Routine routine_;
};

}  // namespace purlwick
