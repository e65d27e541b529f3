// A text shaped, broken into lines and placed in a box. Its owner calls Update whenever it likes:
// the work is redone only when the text, the box, the language or the setting has changed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"
#include "engine/text/text_style.h"

namespace purlwick {

class DrawList;

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  // The size a text wants at its full font size, wrapped to `width` if that is above 0.
  static Vec2 Measure(std::string_view text, const TextStyle& style, float width = 0);
  // The text without its tags.
  static std::string PlainText(std::string_view text);

  // `box` is in local units, y up. A side of 0 sets no limit: the text is aligned on that line.
  void Update(std::string_view text, const TextStyle& style, const Rect& box);
  // Draws with the list's transform. Only the style's colours and effects are read here.
  void Draw(DrawList& list, const TextStyle& style, Color tint = {1, 1, 1, 1}) const;

  // The rectangle of the lines, in the space of the box.
  Rect Bounds() const;
  int LineCount() const;
  // The font size after best fit.
  float FontSize() const;
  // How many of the glyphs placed are a font's sign for a character it lacks, which no font of the
  // language's chain had.
  int MissingGlyphs() const;
  // The id of the link under a point.
  std::optional<std::string> LinkAt(Vec2 point) const;

  // For editing. Offsets count UTF-8 bytes of the text without tags; the caret has no width.
  Rect CaretAt(size_t offset) const;
  size_t OffsetAt(Vec2 point) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace purlwick
