// The wooden sign that carries a level's start text. The HUD owns it; the win screens' start logic chooses
// the text (hud_hooks.h) and queues the showing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/ref.h"
#include "framework/timers/timer_group.h"

namespace purlwick {

class Node;

class StartTipsPanel {
 public:
  using Callback = std::function<void()>;

  static constexpr float LegacyDisplaySeconds = 2.167f;
  static constexpr float NewDisplaySeconds = 3;
  // How long the sign stays, by the style of its text.
  static float DisplaySeconds();

  // The HUD's "StartTipPanel" node, which is hidden until there is something to show.
  explicit StartTipsPanel(Ref<Node> root);

  // `on_close` runs once: when the display time is over, or when another display or Destroy cuts it short.
  void ShowTips(int level, bool is_restart, std::optional<int> streak_completed_count,
                const std::string& streak_language_key, Callback on_close, Callback on_streak_shown);
  // The HUD is closing.
  void Destroy();
  bool IsDestroy() const { return destroyed_; }

 private:
  void EndDisplay();

  Ref<Node> root_;
  TimerGroup timers_;
  Callback on_close_;
  bool destroyed_ = false;
};

}  // namespace purlwick
