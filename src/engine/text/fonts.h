// The installed fonts, opened when first needed, and the choice of one for each character.
#pragma once

#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/text/text_style.h"

struct hb_font_t;

namespace purlwick {

struct Segment {
  Vec2 from, to;
};

// Lives as long as the program.
struct FontFace {
  hb_font_t* font = nullptr;
  float ems_per_unit = 0;
  // In ems. Brings a fallback up to the weight of the letters it stands among.
  float thickening = 0;

  bool Has(char32_t character) const;
  // A glyph's closed contours as straight pieces, in ems.
  std::vector<Segment> Outline(unsigned glyph) const;
};

// Begins looking for the installed fonts, which the first text needs, on a thread of its own.
void FindFontsAhead();

// The first font of the language's chain that has the character, or else the first that is
// installed. Throws when none is.
const FontFace& FaceFor(char32_t character, Font font, bool bold, std::string_view language);

}  // namespace purlwick
