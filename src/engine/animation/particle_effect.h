// The emitters of a `.particles` file. Immutable, and shared by every ParticlePlayer that shows it. Each
// member is explained in docs/engine/animation.md.
#pragma once

#include "engine/animation/authored.h"
#include "engine/animation/curve.h"
#include "engine/scene/asset.h"

namespace purlwick {

struct Emitter {
  struct Range {
    float least = 0;
    float most = 0;
  };
  struct Burst {
    float time = 0;
    int count = 0;
  };

  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<Color> colors{Color{}};
  std::vector<Burst> bursts;
  float duration = 1;
  float delay = 0;
  float rate = 0;
  float drag = 0;
  float pixelsPerUnit = 100;
  Range life{1, 1};
  Range angle{0, 360};
  Range radius;
  Range speed;
  Range size;  // 0: the sprite's own
  Range rotation;
  Range spin;
  Range flutter;
  Vec2 position;
  Vec2 box;
  Vec2 acceleration;
  Vec2 sway;
  bool loop = false;
  bool prewarm = false;
  bool even = false;
  bool align = false;
  bool additive = false;
  bool world = false;
  // From 0 at birth to 1 at death, one curve for each channel; empty when not given.
  std::vector<Curve> sizeOverLife;
  std::vector<Curve> colorOverLife;
  std::vector<Curve> alphaOverLife;
};

class ParticleEffect : public Asset {
 public:
  static std::shared_ptr<ParticleEffect> Decode(const AssetData& data);

  std::vector<Emitter> emitters;
};

}  // namespace purlwick
