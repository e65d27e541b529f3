// Flies groups of coins or mission icons along curves to a counter. It only shows. A flight belongs to an
// owner, as a rule a screen, and ends without a callback when that is killed or gone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/flow/scene_singletons.h"
#include "base/math.h"
#include "base/task.h"

namespace purlwick {

class AssetScope;
class Template;

class FlyCoinController : public SceneSingleton<FlyCoinController> {
 public:
  using Action = std::function<void()>;

  static constexpr int MaxCoinCount = 10;
  static constexpr int MissionRewardMaxFlyCount = 20;
  static constexpr int UiCoinBaseSortingOrder = 5000;

  // Positions are in the world. `on_complete` runs at the last arrival, and `on_one_finish` at each of the
  // first five and every second one after them.
  void PlayFlyCoin(Vec2 start, Vec2 end, int count, Ref<Node> parent, std::shared_ptr<Template> coin,
                   Action on_complete = nullptr, Action on_one_create = nullptr,
                   Action on_one_finish = nullptr, Owner owner = Owner::Forever());
  // Without a parent the icons fly over all panels. `on_complete` runs at the first arrival.
  void PlayFlyMissionRewardProgress(Vec2 start, Vec2 end, int count, Ref<Node> parent, Action on_complete,
                                    Owner owner = Owner::Forever(),
                                    std::shared_ptr<AssetScope> scope = nullptr);
  void KillFlyCoin(Owner owner);

  static Vec2 EvaluateQuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t) {
    return QuadraticBezier(start, control, end, t);
  }
  // From -1 for the first of a group to 1 for the last.
  static float GetNormalizedIndex(int index, int total);
  // Bows the path upwards, and fans the group out sideways.
  static Vec2 ControlPoint(Vec2 start, Vec2 end, int index, int total);

 private:
  struct Flight;
  using FlightPtr = std::shared_ptr<Flight>;

  FlightPtr BeginFlight(Vec2 start, Vec2 end, int count, Node& parent, Owner owner);
  Task<> SpawnCoins(FlightPtr flight, std::shared_ptr<Template> coin, Action on_one_create);
  void LaunchCoin(const FlightPtr& flight, const Template& source, int index);
  void LaunchMissionIcon(const FlightPtr& flight, int index, std::shared_ptr<AssetScope> scope);
  void ShowArrivalEffect(Ref<Node> parent, Vec2 position);

  // A flight lives for as long as its routine or its tweens do.
  std::vector<std::weak_ptr<Flight>> flights_;
  std::shared_ptr<Template> arrival_effect_;
};

}  // namespace purlwick
