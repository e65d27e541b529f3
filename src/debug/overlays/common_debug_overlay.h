// A developer's read-out that stays on top of every screen: the race, the piggy bank or the level in play.
// The choice is a saved user setting, so it survives a restart; it shows only in a debug build, and only
// while something calls Tick once a frame (the game's registration does).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/math.h"

namespace purlwick {

struct PlayerData;

class CommonDebugOverlay {
 public:
  static constexpr int OverlayOff = 0;
  static constexpr int OverlayFlight = 1;
  static constexpr int OverlayPiggy = 2;
  static constexpr int OverlayLevel = 3;
  static constexpr char FeatureFlight[] = "flight";
  static constexpr char FeaturePiggy[] = "piggy";
  static constexpr char FeatureLevel[] = "level";

  using Builder = std::function<std::string()>;

  // Sets or replaces the text of an overlay; ignored for ids of 0 or less and for an empty builder.
  static void Register(int overlay_id, Builder builder);
  static int CurrentOverlayId();
  static int NameToId(const std::string& name);
  // A number with a builder, a name, or 0.
  static int ResolveOverlayId(const std::string& input);
  static int ApplyInput(const std::string& input);
  // Selects the overlay, or turns it off when it is the one selected.
  static int Toggle(int overlay_id);

  static void Tick();
  static void Hide();
  static bool IsShown();
  static std::string ShownText();

  static std::string BuildFlightText();
  // A racer's progress as it will stand once its pending steps are counted, up to the race's end and goal.
  static int GetFlightBotDisplayProgress(const PlayerData& bot, int64_t now, int64_t end_time,
                                         int goal_progress);
  static std::string GetFlightBotNextProgressText(const PlayerData& bot, int64_t now, int64_t end_time,
                                                  int goal_progress, int display_progress);
  static std::string BuildPiggyText();
  static std::string BuildLevelText();
  static int GetPiggyCooldownLimit();

 private:
  static bool HasBuilder(int overlay_id);
  static void EnsureCreated();
  static void ApplySafeArea();
};

}  // namespace purlwick
