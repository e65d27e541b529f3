// Settles the player's consent before the loading page may close: nothing to ask, a notice with one button,
// or Brazil's yes-or-no view. The views are nodes of the loading page, not panels.
#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace purlwick {

class PrivacyHandler {
 public:
  struct Brazil {
    bool is_brazil = false;
    bool accepted = false;
  };

  static void SetLoading(Ref<Node> page);
  // Also tells the SDK how the stored flags stand.
  static Brazil GetIsBrazil();
  // `callback` runs when consent is settled; never while the player keeps declining.
  static void ShowPrivacy(std::function<void()> callback);

  // The steps, for the views. A consent view that was shown before comes back as it was.
  static void ShowCustomPrivacy(bool is_brazil, std::function<void()> callback);
  static void HidePrivacy();
  static void ShowExitGame();
  static void OnClickPrivayYes();
  static void OnClickBrPrivayYes();
  static bool HasShowPrivacy();
  static bool HasShowBaxiPrivacy();
  // Whether a view of ours may yet ask: not once the player has answered, nor where the SDK asks instead.
  static bool MayAsk();
};

}  // namespace purlwick
