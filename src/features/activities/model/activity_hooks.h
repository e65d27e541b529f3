// What the activities ask of the screens: whether a panel is open, opening one, the gate of downloadable
// content, and the home buttons' redraw. Each answer is the real service unless someone plugs in another:
// boot plugs in the home buttons, tests plug in screens of their own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/ui/ui_data.h"

namespace purlwick {

struct ActivityHooks {
  // Left empty in the game, which the UI manager and the content gate answer; tests plug in their own.
  std::function<bool(std::string_view panel)> isPanelOpen;
  std::function<void(const std::string& panel, UIDataPtr data)> showPanel;
  std::function<bool(std::string_view feature)> canOpenFeature;
  std::function<void(const std::string& feature)> prepareFeature;
  // Redraw the home screen's daily gift and lucky spin buttons, when it is open.
  std::function<void()> refreshHomeDailyGift;
  std::function<void()> refreshHomeLuckySpin;

  static ActivityHooks& Current();

  static bool IsPanelOpen(std::string_view panel);
  static void ShowPanel(const std::string& panel, UIDataPtr data);
  static bool CanOpenFeature(std::string_view feature);
  static void PrepareFeature(const std::string& feature);
  static bool IsWinScreenOpen();
};

}  // namespace purlwick
