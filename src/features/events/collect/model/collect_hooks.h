// What the collect event asks of the layers above it: panels, the content gate, the level's introductions,
// the level screen's chip bar and guide tip, and the debug overlay. Each answer is the real service, or
// nothing, unless someone plugs in another: boot plugs in the level screen, tests plug in screens of their
// own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class MvpLevelRuntime;

struct CollectHooks {
  // Left empty in the game, which the UI manager and the content gate answer; tests plug in their own.
  std::function<bool(std::string_view panel)> isPanelOpen;
  std::function<void(const std::string& panel, UIDataPtr data)> showPanel;
  std::function<void(const std::string& panel)> closePanel;
  std::function<bool(std::string_view feature)> canOpenFeature;
  std::function<void(const std::string& feature)> prepareFeature;
  // A new-booster or new-obstacle introduction is still to come in this level.
  std::function<bool()> hasBoosterIntroPending;
  std::function<bool(const MvpLevelRuntime& runtime)> hasObstacleIntroPending;
  // Flies a chip from the board to the level screen's chip bar; false without a level screen.
  std::function<bool(const MvpLevelRuntime& runtime, std::optional<Vec2> start,
                     std::function<void()> on_arrived)>
      flyChipToBar;
  // Shows the level screen's guide tip holding the task; false without a level screen.
  std::function<bool(const std::string& text, TaskItemPtr task)> showGuideTip;
  std::function<void(const MvpLevelRuntime& runtime)> refreshDebugChipInfo;
  // Plays the chip top bar over the win screen and calls `on_end` when it has finished (at once without one).
  std::function<void(int chips, std::function<void()> on_end)> playChipTopBar;

  static CollectHooks& Current();

  static bool IsPanelOpen(std::string_view panel);
  static void ShowPanel(const std::string& panel, UIDataPtr data);
  static void ClosePanel(const std::string& panel);
  static bool CanOpenFeature(std::string_view feature);
  static void PrepareFeature(const std::string& feature);
};

}  // namespace purlwick
