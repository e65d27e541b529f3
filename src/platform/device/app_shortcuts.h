// The shortcuts on the app's launcher icon. Every call into the device's shortcut manager is guarded: a
// failure is logged and answers "none".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace purlwick {

struct ShortcutItem {
  std::string localizedTitle;
  std::string localizedSubtitle;
  std::string shortcutType;
  std::string iconName;
  PURLWICK_FIELDS(ShortcutItem, localizedTitle, localizedSubtitle, shortcutType, iconName)
};

struct ShortcutClickInfo {
  std::string ShortcutType;
  std::string Platform = "Android";
  // The shortcut launched the app.
  bool IsColdStart = false;
};

class AppShortcuts {
 public:
  using ClickHandler = std::function<void(const ShortcutClickInfo&)>;

  static bool IsSupported();
  static void Initialize(const std::vector<ShortcutItem>& items, ClickHandler on_clicked);
  static void UpdateShortcuts();
  // The shortcut that launched the app, once.
  static std::optional<ShortcutClickInfo> TryConsumeLaunchShortcut();

  // For the device: a shortcut was tapped while the game runs.
  static void OnShortcutItemTapped(const std::string& shortcut_type);
};

// The game's own two shortcuts, which lead to the home screen's retention and feedback popups.
class QuorvaneAppShortcutsBootstrap {
 public:
  static constexpr const char* RetentionShortcutType = "Retention";
  static constexpr const char* FeedbackShortcutType = "Feedback";

  // A second call in one run only refreshes the shortcuts.
  static void Initialize();
  static void HandleShortcutClicked(const ShortcutClickInfo& info);
  // As in a fresh process.
  static void Reset();
};

}  // namespace purlwick
