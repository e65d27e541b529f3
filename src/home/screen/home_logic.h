// What the rest of the game may ask of the home screen, and what home tells the A/B values and analytics.
// The home panel (home_ui_view.h) calls it; a feature calls it instead of the panel, which it may not see.
#pragma once

#include <functional>
#include <string_view>

#include "base/signal.h"
#include "framework/core/logic_manager.h"

namespace purlwick {

class HomeUILogic : public BaseLogic {
 public:
  // ---- For the features

  // Refreshes the entrance whose node has that name, if home is open; as when its feature's state changes.
  void RefreshEntrance(std::string_view node);
  // A popup that shows coins of its own holds home's coin animation while it does; each does nothing when
  // home is not open.
  void SuspendCoinFlyPresentation();
  void ResumeCoinFlyPresentation(float delay_seconds);
  void RefreshCoinDisplayFromLiveData();
  void DiscardPendingRewardPresentations();
  // A journey map over home starts a level: home turns invisible beneath it, then, once the map's outro has
  // played, leaves for the level without an outro of its own. Each is false when home is not open, and the
  // map then starts the level itself.
  bool HideVisuallyForJourneyEnter();
  bool EnterJourneyGameSkipHomeOutro(int journey_level_id);
  // Home is open, idle and has no popup queued: a level may start from it now.
  bool CanEnterMainLevelFromHome() const;

  // ---- For the home panel

  // A home panel has been made.
  void OnHomeOpened();
  // Runs `on_change` each time the A/B values are refreshed, for as long as the connection lives.
  Connection WatchAbValues(std::function<void()> on_change);
  void ReportLevelButton();
  // Also opens the settings.
  void OnSettingsButton();
};

}  // namespace purlwick
