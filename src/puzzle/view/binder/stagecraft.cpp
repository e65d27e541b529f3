/*
 * Gives the board's presentations their shared sounds, vibration, clips, tweens and per-frame
 * motion. EachFrame is the clock under ThrowAlongArc: it checks that the node still lives before
 * each step and then waits a frame. The tweened and thrown moves first kill the node's running
 * tweens, since two writers of one scale or position would fight.
 */
#include "puzzle/view/binder/stagecraft.h"

#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "framework/audio/audio_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/ui/touch_mask.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr float kReferenceOrthographicSize = 10;
constexpr float kThrownEndScale = 0.5f;

}  // namespace

void PlayBoardSound(int sound_id) {
  if (AudioManager* audio = AudioManager::InstanceOrNull()) audio->PlaySound(sound_id);
}

void PlayImpactVibration(std::string_view reason) {
  DebugUtility::Log(Format("[MvpLevelViewBinder] {0}", reason));
  if (auto* vibrator = ModuleManager::FindModule<VibrateModule>())
    vibrator->PlayVibrate(EVibrationType::LEVEL2);
}

void SetSortingOrders(Node& root, int order) {
  for (Renderer* renderer : root.GetComponentsInChildren<Renderer>()) renderer->sortingOrder = order;
}

void DisableColliders(Node& root) {
  for (Collider* collider : root.GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
}

float PlayItemClip(Node& item, std::string_view clip, float otherwise) {
  auto* animator = item.GetComponentInChildren<Animator>();
  if (!animator) return otherwise;
  animator->SetEnabled(true);
  animator->Rebind();
  animator->Play(clip);
  return animator->ClipLength(clip, otherwise);
}

// An orthographic size of 15 gives 1.5. Without a main camera, or with a size that is not
// positive, the factor is 1.
float CameraZoomFactor() {
  const Camera* camera = Camera::Main();
  return camera && camera->orthographicSize > 0 ? camera->orthographicSize / kReferenceOrthographicSize : 1;
}

// Grows from whatever scale the node has now and ends at 1, so a pulse that interrupts another
// does not add to it.
Tween PlayPulse(Node& node, const Pulse& pulse) {
  Tween::KillAll(node);
  return Tween::Sequence(node)
      .Append(Tween::Scale(node, pulse.scale, pulse.up_seconds).SetEase(pulse.up))
      .Append(Tween::Scale(node, 1, pulse.back_seconds).SetEase(pulse.back));
}

Task<> EachFrame(Ref<Node> node, float seconds, std::function<void(float)> step) {
  // With 0.5 seconds and frames of 0.1, t is 0, 0.2, 0.4, 0.6 and 0.8. The slack keeps a sum that
  // rounding leaves just short of the end from giving one more step.
  for (float elapsed = 0; node && elapsed + kTimeSlack < seconds; elapsed += Time::DeltaTime()) {
    step(elapsed / seconds);
    co_await NextFrame();
  }
}

Task<> ThrowAlongArc(Ref<Node> node, std::function<Vec2()> target, float seconds, float lift) {
  const Vec2 start = node->Position();
  const Vec2 start_scale = node->LocalScale();
  Tween::KillAll(node);
  co_await EachFrame(node, seconds, [&](float t) {
    const Vec2 end = target();
    // Worked out anew each frame because the target may have moved. From (0, 0) to (4, 0) with a
    // lift of 2 the control point is (2, 2), but the curve passes through (2, 1): it rises by half
    // the lift.
    const Vec2 control = (start + end) / 2 + Vec2{0, lift};
    node->SetPosition(QuadraticBezier(start, control, end, EaseValue(Ease::InOutSine, t)));
    node->SetLocalScale(Lerp(start_scale, {kThrownEndScale, kThrownEndScale}, EaseValue(Ease::InSine, t)));
  });
  Discard(node.Get());
}

// Show and hide must stay paired, which is why the class cannot be copied: a copy would hide the
// mask a second time.
HeldTouchMask::HeldTouchMask() { GlobalTouchMask::ShowTouchMask(); }
HeldTouchMask::~HeldTouchMask() { GlobalTouchMask::HideTouchMask(); }

}  // namespace purlwick
