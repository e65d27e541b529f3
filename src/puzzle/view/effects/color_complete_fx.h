// One band of light round the board. Its mesh is made once for each outline; only its colour changes.
#pragma once

#include "engine/render/mesh_renderer.h"
#include "puzzle/view/effects/color_complete_layer.h"

namespace purlwick {

class ColorCompleteFx : public ColorCompleteLayer {
 public:
  // Where the band's inner edge lies in its profile, which runs from 0 to 1.
  static constexpr float GlowCenter = 0.18f;

  // The shape follows at the next Rebuild.
  void Configure(const GlowBandTuning& tuning, FadeEnvelope envelope, std::shared_ptr<Material> material);
  // In place of the element's colour, from now on.
  void SetGlowColor(Color color);
  void Rebuild(const ColorCompleteOutline& outline) override;
  float ResolveGlowAlpha(float normalized_distance) const;

 protected:
  void ApplyPresentation(float strength) override;

 private:
  // A cut across the band, in the world.
  struct Rib {
    Vec2 inner, center, outer;
  };

  MeshRenderer& Band() const { return GetNode().GetOrAddComponent<MeshRenderer>(); }
  std::vector<Rib> BuildRibs(std::span<const Vec2> contour, float cell_size, float inner, float outer) const;

  GlowBandTuning tuning_;
  std::optional<Color> glow_color_;
};

}  // namespace purlwick
