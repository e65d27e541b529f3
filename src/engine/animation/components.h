// Skeletons and particles as components, for the world and for the UI. What they do is in SkeletonPlayer
// and ParticlePlayer; GetComponent of either finds both forms.
#pragma once

#include "engine/animation/particle_player.h"
#include "engine/animation/skeleton_player.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace purlwick {

// These, Animator and TimelinePlayer.
void RegisterAnimationComponents();

class SkeletonRenderer : public Renderer, public SkeletonPlayer {
 public:
  void LateUpdate() override { AdvanceFrame(GetNode()); }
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

// The skeleton's origin is the node's pivot, and a pixel of its art is one UI unit.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  void LateUpdate() override { AdvanceFrame(GetNode()); }
  void Draw(DrawList& list, Color tint) override { DrawPose(list, tint); }
  Color& Tint() override { return color; }

  static void Fields(auto&& field) {
    Graphic::Fields(field);
    SkeletonPlayer::Fields(field);
  }

 protected:
  float UnitsPerPixel(const SkeletonData&) const override { return 1; }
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

class ParticleGraphic : public Graphic, public ParticlePlayer {
 public:
  ParticleGraphic() { raycastTarget = false; }

  void LateUpdate() override { AdvanceFrame(GetNode()); }
  void Draw(DrawList& list, Color tint) override { DrawParticles(list, GetNode(), false, tint); }

  static void Fields(auto&& field) {
    Graphic::Fields(field);
    ParticlePlayer::Fields(field);
  }

 protected:
  void OnEnable() override { SwitchOn(); }
  void OnDisable() override { SwitchOff(); }
};

}  // namespace purlwick
