// A picture on an atlas page, and a named set of them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/math.h"
#include "engine/render/texture.h"

namespace purlwick {

// The widths, in pixels, of the edges that keep their size when a sprite is sliced.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool IsEmpty() const { return left + top + right + bottom <= 0; }
};

// Packed form, in JSON (all but "page" and "rect" optional):
//   {"page": "UI/Kit/page0.texture", "rect": [x, y, width, height], "pivot": [0.5, 0.5],
//    "border": [left, top, right, bottom], "ppu": 100}
// "page" is the address of a Texture; "rect" is in pixels from the page's top left; "pivot" has y up.
// A plain PNG file is accepted too, as a sprite that fills its own texture.
//
// Pages are minified through two mipmap levels. So that neighbours never bleed and stitched tiles
// show no seam, a sprite starts on a multiple of 4 pixels, and its edge pixels are repeated for 4
// pixels to the left and above, and up to the next multiple of 4 plus 4 to the right and below.
class Sprite : public Asset {
 public:
  static std::shared_ptr<Sprite> Decode(const AssetData& data);
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixels_per_unit = 100);

  // The size in world units.
  Vec2 WorldSize() const { return size / pixelsPerUnit; }
  // The texture coordinates of a point given in 0..1 across the sprite, y up.
  Vec2 UvAt(Vec2 point) const;
  // The smallest and largest texture coordinates.
  Rect UvRect() const;

  std::shared_ptr<Texture> texture;
  Vec2 origin;  // top left corner on the page, in pixels
  Vec2 size;    // in pixels
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  float pixelsPerUnit = 100;
};

// Packed form, in JSON: {"sprites": {"button_green": "UI/Kit/button_green.png", ...}}.
class SpriteAtlas : public Asset {
 public:
  static std::shared_ptr<SpriteAtlas> Decode(const AssetData& data);

  // Null when the atlas has no sprite of that name.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

}  // namespace purlwick
