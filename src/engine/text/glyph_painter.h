// Draws placed glyphs in layers: shadow, glow, outline, face. Each layer is finished before the
// next begins, so one letter's outline never covers its neighbour.
#pragma once

#include <optional>
#include <span>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_style.h"

namespace purlwick {

class DrawList;

struct PlacedGlyph {
  const FontFace* face;
  unsigned id;
  Vec2 position;
  float size;
  float thickening;            // in ems
  std::optional<Color> color;  // from a tag
  mutable const GlyphField* field = nullptr;
};

struct Underline {
  Rect rect;
  std::optional<Color> color;
};

void PaintGlyphs(DrawList& list, std::span<const PlacedGlyph> glyphs, std::span<const Underline> underlines,
                 const TextStyle& style, Color tint);

}  // namespace purlwick
