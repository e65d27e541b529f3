// Glyphs as signed distance fields, made from their outlines when first drawn. One field serves
// every size, outline, shadow and glow.
#pragma once

#include <span>

#include "base/math.h"
#include "engine/render/texture.h"
#include "engine/text/fonts.h"

namespace purlwick {

// A sample of 0 lies kFieldOutside ems outside the glyph, and one of 1 kFieldInside ems inside it.
constexpr float kFieldOutside = 0.34f;
constexpr float kFieldInside = 0.1f;

struct GlyphField {
  const Texture* page = nullptr;  // none for a blank glyph
  Vec2 low, high;                 // the corners of the ink, in ems
  Vec2 uv_origin, uv_per_em;

  Vec2 UvAt(Vec2 point) const { return uv_origin + point * uv_per_em; }
};

// The field lives as long as the program. Its place is known at once; its pixels are on its page once
// FinishGlyphFields has returned.
const GlyphField& FieldOf(const FontFace& face, unsigned glyph);

// Glyphs of one face that overlap, as the letters of an Arabic word do. Their one field has no seam
// where they meet, which an outline drawn without its face would show.
struct JoinedGlyph {
  static constexpr float kSteps = 1024;  // to an em

  unsigned id;
  int x = 0, y = 0;  // from the first, in steps

  Vec2 Offset() const { return Vec2{static_cast<float>(x), static_cast<float>(y)} / kSteps; }
  auto operator<=>(const JoinedGlyph&) const = default;
};
const GlyphField& FieldOf(const FontFace& face, std::span<const JoinedGlyph> glyphs);

// Waits for the fields asked for so far and writes them to their pages: before the pages are drawn.
void FinishGlyphFields();

// Has the first page made on a thread of its own, ahead of the first text, as the engine starts.
void MakeGlyphPageAhead();
// The page that the first glyphs go to, taken from that thread (or made) now: the device readies the
// driver for drawing from a page like it after the first frame.
const Texture& FirstGlyphPage();

}  // namespace purlwick
