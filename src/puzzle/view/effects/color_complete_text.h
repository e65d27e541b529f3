// The finished colour's name, in glowing letters above the board.
#pragma once

#include "engine/text/world_text.h"
#include "puzzle/view/effects/color_complete_layer.h"

namespace purlwick {

class ColorCompleteText : public ColorCompleteLayer {
 public:
  // What holds over the tuning and over every palette.
  struct Forced {
    std::optional<std::string> text;
    std::optional<Color> color;
    std::optional<bool> hollow;
    std::optional<Vec2> local_position;
  };

  void Configure(const CompleteTextTuning& tuning, Forced forced);
  void ApplyPalette(const ColorCompleteColorPalette& palette);
  void SetTextOutlineColor(Color color);
  void Rebuild(const ColorCompleteOutline& outline) override;
  // In the current language.
  std::string ResolveCompleteTextValue() const;

 protected:
  void ApplyPresentation(float strength) override;

 private:
  WorldText& Part(const char* name, int sorting_order) const;
  TextStyle BaseStyle() const;
  Vec2 ResolveTextLocalPosition() const;

  CompleteTextTuning tuning_;
  Forced forced_;
  std::string color_key_;
  Color outline_color_, glow_color_;
  // From the outline.
  Vec2 position_, size_;
};

}  // namespace purlwick
