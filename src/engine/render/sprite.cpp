/*
 * Builds sprites from a plain PNG or from a JSON description of a rectangle on a page, and atlases
 * that map names to sprites. Both kinds of sprite start in FromTexture as the whole texture; a
 * packed one is then narrowed to its rectangle.
 */
#include "engine/render/sprite.h"

namespace purlwick {
namespace {

struct PackedSprite {
  std::string page;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  std::array<float, 4> border{};
  float ppu = 100;
  PURLWICK_FIELDS(PackedSprite, page, rect, pivot, border, ppu)
};

Vec2 SizeOf(const Texture& texture) { return ToVec2({texture.Width(), texture.Height()}); }

}  // namespace

std::shared_ptr<Sprite> Sprite::Decode(const AssetData& data) {
  if (Texture::IsPng(data.bytes)) {
    // Named after the sprite, which is the picture.
    std::shared_ptr<Texture> texture = Texture::Decode(data);
    texture->address = data.address;
    return FromTexture(std::move(texture));
  }
  PackedSprite packed;
  data.Read(packed);
  // WorldSize divides by the pixels per unit, so zero must not get through.
  if (packed.rect.Empty() || packed.ppu <= 0) throw std::runtime_error("a sprite without a size");
  auto sprite = FromTexture(data.Load<Texture>(packed.page), packed.ppu);
  sprite->origin = packed.rect.Min();
  sprite->size = packed.rect.Size();
  sprite->pivot = packed.pivot;
  sprite->border = {packed.border[0], packed.border[1], packed.border[2], packed.border[3]};
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixels_per_unit) {
  auto sprite = std::make_shared<Sprite>();
  // Has to come before the move below, which leaves `texture` null.
  sprite->size = SizeOf(*texture);
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixels_per_unit;
  return sprite;
}

Vec2 Sprite::UvAt(Vec2 point) const {
  // Points have y up but pages count from the top, hence 1 - y. With origin (8, 4), size (32, 16)
  // and a page of 128 by 64, the point (0, 1) gives (8, 4) / (128, 64) = (0.0625, 0.0625).
  return (origin + Vec2{point.x, 1 - point.y} * size) / SizeOf(*texture);
}

Rect Sprite::UvRect() const { return Rect::FromMinMax(UvAt({0, 1}), UvAt({1, 0})); }

std::shared_ptr<SpriteAtlas> SpriteAtlas::Decode(const AssetData& data) {
  auto atlas = std::make_shared<SpriteAtlas>();
  const Json json = data.Document();
  for (const JsonMember& entry : json["sprites"].Members()) {
    // A repeated name keeps its first sprite, as emplace does not overwrite.
    atlas->sprites.emplace(entry.name, data.Load<Sprite>(entry.value.AsString()));
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  const auto found = sprites.find(name);
  return found == sprites.end() ? nullptr : found->second;
}

}  // namespace purlwick
