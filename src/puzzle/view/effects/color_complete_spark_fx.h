// Sparks that fly off the board's border, twinkling. They are one mesh, refilled each frame that they show.
#pragma once

#include "base/random.h"
#include "engine/render/mesh_renderer.h"
#include "puzzle/view/effects/color_complete_layer.h"

namespace purlwick {

class ColorCompleteSparkFx : public ColorCompleteLayer {
 public:
  // The sparks themselves follow at the next Rebuild.
  void Configure(const SparkTuning& tuning, std::shared_ptr<Material> material);
  void SetColors(Color core, Color glow);
  void Rebuild(const ColorCompleteOutline& outline) override;

 protected:
  void ApplyPresentation(float strength) override;

 private:
  // In the world.
  struct Spark {
    Vec2 start, flight, out;
    float size, alpha, phase, drift, stagger;
  };

  MeshRenderer& Field() const { return GetNode().GetOrAddComponent<MeshRenderer>(); }
  Spark MakeSpark(const ColorCompleteOutlineEdge& edge, float cell_size);

  SparkTuning tuning_;
  Color core_, glow_;
  std::vector<Spark> sparks_;
  // Its own chance, so that the effect never disturbs the game's.
  Random random_{Owner(this).Id()};
};

}  // namespace purlwick
