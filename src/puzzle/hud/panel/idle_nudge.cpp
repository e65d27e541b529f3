/*
 * Waits for 40 idle seconds, picks a booster and plays its clip, then repeats that clip every 20
 * seconds. The chosen tool doubles as the state, with None meaning that nothing is playing. A busy
 * tick stops the dance but leaves the idle count alone; Reset is what starts the count again.
 */
#include "puzzle/hud/panel/idle_nudge.h"

#include "base/format.h"
#include "base/random.h"
#include "base/time.h"
#include "engine/animation/animator.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/hud/panel/hud_nodes.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

using enum PurlwickToolKind;

bool HasShrinkablePiece(const MvpLevelRuntime& runtime, int level) {
  return std::ranges::any_of(runtime.Pieces(), [&](const PieceModel* piece) {
    return runtime.CanApplyShrinkerToPiece(*piece, level);
  });
}

}  // namespace

IdleNudge::IdleNudge(Animator& animator) : animator_(animator) {}

PurlwickToolKind IdleNudge::ResolveToolsGuideTool(int level, const MvpLevelRuntime* runtime) {
  std::vector<PurlwickToolKind> owned, affordable, others;
  for (PurlwickToolKind kind : {Shrinker, Magnet, Claw}) {
    if (!PurlwickToolConfig::IsUnlocked(kind, level)) continue;
    // Without a runtime the board cannot be checked, so the shrinker stays a candidate.
    if (kind == Shrinker && runtime && !HasShrinkablePiece(*runtime, level)) continue;
    if (PurlwickToolConfig::GetCurrentCount(kind) >= 1) {
      owned.push_back(kind);
    } else if (PurlwickToolConfig::GetCoinCount() >= PurlwickToolConfig::GetDefinition(kind)->CoinPrice) {
      affordable.push_back(kind);
    } else {
      others.push_back(kind);
    }
  }
  for (const auto* kinds : {&owned, &affordable, &others}) {
    if (!kinds->empty()) return Random::Global().Pick(*kinds);
  }
  return None;
}

void IdleNudge::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Reset();
}

void IdleNudge::Reset() {
  Stop();
  if (!enabled_) return;
  idle_origin_ = Time::Realtime();
  exclude_baseline_ = PurlwickAdIdleTimerExclude::MarkExcludeBaseline();
}

void IdleNudge::Tick(bool busy, int level, const MvpLevelRuntime* runtime) {
  if (!enabled_ || busy) return Stop();
  // While a clip repeats, the time since its last start counts; before that, the idle time left
  // does. The dereference relies on the enabled check above.
  if (IsPlaying() ? Time::Now() - played_at_ < ToolsGuideRepeatSeconds : *RemainingSeconds() > 0) return;
  if (!IsPlaying()) tool_ = ResolveToolsGuideTool(level, runtime);
  // Still None when no booster qualifies, in which case the next tick tries again.
  if (!IsPlaying()) return;
  animator_->Play(Format("purlwick_daoju{0:D2}", static_cast<int>(tool_)));
  played_at_ = Time::Now();
}

std::optional<float> IdleNudge::RemainingSeconds() const {
  if (!enabled_) return std::nullopt;
  const float idle = PurlwickAdIdleTimerExclude::GetIdleElapsedSeconds(idle_origin_, exclude_baseline_);
  return std::max(0.f, ToolsGuideSeconds - idle);
}

void IdleNudge::Stop() {
  // The exchange limits the return to the rest pose to a dance that was under way, so calling this
  // on every busy tick does not restart the entry clip.
  if (std::exchange(tool_, None) != None) animator_->Play(kHudEntryClip, 1);
}

}  // namespace purlwick
