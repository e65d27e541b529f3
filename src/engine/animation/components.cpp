#include "engine/animation/components.h"

#include "engine/animation/animator.h"
#include "engine/animation/timeline_player.h"

namespace purlwick {

void RegisterAnimationComponents() {
  RegisterComponents<Animator, TimelinePlayer, SkeletonRenderer, SkeletonGraphic, ParticleSystem,
                     ParticleGraphic>();
}

// The pose is a cache, filled when asked for.
Rect SkeletonRenderer::LocalBounds() const { return const_cast<SkeletonRenderer*>(this)->PoseBounds(); }

}  // namespace purlwick
