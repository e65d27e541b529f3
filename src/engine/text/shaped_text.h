// A text turned into glyphs, with each character's direction and the places where a line may end.
// Lengths are in ems of the base font size, so one shaping serves every size and width.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_style.h"

namespace purlwick {

struct ShapedText {
  struct Glyph {
    const FontFace* face;
    unsigned id;
    Vec2 offset;  // from the left end of its character, on the baseline
  };
  // Of characters that form one cluster, the first has all the glyphs and all the advance.
  struct Character {
    float advance = 0;
    std::uint32_t first_glyph = 0;
    std::uint32_t glyph_count = 0;
    std::int8_t level = 0;  // odd for right to left
    bool starts_cluster = false;
    bool can_start_line = false;
    // Allowed, but it parts a word of a script written without spaces: a line ends here only when
    // it has no better place.
    bool parts_a_word = false;
    // Allowed, but it parts a number from the word it counts or measures: a line ends here only when it
    // can end nowhere else.
    bool parts_a_number = false;
    // Follows a full-width comma, stop or the like: the best place for such a line to end.
    bool after_pause = false;
    bool is_space = false;
  };

  void Shape(std::string_view source, const TextStyle& style);

  RichText text;
  std::vector<Character> characters;
  std::vector<Glyph> glyphs;
};

}  // namespace purlwick
