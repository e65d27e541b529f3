// For a player who has eaten nothing some seconds into a level: a ghost of one piece glides to where it would
// eat a cat, and back, until the player does something. It shows at most once in an attempt.
#pragma once

#include <optional>
#include <string>

#include "base/ref.h"
#include "puzzle/page/page_types.h"

namespace purlwick {

class AttemptAnalytics;
class AttemptReplay;
class Node;
struct DirectEatMove;
struct LevelState;

class PurlwickMoveHintController {
 public:
  static constexpr int DefaultUnlockLevel = 5;
  static constexpr int DefaultDelaySeconds = 8;
  static constexpr float GhostMoveSecondsPerCell = 0.28f;
  static constexpr float GhostMoveMinDuration = 0.9f;
  static constexpr float GhostMoveMaxDuration = 1.9f;
  static constexpr float GhostMoveEndHold = 0.12f;

  // The collaborators it works with.
  struct Uses {
    AttemptAnalytics& analytics;
    AttemptReplay& replay;
  };

  PurlwickMoveHintController(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  void Bind();
  void Clear() { Finish("已离开关卡"); }
  // Once the level's introductions are over. Moves that eat nothing do not restart it.
  void TryStartIdleTimer();
  void Tick();

  void NotifyCatConsumed() { FinishLevel("已吃球"); }
  void NotifyToolUsed() { FinishLevel("已使用道具"); }
  void NotifyDragReleased(DragPrediction landed, bool displaced);

  MoveHintCountdownDebug GetCountdownDebug() const;

 private:
  enum class State { Unarmed, Timing, Showing, Finished };

  // Empty when the hint may arm.
  std::string FindArmBlockReason() const;
  float IdleSeconds() const;
  void Show();
  void AnimateGhost(Vec2 start, const DirectEatMove& move);
  // Keeps the reason that it has, if it has finished already.
  void FinishLevel(std::string reason);
  void Finish(std::string reason);

  LevelState& page_;
  Uses uses_;
  State state_ = State::Unarmed;
  bool shown_before_ = false;
  std::string skip_reason_;
  double idle_origin_ = 0;
  double idle_baseline_ = 0;

  Ref<Node> ghost_;
  // A drag that was running when the ghost appeared.
  std::optional<DragPrediction> watched_drag_;
};

}  // namespace purlwick
