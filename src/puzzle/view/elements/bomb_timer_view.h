// A bomb cat's countdown, as a number on its body.
#pragma once

#include <functional>

#include "base/task.h"
#include "engine/text/world_text.h"
#include "puzzle/rules/bombs.h"

namespace purlwick {

// Listens to a timer, and forgets it when the timer's board is gone.
class BombWatch {
 public:
  void Watch(MvpAngryCatTimer* timer, std::function<void()> changed);
  MvpAngryCatTimer* Timer() const { return connection_.Connected() ? timer_ : nullptr; }
  // Rounded up; 0 without a timer.
  int DisplaySeconds() const;

 private:
  MvpAngryCatTimer* timer_ = nullptr;
  Connection connection_;
};

// The cat view owns it. Until it is attached to a body that has a "Top/BombNode" it shows nothing.
class MvpBombTimerView : public Tracked {
 public:
  static constexpr float JumpHideDelaySeconds = 0.64f;

  void Attach(const Node& body_root);
  void Bind(MvpAngryCatTimer* timer);
  void SetVisible(bool visible);
  // The text goes one above.
  void SetSortingOrder(int order);
  void SetHiddenAfterJump();

 private:
  void Refresh();

  Ref<Node> root_, effect_;
  Ref<WorldText> text_;
  BombWatch bomb_;
  Routine pending_hide_;
};

}  // namespace purlwick
