// Flies groups of coins or mission icons along curves to a counter, and reports their arrivals. It only
// shows. A flight may belong to an owner, as a rule the screen that started it, which stops all of its
// flights at once with KillFlyCoin when it closes; a flight without an owner cannot be stopped.
#pragma once

#include <functional>
#include <map>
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

  static constexpr int UiCoinBaseSortingOrder = 5000;
  static constexpr float CoinArriveEffectDestroySeconds = 2;
  static constexpr float CreateIntervalBaseSeconds = 0.05f;
  static constexpr float CreateIntervalStepSeconds = 0.01f;
  static constexpr float FlightDelayBaseSeconds = 0.04f;
  static constexpr float FlightDelayStepSeconds = 0.025f;
  static constexpr float StartSpreadMin = 8, StartSpreadMax = 28;
  static constexpr float ArcHeightMin = 90, ArcHeightMax = 220;
  static constexpr float LateralSpreadMin = 10, LateralSpreadMax = 36;
  static constexpr float FlightDurationSeconds = 0.72f;
  static constexpr float MissionRewardIconSize = 120;
  static constexpr float MissionRewardStartSpreadMin = 40, MissionRewardStartSpreadMax = 120;
  static constexpr float MissionRewardSpawnScaleDuration = 0.12f;
  static constexpr float MissionRewardFlightDuration = 0.55f;
  static constexpr float MissionRewardAppearStagger = 0.02f;
  static constexpr int MissionRewardMaxFlyCount = 20;

  // Positions are in the world. `on_complete` runs at the last arrival, `on_one_finish` at each of the
  // first five arrivals and every second one after them. One coin flight at a time: they share a count.
  void PlayFlyCoin(Vec2 start, Vec2 end, int count, Ref<Node> parent, std::shared_ptr<Template> coin,
                   Action on_complete = nullptr, Action on_one_create = nullptr,
                   Action on_one_finish = nullptr, Owner owner = {});
  // Without a parent the icons fly over all panels. `on_complete` runs once, at the first arrival.
  void PlayFlyMissionRewardProgress(Vec2 start, Vec2 end, int count, Ref<Node> parent, Action on_complete,
                                    Owner owner = {}, std::shared_ptr<AssetScope> scope = nullptr);
  // Stops the owner's flights where they are, with no further callback.
  void KillFlyCoin(Owner owner);

  static Vec2 EvaluateQuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t);
  // From -1 for the first of a group to 1 for the last; 0 for a group of one.
  static float GetNormalizedIndex(int index, int total);
  // Bows the path upwards, and fans the group out sideways.
  static Vec2 ControlPoint(Vec2 start, Vec2 end, int index, int total);
  // Where coin `index` sets off from the start, in the parent's space.
  static Vec2 StartOffset(Vec2 start, Vec2 end, int index, int total, float random01);

  // Arrivals counted in the current coin flight.
  int flyNum = 0;
  int allFlyNum = 10;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct OwnerFlightState {
    std::vector<Routine> SpawnRoutines;
    std::vector<Ref<Node>> ActiveCoins;
  };
  struct CoinFlight;
  struct MissionFlight;

  Task<> SpawnCoins(std::shared_ptr<CoinFlight> flight);
  void LaunchCoin(const std::shared_ptr<CoinFlight>& flight, int index);
  void CountArrival(const std::shared_ptr<CoinFlight>& flight);
  Task<> SpawnMissionIcons(std::shared_ptr<MissionFlight> flight);
  void LaunchMissionIcon(const std::shared_ptr<MissionFlight>& flight, int index);
  void ShowArrivalEffect(Ref<Node> parent, Vec2 local_position);
  void Track(Owner owner, Ref<Node> object);
  void Untrack(Owner owner, const Ref<Node>& object);
  OwnerFlightState* StateOf(Owner owner);

  std::shared_ptr<Template> arrival_effect_;
  std::map<uint64_t, OwnerFlightState> _ownerFlightStates;
};

}  // namespace purlwick
