// What the HUD does while the Light looks for a hint: its bulb rises and thinks, then sends a spark each to
// the piece and the cat that it found. The HUD panel owns it.
#pragma once

#include "engine/scene/node.h"
#include "puzzle/hud/panel/lazy_template.h"

namespace purlwick {

class Animator;
class PurlwickToolButton;

class LightHintShow {
 public:
  // Sparks fly in `stage`'s space.
  LightHintShow(PurlwickToolButton& button, Node& stage);

  // The control point of a spark's curve, which bows to the left of its flight for side 1 and to the right
  // for -1.
  static Vec2 TrailControlPoint(Vec2 start, Vec2 end, float side);

  // These answer the clip's length; 0 while the button is hidden.
  float PlayUp();
  float PlayIdle();
  float PlayDown();
  float PlaySucceed();
  void Stop();
  float IdleCycleRemaining() const;

  bool PlayTargetTrails(Vec2 piece_world, Vec2 cat_world, float piece_seconds, float cat_seconds);

 private:
  float Play(const char* clip);
  void PlayTrail(Vec2 end_world, float seconds, float side, const char* suffix);

  Ref<Animator> animator_;
  Ref<Node> icon_;
  Ref<Node> stage_;
  LazyTemplate trail_;
};

}  // namespace purlwick
