// Where the daily missions and achievements call into features and screens above them. Boot plugs the answers
// in; an empty hook stands for a service that is not there, and its step gives its neutral answer.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/math.h"

namespace purlwick {

struct MissionHooks {
  using Action = std::function<void()>;

  // The journey: its A/B switch and its unlock at the player's level, or nullopt while its record is not
  // loaded yet (the missions load first at start-up). Without an answer the missions judge for themselves.
  std::function<std::optional<bool>()> is_journey_unlocked;
  Action open_journey;
  // The Light booster is unlocked at the player's level.
  std::function<bool()> is_light_booster_unlocked;
  std::function<bool()> is_shop_unlocked;
  Action open_shop_from_mission;
  // Opens the lucky spin when it runs; false when it does not.
  std::function<bool()> open_lucky_spin;

  // The home screen is open; the hand guide on its missions button is up.
  std::function<bool()> is_home_open;
  std::function<bool()> is_entrance_guide_showing;
  // Whether the home screen's missions button is active in the scene.
  std::function<bool()> is_entrance_target_active;
  // Shows the hand guide on the home missions button. Exactly one of the two runs, later.
  std::function<void(Action on_target_clicked, Action on_target_unavailable)> show_entrance_guide;

  // The mission chests' reward pages, for chests already granted; false when they could not open.
  std::function<bool(const std::vector<int>& chest_ids, Vec2 start, Action on_complete)>
      present_mission_rewards;
  // The common reward presentation, for items already granted.
  std::function<void(const std::vector<int>& ids, const std::vector<int>& counts, Vec2 start)>
      present_rewards;

  static MissionHooks& Current();
};

}  // namespace purlwick
