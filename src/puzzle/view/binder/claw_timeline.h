// The claw as a timeline: it comes down on a cat, lifts it and carries it over its piece. Touches are blocked
// until it lets go.
#pragma once

#include <functional>

#include "base/task.h"
#include "engine/scene/node.h"

namespace purlwick {

class BoardContext;

class PurlwickClawAnimationVisual {
 public:
  static constexpr float MoveStartDelaySeconds = 2;

  explicit PurlwickClawAnimationVisual(BoardContext& board) : board_(board) {}

  // Ends with the cat back under its parent, at the target; the claw leaves in its own time. Without the
  // template it ends with the cat where it was.
  Task<> Carry(Ref<Node> cat, std::function<Vec2()> target);
  bool IsCarrying() const { return carrying_ > 0; }

 private:
  BoardContext& board_;
  Ref<Node> latest_;
  int carrying_ = 0;
};

}  // namespace purlwick
