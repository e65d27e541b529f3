// The widgets through which timed events show inside a level: the collect event's chip bar (and its timer
// variant), the cup chip, the pinata basket and the journey countdown. The HUD builds each on its node of the
// panel's template, owns it for the panel's life and forwards its operations to it; the features plug their
// widgets in here from their registration, so the HUD never names a feature. A widget whose feature is not
// plugged in, or whose node the template lacks, is simply absent, and the forwarding calls answer at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/math.h"
#include "base/task.h"

namespace purlwick {

class AssetScope;
class TaskItemBase;
class MvpLevelRuntime;
class Node;

class HudCollectBar {
 public:
  using Callback = std::function<void()>;
  virtual ~HudCollectBar() = default;
  // `show_timer` for a level of a timed period, with its seconds left.
  virtual void Init(const MvpLevelRuntime* runtime, bool show_timer, int remaining_seconds) = 0;
  virtual void FlyToCollectIcon(std::optional<Vec2> start_world_position, Callback on_arrived) = 0;
  virtual void SetRemainingSeconds(int remaining_seconds) = 0;
  virtual void PlayMainlineTimeoutExit(Callback on_done) = 0;
  virtual void HideForJourneyTimeout(Callback on_done) = 0;
  virtual void StopFlyAnimations() = 0;
  virtual void Hide() = 0;
  virtual bool IsActive() const = 0;
  virtual void OnDelete() {}
};

class HudCupChip {
 public:
  virtual ~HudCupChip() = default;
  virtual void Init(const MvpLevelRuntime* runtime) = 0;
  virtual void RefreshNum(const MvpLevelRuntime* runtime) = 0;
  virtual bool IsActive() const = 0;
  virtual void OnDelete() {}
};

class HudPinataBasket {
 public:
  virtual ~HudPinataBasket() = default;
  virtual void Init(const MvpLevelRuntime* runtime) = 0;
  virtual void ShowPinataBasket(const MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position) = 0;
  // Ends when the basket's fly-in has ended.
  virtual Task<> WaitFlyInCompleteAsync() = 0;
  virtual void OnDelete() {}
};

class HudJourneyTimer {
 public:
  using Callback = std::function<void()>;
  virtual ~HudJourneyTimer() = default;
  virtual void StartTimer() = 0;
  virtual void ResumeTimer() = 0;
  virtual void ResetTimer() = 0;
  virtual void Complete() = 0;
  virtual void Update() = 0;
  // `task` is finished when the animation ends, however it ends.
  virtual void ShowOpenAni(Vec2 screen_position, std::shared_ptr<TaskItemBase> task,
                           Callback on_complete) = 0;
  virtual void RunAfterOpenAnimation(Callback callback) = 0;
  virtual void OnDelete() {}
};

// The factories, each given its node and the panel's asset scope (null once the panel has none).
struct HudEventWidgets {
  template <class T>
  using Factory = std::function<std::unique_ptr<T>(Node& node, AssetScope* scope)>;

  Factory<HudCollectBar> collect_bar;
  Factory<HudCupChip> cup_chip;
  Factory<HudPinataBasket> pinata_basket;
  Factory<HudJourneyTimer> journey_timer;

  static HudEventWidgets& Current() {
    static HudEventWidgets widgets;
    return widgets;
  }
};

}  // namespace purlwick
