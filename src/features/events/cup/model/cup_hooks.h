// What the cup asks of the layers above it: panels, whether home is open, the opponents' avatars and the
// level in play. Each answer is the real service unless someone plugs in another: boot plugs in home and
// the avatars, tests plug in screens of their own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class UIPanelBase;

struct CupHooks {
  // Left empty in the game, which the UI manager answers; tests plug in screens of their own.
  std::function<bool(std::string_view panel)> isPanelOpen;
  // `on_loaded` gets false when no view arrived.
  std::function<void(const std::string& panel, UIDataPtr data, Owner owner,
                     std::function<void(bool)> on_loaded)>
      showPanel;
  std::function<void(const std::string& panel)> closePanel;
  std::function<bool()> isHomeOpen;
  std::function<bool()> isHomeAnimating;
  // An avatar id other than `excluded` (any when it is the only one).
  std::function<int(int excluded)> randomAvatar;
  // The sprite of an avatar in the profile atlas: the large picture or the small one.
  std::function<std::string(int id, bool large)> avatarSprite;
  // The level in play has cup cats; false without a level.
  std::function<bool()> levelHasCupCats;

  static CupHooks& Current();

  static bool IsPanelOpen(std::string_view panel);
  static void ShowPanel(const std::string& panel, UIDataPtr data, Owner owner,
                        std::function<void(bool)> on_loaded = nullptr);
  static void ClosePanel(const std::string& panel);
  static bool IsHomeOpen();
  static bool IsHomeAnimating();
  static int RandomAvatar(int excluded);
  // The profile's avatar; 0 before the player's record is bound.
  static int PlayerAvatar();
  static std::string AvatarSprite(int id, bool large = false);
  static bool LevelHasCupCats();
};

}  // namespace purlwick
