// The fixed colours in which the board is drawn, and the sprites that come in one version per colour.
#pragma once

#include <memory>
#include <span>

#include "base/record.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class Sprite;

struct MvpViewColorPalette {
  static constexpr Color White = Color::White();
  static constexpr Color Red = Color::FromBytes(253, 0, 0);
  static constexpr Color Yellow = Color::FromBytes(255, 228, 49);
  static constexpr Color Purple = Color::FromBytes(155, 5, 233);
  static constexpr Color Orange = Color::FromBytes(255, 138, 0);
  static constexpr Color LightBlue = Color::FromBytes(49, 233, 255);
  static constexpr Color Pink = Color::FromBytes(255, 121, 178);
  static constexpr Color DarkGreen = Color::FromBytes(30, 185, 22);
  static constexpr Color Blue = Color::FromBytes(31, 122, 245);
  static constexpr Color Brown = Color::FromBytes(176, 118, 69);
  static constexpr Color Crate = Color::FromBytes(176, 120, 64);
  static constexpr Color Obstacle{0.2f, 0.22f, 0.26f};
  // Star and hammer sprites carry their own colours, highlighted or not.
  static constexpr Color StarAccent = White;
  static constexpr Color StarAccentHighlighted = White;
  static constexpr Color HandAccent = White;
  static constexpr Color HandAccentHighlighted = White;

  // White for a value that is no colour.
  static Color GetColor(ElementColor color);
  static constexpr Color GetCrateBaseColor() { return Crate; }
  static constexpr Color GetObstacleBaseColor() { return Obstacle; }
  static constexpr Color GetStarMarkerColor(bool highlight) {
    return highlight ? StarAccentHighlighted : StarAccent;
  }
  static constexpr Color GetHandMarkerColor(bool highlight) {
    return highlight ? HandAccentHighlighted : HandAccent;
  }
  // A key's sprite is drawn in its own colour.
  static constexpr Color GetKeyMarkerColor(ElementColor, bool) { return White; }
  static Color GetDispenserPreviewHighlightColor(ElementColor color);
};

struct CatDisplaySpriteEntry {
  ElementColor color{};
  std::shared_ptr<Sprite> sprite;
  PURLWICK_FIELDS(CatDisplaySpriteEntry, color, sprite)
};

// The first sprite of that colour, or else `otherwise`.
std::shared_ptr<Sprite> SpriteFor(std::span<const CatDisplaySpriteEntry> entries, ElementColor color,
                                  std::shared_ptr<Sprite> otherwise);

}  // namespace purlwick
