/*
 * Drives a component's callbacks from its switches. Refresh compares the state it should have with
 * running_ and acts only on a difference, so repeated calls do nothing; Finish reuses it to switch
 * the component off before OnDestroy.
 */
#include "engine/scene/component.h"

#include "base/guard.h"
#include "base/scheduler.h"
#include "engine/scene/scene_state.h"

namespace purlwick {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (node_) Refresh();
}

void Component::DestroyComponent() {
  if (!std::exchange(doomed_, true)) SceneState::Get().doomedComponents.push_back(this);
}

void Component::Refresh() {
  if (!awake_ && !finished_ && node_->ActiveInHierarchy()) {
    // Set before the call, so that a Refresh from inside Awake does not wake it again.
    awake_ = true;
    Guarded([this] { Awake(); });
  }
  // Worked out after Awake, which may have changed the switches.
  const bool shouldRun = enabled_ && !finished_ && node_->ActiveInHierarchy();
  if (shouldRun == running_) return;

  SceneState& scene = SceneState::Get();
  ++scene.hierarchyVersion;
  running_ = shouldRun;
  if (running_) {
    if (kind_->updates) scene.updates.Add(*this);
    if (kind_->lateUpdates) scene.lateUpdates.Add(*this);
    if (!started_) scene.unstarted.push_back(this);
    Guarded([this] { OnEnable(); });
  } else {
    scene.updates.Remove(*this);
    scene.lateUpdates.Remove(*this);
    Guarded([this] { OnDisable(); });
  }
}

void Component::Finish() {
  if (std::exchange(finished_, true)) return;
  // With finished_ set this can only switch off, so OnDisable comes before OnDestroy.
  Refresh();
  if (awake_) Guarded([this] { OnDestroy(); });
  // Now, while the members that their clean-up may touch are still there.
  StopRoutines(this);
}

}  // namespace purlwick
