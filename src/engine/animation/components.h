// Skeletons and particles as components, for the world and for the UI. What they do is in SkeletonPlayer
// and ParticlePlayer; GetComponent of either finds both forms.
#pragma once

#include "engine/animation/particle_player.h"
#include "engine/animation/skeleton_player.h"
#include "engine/render/renderer.h"

namespace purlwick {

// These, Animator and TimelinePlayer.
void RegisterAnimationComponents();

class SkeletonRenderer : public Renderer, public SkeletonPlayer {
 public:
  void LateUpdate() override { AdvanceFrame(); }
  void Draw(DrawList& list) override { DrawPose(list, color); }
  Rect LocalBounds() const override;
  Color& Tint() override { return color; }

  Color color;

  static void Fields(auto&& field) {
    Renderer::Fields(field);
    SkeletonPlayer::Fields(field);
    field("color", &SkeletonRenderer::color);
  }

 protected:
  float UnitsPerPixel(const SkeletonData& data) const override { return 1 / data.pixelsPerUnit; }
};

class ParticleSystem : public Renderer, public ParticlePlayer {
 public:
  void LateUpdate() override { AdvanceFrame(GetNode()); }
  void Draw(DrawList& list) override { DrawParticles(list, GetNode(), true, color); }

  Color color;

  static void Fields(auto&& field) {
    Renderer::Fields(field);
    ParticlePlayer::Fields(field);
    field("color", &ParticleSystem::color);
  }

 protected:
  void OnEnable() override { SwitchOn(); }
  void OnDisable() override { SwitchOff(); }
};

}  // namespace purlwick
