// Makes one booster's button dance for a player who has been idle for a while. The HUD panel owns it.
#pragma once

#include <optional>

#include "base/ref.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class Animator;
class MvpLevelRuntime;

class IdleNudge {
 public:
  static constexpr float ToolsGuideSeconds = 40;
  static constexpr float ToolsGuideRepeatSeconds = 20;

  // The clips are the panel's.
  explicit IdleNudge(Animator& animator);

  // One that would help on this board, preferring those in stock, then those that the coins can buy.
  static PurlwickToolKind ResolveToolsGuideTool(int level, const MvpLevelRuntime* runtime);

  void SetEnabled(bool enabled);
  void Reset();
  // Every frame. `busy` says that the player is dealing with a booster already.
  void Tick(bool busy, int level, const MvpLevelRuntime* runtime);

  bool IsPlaying() const { return tool_ != PurlwickToolKind::None; }
  // Nothing while it is disabled.
  std::optional<float> RemainingSeconds() const;

 private:
  void Stop();

  Ref<Animator> animator_;
  bool enabled_ = false;
  double idle_origin_ = 0;
  double exclude_baseline_ = 0;
  PurlwickToolKind tool_ = PurlwickToolKind::None;
  double played_at_ = 0;
};

}  // namespace purlwick
