// The cover of one locked cell. One cover of each region also carries the button that plays the ad.
// The lock controller makes and destroys them. Parts that the template lacks are skipped.
#pragma once

#include <functional>
#include <optional>

#include "base/task.h"
#include "engine/scene/component.h"
#include "puzzle/hud/locks/lock_regions.h"

namespace purlwick {

class MvpPieceLockView : public Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float UnlockEffectRefreshDelay = 1.5f;
  static constexpr float UnlockVisualFadeDelay = 0.7f;
  static constexpr float UnlockVisualFadeDuration = 0.3f;

  // `button` is its place from this cell's centre, when this cover has it. `on_paid` runs after the ad.
  void Bind(Callback on_paid, std::optional<Vec2> button, const LockEdgeState& edges,
            bool play_come_animation);
  void RefreshDailyFirstAdBonusExtra();
  // `on_complete` is not called if the cover is destroyed first.
  void PlayUnlockEffect(Callback on_complete);

 private:
  void ShowPart(std::string_view name, bool shown);
  void HideButton();
  void OnLockButtonClick();
  void OnAdPaid();
  Task<> Dissolve(Callback on_complete);

  Ref<Node> button_;
  Callback on_paid_;
};

}  // namespace purlwick
