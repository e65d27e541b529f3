/*
 * Plays the bulb's clips on the button's animator, together with the hint sounds, and sends two
 * sparks along curves from the button's icon. The clip methods answer a length in seconds by which
 * a caller can time its next step. The spark template is loaded at the first request, which the
 * load's callback then repeats. A spark is a node of its own that a tween moves; on landing it
 * stops emitting and is destroyed after its trail has faded.
 */
#include "puzzle/hud/panel/light_hint_show.h"

#include "base/format.h"
#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_player.h"
#include "engine/animation/tween.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/template.h"
#include "framework/audio/audio_manager.h"
#include "puzzle/hud/panel/tool_button.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {
namespace {

constexpr char kIdleClip[] = "Tool_Light_come02_idle";
constexpr char kTrail[] = "Effect_DP_trail01";
constexpr float kTrailBowPerLength = 0.22f;
constexpr float kTrailMinArc = 70;
constexpr float kTrailMaxArc = 180;
constexpr float kTrailMinCleanupDelay = 0.35f;

// Destroying the node on landing would cut the trail off. The wait is the longest line time or
// particle lifetime, but at least 0.35: with a line of 0.5 and particles of 0.8 it is 0.8.
void LetTrailDie(Node& trail) {
  float seconds = kTrailMinCleanupDelay;
  for (TrailRenderer* line : trail.GetComponentsInChildren<TrailRenderer>()) {
    line->emitting = false;
    seconds = std::max(seconds, line->time);
  }
  for (ParticlePlayer* particles : ParticlePlayer::Under(trail)) {
    particles->Stop();
    seconds = std::max(seconds, particles->MaxLifetime());
  }
  After(trail, seconds, [node = Ref<Node>(trail)] { node->Destroy(); });
}

}  // namespace

LightHintShow::LightHintShow(PurlwickToolButton& button, Node& stage)
    : animator_(button.GetComponent<Animator>()),
      icon_(button.Icon()),
      stage_(stage),
      trail_(PurlwickAssetUtility::GetLoadFolder(kTrail), kTrail) {}

float LightHintShow::Play(const char* clip) {
  if (!animator_ || !animator_->IsActiveAndEnabled()) return 0;
  animator_->Play(clip);
  return animator_->ClipLength(clip);
}

float LightHintShow::PlayUp() {
  const float seconds = Play("Tool_Light_come02_up");
  // No sound for a hidden button, whose length is 0.
  if (seconds > 0) AudioManager::Instance().PlayHintSound(AudioConst::HINT_CHARGE);
  return seconds;
}

float LightHintShow::PlayIdle() { return Play(kIdleClip); }

float LightHintShow::PlayDown() {
  AudioManager::Instance().StopHintSound();
  return Play("Tool_Light_come02_down");
}

float LightHintShow::PlaySucceed() {
  AudioManager::Instance().StopHintSound();
  return Play("Tool_Light_come02_succeed");
}

void LightHintShow::Stop() {
  if (AudioManager* audio = AudioManager::InstanceOrNull()) audio->StopHintSound();
  if (animator_) animator_->Rebind();
}

float LightHintShow::IdleCycleRemaining() const {
  const Animator::State state = animator_ ? animator_->CurrentState() : Animator::State();
  // normalizedTime also counts the loops done, so just its fraction matters: 2.25 in a clip of 2
  // seconds leaves 2 * (1 - 0.25) = 1.5. While another clip plays the answer is 0.
  return state.name == kIdleClip ? state.length * (1 - Repeat(state.normalizedTime, 1)) : 0;
}

bool LightHintShow::PlayTargetTrails(Vec2 piece_world, Vec2 cat_world, float piece_seconds,
                                     float cat_seconds) {
  if (!trail_.Get()) {
    trail_.Load([=, this] {
      // Without this test a failed load would ask for itself again and again.
      if (trail_.Get()) PlayTargetTrails(piece_world, cat_world, piece_seconds, cat_seconds);
    });
    return false;
  }
  if (piece_seconds <= 0 || cat_seconds <= 0) return false;
  AudioManager::Instance().PlayHintSound(AudioConst::HINT_GUIDE);
  PlayTrail(piece_world, piece_seconds, -1, "Piece");
  PlayTrail(cat_world, cat_seconds, 1, "Cat");
  return true;
}

Vec2 LightHintShow::TrailControlPoint(Vec2 start, Vec2 end, float side) {
  const Vec2 flight = end - start;
  // A flight of no length has no direction, so up stands in for its left.
  const Vec2 left = flight.Normalized() == Vec2{} ? Vec2{0, 1} : flight.Normalized().Perpendicular();
  // The bow is 0.22 of the flight, within 70 and 180: a flight of 500 gives 110, one of 200 gives
  // 70 and not 44, one of 1000 gives 180 and not 220. The spark itself strays half as far from the
  // straight line, as a quadratic curve does from its control point.
  return (start + end) / 2 +
         left * side * std::clamp(kTrailBowPerLength * flight.Length(), kTrailMinArc, kTrailMaxArc);
}

void LightHintShow::PlayTrail(Vec2 end_world, float seconds, float side, const char* suffix) {
  // Both ends are turned into the stage's space, because the spark is the stage's child and moves
  // by local position.
  const Vec2 start = stage_->InverseTransformPoint(icon_->WorldRect().Center());
  const Vec2 end = stage_->InverseTransformPoint(end_world);
  const Vec2 control = TrailControlPoint(start, end, side);

  const Ref<Node> trail = Instantiate(*trail_.Get(), stage_.Get());
  trail->SetName(Format("{0}_{1}", kTrail, suffix));
  trail->SetLocalPosition(start);
  ParticlePlayer::RestartAll(*trail);
  Tween::Value(trail, 0.f, 1.f, seconds,
               [=](float t) { trail->SetLocalPosition(QuadraticBezier(start, control, end, t)); })
      .SetEase(Ease::InOutSine)
      .OnComplete([trail] { LetTrailDie(*trail); });
}

}  // namespace purlwick
