/*
 * Copies the component's fields to the sprite renderer when enabled; fields changed later reach
 * the shader at the next `ApplySettings` call or enabling.
 */
#include "framework/utility/tiled_rotated_sprite.h"

#include "engine/render/sprite_renderer.h"

namespace purlwick {

void TiledRotatedSprite::ApplySettings() {
  static const ShaderProperty kGridIndex = "_GridIndex", kTiling = "_Tiling", kRotation = "_Rotation";
  SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
  if (!renderer) return;
  renderer->values.Set(kGridIndex, gridIndex);
  renderer->values.Set(kTiling, tiling);
  renderer->values.Set(kRotation, rotation);
}

}  // namespace purlwick
