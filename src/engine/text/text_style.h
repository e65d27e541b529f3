// How a text is set and how it looks. UI labels and world texts both hold one.
#pragma once

#include "base/math.h"
#include "base/record.h"

namespace purlwick {

// Each is a chain of installed fonts that depends on the current language.
enum class Font { Display, Body };
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// Widths and offsets are in ems, so that the look survives a change of size. The house lettering is
// an outline of 0.085 with a shadow of the same colour at (0, -0.07).
struct TextStyle {
  Font font = Font::Display;
  float fontSize = 48;  // the em, in local units
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool wrap = true;
  // Shrinks from fontSize, as far as minFontSize, until the text fits its box.
  bool bestFit = false;
  float minFontSize = 12;
  // Ends with an ellipsis where the text would leave its box.
  bool ellipsis = false;
  // Reads <b>, <color=#rrggbb>, <size=40>, <size=80%>, <u>, <link=id> and <br>.
  bool richText = true;
  float lineSpacing = 1;
  float letterSpacing = 0;

  Color color{1, 1, 1, 1};
  float dilate = 0;     // thickens the letters
  bool hollow = false;  // leaves only the outline
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  // The shadow has the shape of the outlined letters. It shows when it has an offset or a softness.
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset;
  float shadowSoftness = 0;
  Color glowColor{1, 1, 1, 1};
  float glowWidth = 0;

  // Dilation, outline and glow together reach no further than this from a letter's edge.
  static constexpr float kMaxReach = 0.3f;

  PURLWICK_FIELDS(TextStyle, font, fontSize, bold, align, verticalAlign, wrap, bestFit, minFontSize, ellipsis,
                  richText, lineSpacing, letterSpacing, color, dilate, hollow, outlineColor, outlineWidth,
                  shadowColor, shadowOffset, shadowSoftness, glowColor, glowWidth)
};

}  // namespace purlwick
