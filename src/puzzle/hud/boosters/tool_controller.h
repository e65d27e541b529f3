// Which booster is armed and how the player came by it, and what a press on a booster's button does: arm it,
// buy it, or earn it with an ad. It sits beside the level page and ends with it.
#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "platform/analytics/level_events.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class GameUIPanelBase;
struct PurlwickToolDefinition;
struct ResChangeMsg;

class PurlwickToolController : public Component {
 public:
  using Source = analyze::BoosterUse::SourceEnum;

  // Null outside a level.
  static PurlwickToolController* InstanceOrNull() { return instance_.Get(); }

  void RegisterHud(GameUIPanelBase& hud);
  void RefreshHud();
  // After every load, restarts included.
  void OnLevelLoaded();
  // The level by which unlocks are judged. It stays put when a win saves the next one.
  int CurrentLevelOneBased() const;

  // Never the Light, whose press goes straight to the hint search.
  PurlwickToolKind ActiveTool() const { return active_tool_; }
  const Source& ActiveToolUseSource() const { return use_source_; }
  // 1 when the idle nudge was playing at the press.
  int ActiveToolGuideState() const { return guide_state_; }
  void SetActiveTool(PurlwickToolKind next, Source use_source = Source::SourceStock);
  void ClearActiveTool() { SetActiveTool(PurlwickToolKind::None); }
  Signal<PurlwickToolKind> ActiveToolChanged;

  void HandleToolButtonClick(PurlwickToolKind kind, int guide_state);
  // Disarms, and reports that the player thought better of it. Refused once the use is on its way.
  void CancelActiveToolUse();
  // The armed booster's use is on its way, as a shrinker's shot is in flight: it is made, and the booster
  // stays armed, past any cancel, until the use disarms it. Arming another booster ends this too.
  void CommitActiveToolUse() { use_committed_ = active_tool_ != PurlwickToolKind::None; }
  bool IsActiveToolUseCommitted() const { return use_committed_; }

  bool TryConsumeToolOnce(PurlwickToolKind kind);
  bool TryConsumeActiveToolOnce() { return TryConsumeToolOnce(active_tool_); }
  void RefundToolOnce(PurlwickToolKind kind);
  void RefundLightHintOnce() { RefundToolOnce(PurlwickToolKind::Light); }
  static bool IsRewardAdAvailableForTool(PurlwickToolKind kind);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Use(PurlwickToolKind kind, Source source);
  bool TryBuyToolWithCoins(const PurlwickToolDefinition& tool);
  bool TryHandleRewardAdForTool(PurlwickToolKind kind);
  void HandleRewardAdFailed();
  void OnResourceChanged(const ResChangeMsg& change);
  void OnPropChanged(int prop_id);

  static inline Ref<PurlwickToolController> instance_;

  Ref<GameUIPanelBase> hud_;
  PurlwickToolKind active_tool_ = PurlwickToolKind::None;
  Source use_source_ = Source::SourceStock;
  int guide_state_ = 0;
  int pending_guide_state_ = 0;
  bool use_committed_ = false;
  // The item being spent here, whose change needs no refresh of its own.
  int spending_prop_id_ = -1;
  int unlock_level_ = 0;
};

}  // namespace purlwick
