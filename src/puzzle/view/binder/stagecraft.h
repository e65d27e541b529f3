// Small moves that several of the board's presentations share.
#pragma once

#include <functional>
#include <string_view>

#include "base/task.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"

namespace purlwick {

// Missing services make these silent.
void PlayBoardSound(int sound_id);
// `reason` is logged.
void PlayImpactVibration(std::string_view reason);

// Of every renderer on and under the node.
void SetSortingOrders(Node& root, int order);
void DisableColliders(Node& root);
// Starts the clip on the item's animator. Answers its length, or `otherwise` when there is no such clip.
float PlayItemClip(Node& item, std::string_view clip, float otherwise);
// The factor that keeps an item's size on screen whatever the camera takes in.
float CameraZoomFactor();

struct Pulse {
  float scale;
  float up_seconds;
  float back_seconds;
  Ease up = Ease::OutBack;
  Ease back = Ease::InOutSine;
};
// Replaces the node's tweens.
Tween PlayPulse(Node& node, const Pulse& pulse);

// Calls step(t) once a frame, t going from 0 towards 1 and never reaching it, while the node lives.
Task<> EachFrame(Ref<Node> node, float seconds, std::function<void(float)> step);

// Throws the node along an arc, shrinking it to half size, and discards it at the target, which may move.
// `lift` is how far the curve's control point lies above the middle.
Task<> ThrowAlongArc(Ref<Node> node, std::function<Vec2()> target, float seconds, float lift);

// Blocks touches for as long as it lives.
class HeldTouchMask {
 public:
  HeldTouchMask();
  HeldTouchMask(const HeldTouchMask&) = delete;
  HeldTouchMask& operator=(const HeldTouchMask&) = delete;
  ~HeldTouchMask();
};

}  // namespace purlwick
