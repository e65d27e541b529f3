// The collect event's counter in a level: the chip icon, the chips eaten so far ("x3", or "3/5" against the
// timer), the seconds left, the flight of each eaten chip from the board to the icon, and the slide-out when
// the timer runs out. The HUD builds one on each of its collect bar nodes and drives it through the event
// widgets; it owns the nodes' looks and nothing else.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/animation/tween.h"
#include "puzzle/hud/event_widgets.h"

namespace purlwick {

class AssetScope;
class Image;
class Label;
class LazyTemplate;
struct MvpLevelConfig;

class CollectItemBar : public HudCollectBar, public Tracked {
 public:
  static constexpr float AppearDuration = 0.3f;
  static constexpr float FlyDuration = 0.8f;
  static constexpr float ArriveEffectDestroyDelay = 2.0f;
  static constexpr float ControlSideOffset = 300;
  static constexpr float MinControlSideOffset = 180;
  static constexpr float ControlDownOffset = 220;
  static constexpr float MinControlDownOffset = 150;
  static constexpr float CenterLineDeadZone = 24;
  static constexpr float FlyPathPadding = 24;
  static constexpr float PeakScale = 1.2f;
  static constexpr float ArriveScale = 0.6f;
  static constexpr float CollectBarPulseScale = 1.18f;
  static constexpr float CollectBarPulseDuration = 0.22f;
  static constexpr float TimeoutExitExtraPadding = 40;
  static constexpr float TimeoutExitDuration = 0.35f;
  static constexpr char FlyItemFolder[] = "UITemplate/Common";
  static constexpr char FlyItemTemplate[] = "CollectItem";

  CollectItemBar(Node& root, AssetScope* scope);
  ~CollectItemBar() override;

  void Init(const MvpLevelRuntime* runtime, bool show_timer, int remaining_seconds) override;
  void FlyToCollectIcon(std::optional<Vec2> start_world_position, Callback on_arrived) override;
  void SetRemainingSeconds(int remaining_seconds) override;
  void PlayMainlineTimeoutExit(Callback on_done) override;
  void HideForJourneyTimeout(Callback on_done) override;
  void StopFlyAnimations() override;
  void Show();
  void Hide() override;
  bool IsActive() const override;
  void OnDelete() override { StopFlyAnimations(); }

  void SetTimeVisible(bool visible);
  void RefreshCollectNum();

  // "x3" without a timer, "3/5" against one: the chips eaten of the chips placed.
  static std::string FormatCollectNumText(const MvpLevelConfig* config, int timed_assigned_count);
  // The chip first dips below its start and swings away from the centre line, then rises to the icon.
  static Vec2 ResolveControlPoint(Vec2 start, Vec2 end, Rect bounds);
  // The flying chip's size over its flight, as a share of its own: up to 1.2 halfway, down to 0.6.
  static float FlightScale(float t);

 private:
  struct Request {
    Vec2 start;
    Vec2 end;
    Rect bounds;
    Callback on_arrived;
  };
  struct Flight {
    Ref<Node> item;
    std::shared_ptr<bool> arrived;
    Callback on_arrived;
  };

  bool TryResolveFlyPositions(std::optional<Vec2> start_world, Request& request) const;
  void StartFlight(Request request);
  void FinishFlight(const Ref<Node>& item);
  void PlayCollectBarPulse();
  std::shared_ptr<AssetScope> Scope() const { return scope_.lock(); }
  void FitTimePlate();

  Ref<Node> root_;
  std::weak_ptr<AssetScope> scope_;
  Ref<Image> icon_;
  Ref<Label> num_;
  Ref<Label> time_;
  Ref<Node> time_plate_;
  Ref<Node> exit_part_;
  Ref<Node> fly_parent_;
  Vec2 icon_base_scale_{1, 1};
  Vec2 exit_base_position_{};
  // The time and its plate as the template lays them out for the reference width.
  Vec2 time_base_position_{}, time_base_size_{}, plate_base_position_{}, plate_base_size_{};
  std::shared_ptr<std::function<void()>> row_changed_;
  Ref<const MvpLevelRuntime> runtime_;
  int timed_assigned_count_ = -1;
  std::unique_ptr<LazyTemplate> fly_template_;
  bool loading_ = false;
  int fly_serial_ = 0;
  std::vector<Flight> active_;
  std::vector<Request> pending_;
  Tween exit_tween_;
  Tween pulse_tween_;
};

}  // namespace purlwick
