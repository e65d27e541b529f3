#include "engine/text/line_breaker.h"

#include <algorithm>

namespace purlwick {
namespace {

LineBreakingCharacters& Characters() {
  static LineBreakingCharacters characters;
  return characters;
}
unsigned revision = 0;

// A box made as wide as a measured text must hold it, whatever the rounding.
constexpr float kSlack = 1e-3f;

// Where the line that starts at `begin` ends. It ends after a full-width pause if that leaves it at
// least half full, inside a word only if nothing else does, and between a number and its word only if
// not even that does.
size_t LineEnd(const ShapedText& shaped, size_t begin, float max_width, bool pauses, TextLines& lines) {
  size_t last_chance = begin, last_parting = begin, last_pause = begin, last_number = begin;
  float width = 0, width_at_chance = 0, width_at_pause = 0;
  for (size_t i = begin; i < shaped.characters.size(); ++i) {
    const ShapedText::Character& character = shaped.characters[i];
    if (character.can_start_line && character.parts_a_number) {
      last_number = i;
    } else if (character.can_start_line && !character.parts_a_word) {
      last_chance = i;
      width_at_chance = width;
    } else if (character.can_start_line) {
      last_parting = i;
    }
    if (character.after_pause && character.can_start_line && !character.parts_a_number) {
      last_pause = i;
      width_at_pause = width;
    }
    if (shaped.text.characters[i] == U'\n') return i + 1;
    width += character.advance;
    if (width <= max_width + kSlack || character.is_space || !character.starts_cluster || i == begin)
      continue;
    if (pauses && last_pause > begin && width_at_pause >= max_width / 2) {
      ++lines.ended_at_pauses;
      return last_pause;
    }
    if (last_chance > begin && (last_parting < last_chance || width_at_chance >= max_width / 2)) {
      return last_chance;
    }
    if (last_parting > begin) {
      ++lines.parted_words;
      return last_parting;
    }
    if (last_number > begin) {
      ++lines.parted_words;
      return last_number;
    }
    lines.split_a_word = true;
    return i;
  }
  return shaped.characters.size();
}

}  // namespace

void SetLineBreakingCharacters(LineBreakingCharacters characters) {
  Characters() = std::move(characters);
  ++revision;
}

const LineBreakingCharacters& GetLineBreakingCharacters() { return Characters(); }

unsigned LineBreakingRevision() { return revision; }

void TextLines::Break(const ShapedText& shaped, float max_width, float line_spacing) {
  // Ending lines at pauses must not cost a line.
  if (!Fill(shaped, max_width, line_spacing, true)) return;
  TextLines paused = *this;
  Fill(shaped, max_width, line_spacing, false);
  if (lines.size() >= paused.lines.size()) *this = std::move(paused);
}

bool TextLines::Fill(const ShapedText& shaped, float max_width, float line_spacing, bool pauses) {
  lines.clear();
  size = {};
  split_a_word = false;
  parted_words = 0;
  ended_at_pauses = 0;
  for (size_t begin = 0;;) {
    const size_t end = LineEnd(shaped, begin, max_width, pauses, *this);
    Line line{begin, end, end, 0, begin == end ? 1.0f : 0.0f, 0};
    while (line.ink_end > begin && shaped.characters[line.ink_end - 1].is_space) --line.ink_end;
    for (size_t i = begin; i < line.ink_end; ++i) line.width += shaped.characters[i].advance;
    for (size_t i = begin; i < end; ++i) line.scale = std::max(line.scale, shaped.text.markup[i].scale);
    line.baseline = kAscent * line.scale;
    if (!lines.empty()) {
      line.baseline = lines.back().baseline + (kDescent * lines.back().scale + line.baseline) * line_spacing;
    }
    lines.push_back(line);
    size = {std::max(size.x, line.width), line.baseline + kDescent * line.scale};
    // A line feed at the very end still opens a line.
    const bool fed = end > begin && shaped.text.characters[end - 1] == U'\n';
    if (end == shaped.characters.size() && !fed) return ended_at_pauses > 0;
    begin = end;
  }
}

}  // namespace purlwick
