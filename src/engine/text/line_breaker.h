// Divides a shaped text into lines. Lengths are in ems of the base font size.
#pragma once

#include <string>
#include <vector>

#include "engine/text/shaped_text.h"

namespace purlwick {

// One set of metrics for all fonts, so that a fallback never moves a line. They centre capitals.
constexpr float kAscent = 0.965f;
constexpr float kDescent = 0.235f;

// Characters that may not end a line (`leading`: opening brackets and the like) and that may not begin
// one (`following`: closing marks, small kana and the like), over and above Unicode's own rules. A change
// lays every text out again.
struct LineBreakingCharacters {
  std::u32string leading;
  std::u32string following;
};
void SetLineBreakingCharacters(LineBreakingCharacters characters);
const LineBreakingCharacters& GetLineBreakingCharacters();
// Grows with every change of the characters.
unsigned LineBreakingRevision();

struct TextLines {
  struct Line {
    size_t begin, end;  // characters, the spaces and line feed at its end included
    size_t ink_end;     // and without them
    float width;        // up to ink_end
    float scale;        // of its largest character
    float baseline;     // down from the top of the text
  };

  void Break(const ShapedText& shaped, float max_width, float line_spacing);

  std::vector<Line> lines;
  Vec2 size;
  bool split_a_word = false;
  // Lines that end inside a word of a script written without spaces.
  int parted_words = 0;
  // Lines that end after a full-width pause, where they could have held more.
  int ended_at_pauses = 0;

 private:
  // Returns whether a line ended at a pause rather than further on.
  bool Fill(const ShapedText& shaped, float max_width, float line_spacing, bool pauses);
};

}  // namespace purlwick
