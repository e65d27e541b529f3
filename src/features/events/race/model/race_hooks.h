// What the race asks of the layers above it: panels, the state of home and the avatars. Each answer is
// the real service unless someone plugs in another: boot plugs in home and the avatars, tests plug in
// screens of their own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class UIPanelBase;

struct RaceHooks {
  using OnLoaded = std::function<void(UIPanelBase* view)>;

  // Left empty in the game, which the UI manager answers; tests plug in screens of their own.
  std::function<bool(std::string_view panel)> isPanelOpen;
  // `on_loaded` gets null when no view arrived; `can_open`, when given, may refuse the view once loaded.
  std::function<void(const std::string& panel, UIDataPtr data, Owner owner, OnLoaded on_loaded,
                     std::function<bool()> can_open)>
      showPanel;
  std::function<void(const std::string& panel)> closePanel;
  std::function<bool()> isHomeOpen;
  std::function<bool()> isHomeAnimating;
  std::function<int(int excluded)> randomAvatar;
  // The sprite of an avatar in the profile atlas: the large picture or the small one.
  std::function<std::string(int id, bool large)> avatarSprite;

  static RaceHooks& Current();

  static bool IsPanelOpen(std::string_view panel);
  static void ShowPanel(const std::string& panel, UIDataPtr data, Owner owner, OnLoaded on_loaded = nullptr,
                        std::function<bool()> can_open = nullptr);
  static void ClosePanel(const std::string& panel);
  static bool IsHomeOpen();
  // Open and not animating.
  static bool IsHomeIdle();
  static int RandomAvatar(int excluded);
  // The profile's avatar; 0 before the player's record is bound.
  static int PlayerAvatar();
  static std::string AvatarSprite(int id, bool large = false);
};

}  // namespace purlwick
