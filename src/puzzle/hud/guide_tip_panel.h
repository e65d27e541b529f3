// The speech bubble that introduces a feature of a level the first time it is met. While it shows it counts
// as an open popup, so the level's countdowns wait. The HUD panel owns it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/node.h"
#include "framework/tasks/task_item.h"
#include "framework/timers/timer_group.h"

namespace purlwick {

class Label;

enum class GameGuidePanelType { Collect, Journey, Pinata };

// Where a journey tip goes: this far from the centre of the target, or without one from its own anchor.
struct GuideTipPlace {
  Ref<Node> target;
  Vec2 offset;
};

class GuideTipPanel : public Tracked {
 public:
  static constexpr float AutoCloseSeconds = 8;

  explicit GuideTipPanel(Node& root);

  // The text is shown as it is. `task` is finished when the player or the timer closes the tip; `on_hidden`
  // runs however it goes.
  void Show(const std::string& text, GameGuidePanelType type, TaskItemPtr task = nullptr,
            std::function<void()> on_hidden = nullptr, std::optional<GuideTipPlace> place = {});
  void OnCloseBtnClick();
  void Hide();
  void OnDelete();
  bool IsShowing() const { return showing_.has_value(); }

 private:
  void PlaceAbove(std::optional<float> screen_y);
  void PlaceAt(const GuideTipPlace& place);

  Ref<Node> root_;
  Ref<Label> tip_;
  Ref<Node> tip_node_;
  TimerGroup timers_;
  std::optional<GameGuidePanelType> showing_;
  TaskItemPtr task_;
  std::function<void()> on_hidden_;
};

}  // namespace purlwick
