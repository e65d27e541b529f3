/*
 * Turns an ElementColor into what is drawn for it: a fixed colour, a lighter highlight made from
 * that colour, or a sprite looked up in a list that the caller passes in.
 */
#include "puzzle/view/elements/color_palette.h"

namespace purlwick {

Color MvpViewColorPalette::GetColor(ElementColor color) {
  static constexpr Color kColors[kElementColorCount] = {White,     Red,  Yellow,    Purple, Orange,
                                                        LightBlue, Pink, DarkGreen, Blue,   Brown};
  const int index = static_cast<int>(color);
  // The enum's value is the index, so the table must keep the enum's order.
  return index >= 0 && index < kElementColorCount ? kColors[index] : White;
}

Color MvpViewColorPalette::GetDispenserPreviewHighlightColor(ElementColor color) {
  // White cannot be made any lighter.
  if (color == ElementColor::White_01) return Color::FromBytes(120, 165, 255);
  return Lerp(GetColor(color), White, 0.1f);
}

std::shared_ptr<Sprite> SpriteFor(std::span<const CatDisplaySpriteEntry> entries, ElementColor color,
                                  std::shared_ptr<Sprite> otherwise) {
  for (const CatDisplaySpriteEntry& entry : entries) {
    // An entry without a sprite is passed over, so a later one of the same colour can still serve.
    if (entry.color == color && entry.sprite) return entry.sprite;
  }
  return otherwise;
}

}  // namespace purlwick
