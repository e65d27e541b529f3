// Reads the tags of a rich text. Whatever is not a tag we know stays in the text as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"

namespace purlwick {

struct Markup {
  std::optional<Color> color;
  float scale = 1;  // of the font size
  int link = -1;    // index into RichText::links
  bool bold = false;
  bool underline = false;
};

struct RichText {
  // `font_size` is what an absolute <size> is measured against.
  void Parse(std::string_view source, bool read_tags, float font_size);

  std::string plain;  // UTF-8
  // One entry for each character.
  std::u32string characters;
  std::vector<Markup> markup;
  std::vector<size_t> offsets;  // into `plain`, with one more for its end
  std::vector<std::string> links;
};

}  // namespace purlwick
