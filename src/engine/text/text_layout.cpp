/*
 * Lays a shaped text out in a box and answers questions about the result. Update shapes the text
 * again only when something that shaping depends on has changed, then Place picks a font size,
 * breaks the lines, cuts them if asked and stores glyphs, underlines and one cell per placed
 * character. Shaping and line breaking work in ems, while the stored results are in the units of
 * the box, with y growing upwards. Draw, the link lookup and the caret methods read only what the
 * last Update stored.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

#include "engine/text/glyph_painter.h"
#include "engine/text/line_breaker.h"
#include "engine/text/localization.h"

namespace purlwick {
namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr int kBestFitSteps = 8;
// In ems.
constexpr int kBalanceSteps = 10;
constexpr float kBalanceTolerance = 0.05f;
// In ems. The display font has no heavier weight to turn to.
constexpr float kBoldThickening = 0.012f;
constexpr float kUnderlineDepth = 0.17f;
constexpr float kUnderlineThickness = 0.07f;

// What shaping depends on, and what only the placing does.
auto ShapingOf(const TextStyle& s) {
  // The font size belongs here although shaped lengths are in ems, because absolute size tags are
  // measured against it. A field in neither tuple does not make Update lay the text out again.
  return std::tie(s.font, s.fontSize, s.bold, s.richText, s.letterSpacing);
}
auto PlacingOf(const TextStyle& s) {
  return std::tie(s.align, s.verticalAlign, s.wrap, s.bestFit, s.minFontSize, s.ellipsis, s.lineSpacing);
}

// A side of zero or less means that the box sets no limit in that direction.
float Limit(float side) { return side > 0 ? side : kUnlimited; }

// Lists a line's characters from left to right.
void VisualOrder(const ShapedText& shaped, size_t begin, size_t end, std::vector<size_t>& order) {
  order.resize(end - begin);
  std::iota(order.begin(), order.end(), begin);
  int highest = 0;
  for (const size_t i : order) highest = std::max<int>(highest, shaped.characters[i].level);
  // From the highest level down, each run at that level or above is reversed. Characters 0 to 4
  // with levels 1 1 2 2 1 become 0 1 3 2 4 and then 4 2 3 1 0, so the inner left-to-right pair
  // keeps its reading order.
  for (int level = highest; level > 0; --level) {
    const auto in_run = [&](size_t i) { return shaped.characters[i].level >= level; };
    for (auto run = std::ranges::find_if(order, in_run); run != order.end();) {
      const auto run_end = std::find_if_not(run, order.end(), in_run);
      std::reverse(run, run_end);
      run = std::find_if(run_end, order.end(), in_run);
    }
  }
}

}  // namespace

struct TextLayout::State {
  void BreakAt(float font_size);
  void Balance(float max_width);
  bool Fits() const;
  void ChooseSize();
  void Place();
  void PlaceLine(const TextLines::Line& line, float left, float baseline);
  void AddGlyphs(const ShapedText& from, size_t character, const Markup& markup, Vec2 position);
  bool Truncate();

  // What was asked for.
  std::string source;
  TextStyle style;
  Rect box;
  // Both revisions are empty until the first Update, which therefore shapes even an empty text.
  std::optional<unsigned> language_revision;
  std::optional<unsigned> line_breaking_revision;

  ShapedText shaped;
  TextLines lines;
  float size = 0;
  Rect bounds;
  std::vector<PlacedGlyph> glyphs;
  std::vector<Underline> underlines;
  std::vector<Rect> cells;  // one for each character that is placed
  // While lines are being placed this is the current one, and PlaceLine takes the cells' height
  // and y from it. Afterwards it serves the caret that has no character beside it.
  Rect last_line;

  ShapedText dots;
  std::vector<size_t> order;
};

void TextLayout::State::BreakAt(float font_size) {
  // The size must be set first, since the width limit is in ems: a box 200 wide at size 20 holds
  // 10.
  size = font_size;
  const float max_width = style.wrap ? Limit(box.width) / size : kUnlimited;
  lines.Break(shaped, max_width, style.lineSpacing);
  if (style.align == TextAlign::Center && lines.lines.size() > 1 && max_width < kUnlimited)
    Balance(max_width);
}

// Narrows a centred text's lines as far as it can without adding a line or a worse break, so that a
// last word or two does not stand alone.
void TextLayout::State::Balance(float max_width) {
  // A width that already splits a word would only do worse when narrowed.
  if (lines.split_a_word) return;
  const size_t count = lines.lines.size();
  const int parted = lines.parted_words, paused = lines.ended_at_pauses;
  const auto as_good = [&] {
    return lines.lines.size() == count && !lines.split_a_word && lines.parted_words <= parted &&
           lines.ended_at_pauses >= paused;
  };
  // The search halves the range between these two widths. Two lines with a widest of 10 ems start
  // with 5 to 10 and try 7.5; if that is as good, 6.25 comes next. `wide` holds the narrowest
  // width known to be good.
  float narrow = lines.size.x / static_cast<float>(count), wide = lines.size.x;
  for (int step = 0; step < kBalanceSteps && wide - narrow > kBalanceTolerance; ++step) {
    const float middle = (narrow + wide) / 2;
    lines.Break(shaped, middle, style.lineSpacing);
    (as_good() ? wide : narrow) = middle;
  }
  // The last width tried may have failed, so the lines are broken once more at the good one.
  lines.Break(shaped, std::min(wide, max_width), style.lineSpacing);
}

bool TextLayout::State::Fits() const {
  // A thousandth of slack keeps rounding from rejecting a text that fills its box exactly.
  constexpr float kSlack = 1.001f;
  return !lines.split_a_word && lines.size.x * size <= Limit(box.width) * kSlack &&
         lines.size.y * size <= Limit(box.height) * kSlack;
}

void TextLayout::State::ChooseSize() {
  BreakAt(style.fontSize);
  if (!style.bestFit || Fits()) return;
  // The smallest size is taken without a test, so the text may still overflow at it. A minimum
  // above the font size never enlarges the text.
  float fitting = std::min(style.minFontSize, style.fontSize);
  float too_large = style.fontSize;
  // Eight halvings leave 1/256 of the range: between 10 and 42 the first try is 26, and the result
  // is within 0.125 of the limit found. The shaped text is reused at each size, because its
  // lengths are in ems.
  for (int step = 0; step < kBestFitSteps; ++step) {
    BreakAt((fitting + too_large) / 2);
    (Fits() ? fitting : too_large) = size;
  }
  BreakAt(fitting);
}

// Drops what does not fit, leaving room for the dots. Returns whether the text now ends early.
bool TextLayout::State::Truncate() {
  const float max_width = Limit(box.width) / size + 1e-3f;
  const float max_height = Limit(box.height) / size + 1e-3f;
  const auto bottom = [](const TextLines::Line& line) { return line.baseline + kDescent * line.scale; };
  size_t last = 0;
  // Stops at the first line that is too wide or whose successor would pass the bottom. The first
  // line is kept even when it is too tall itself.
  while (last + 1 < lines.lines.size() && lines.lines[last].width <= max_width &&
         bottom(lines.lines[last + 1]) <= max_height) {
    ++last;
  }
  if (last + 1 == lines.lines.size() && lines.lines[last].width <= max_width) return false;

  lines.lines.resize(last + 1);
  dots.Shape("...", style);
  float dots_width = 0;
  for (const ShapedText::Character& dot : dots.characters) dots_width += dot.advance;
  TextLines::Line& line = lines.lines.back();
  // With a limit of 10 ems, dots of 0.9 and a line of 9.8, dropping two characters of 0.5 leaves
  // 8.8 + 0.9 = 9.7. Spaces go too, so that the dots follow a word directly.
  while (line.ink_end > line.begin &&
         (line.width + dots_width > max_width || shaped.characters[line.ink_end - 1].is_space)) {
    line.width -= shaped.characters[--line.ink_end].advance;
  }
  // Characters cut off here get no cell, so no link or caret position is found on them.
  line.end = line.ink_end;
  line.width += dots_width;
  lines.size = {std::ranges::max(lines.lines, {}, &TextLines::Line::width).width, bottom(line)};
  return true;
}

void TextLayout::State::Place() {
  ChooseSize();
  const bool truncated = style.ellipsis && Truncate();
  // The enum's number is halved into the share of free space put before the text: 0 for none, 1
  // for half, 2 for all. The order of the enum's values therefore matters.
  const float across = static_cast<float>(style.align) / 2;
  const float down = static_cast<float>(style.verticalAlign) / 2;
  const Vec2 extent = lines.size * size;
  const float top = box.y + box.height - (box.height - extent.y) * down;
  bounds = {box.x + (box.width - extent.x) * across, top - extent.y, extent.x, extent.y};

  glyphs.clear();
  underlines.clear();
  // Needs at least one line, even for an empty text.
  cells.assign(lines.lines.back().end, {});
  for (const TextLines::Line& line : lines.lines) {
    const float baseline = top - line.baseline * size;
    float left = box.x + (box.width - line.width * size) * across;
    last_line = {left, baseline - kDescent * line.scale * size, 0, (kAscent + kDescent) * line.scale * size};
    if (truncated && &line == &lines.lines.back()) {
      // The line's first character decides the side of the dots. In a right-to-left line they
      // stand at the left and the text moves over by their width, which Truncate has already
      // counted in the line's width.
      const bool leftward = line.begin < line.end && shaped.characters[line.begin].level % 2;
      const float dot = dots.characters[0].advance * size;
      const float start = leftward ? left : left + line.width * size - 3 * dot;
      for (size_t i = 0; i < 3; ++i) AddGlyphs(dots, i, {}, {start + dot * static_cast<float>(i), baseline});
      if (leftward) left += 3 * dot;
    }
    PlaceLine(line, left, baseline);
  }
}

void TextLayout::State::PlaceLine(const TextLines::Line& line, float left, float baseline) {
  VisualOrder(shaped, line.begin, line.ink_end, order);
  // Characters past the ink still get cells, so a caret can stand at them, but neither glyphs nor
  // underlines.
  for (size_t i = line.ink_end; i < line.end; ++i) order.push_back(i);
  for (const size_t i : order) {
    const Markup& markup = shaped.text.markup[i];
    const float advance = shaped.characters[i].advance * size;
    cells[i] = {left, last_line.y, advance, last_line.height};
    if (i < line.ink_end) AddGlyphs(shaped, i, markup, {left, baseline});
    if (i < line.ink_end && markup.underline) {
      underlines.push_back(
          {{left, baseline - kUnderlineDepth * size, advance, kUnderlineThickness * size}, markup.color});
    }
    left += advance;
  }
}

void TextLayout::State::AddGlyphs(const ShapedText& from, size_t character, const Markup& markup,
                                  Vec2 position) {
  const ShapedText::Character& cluster = from.characters[character];
  const float thickening = style.font == Font::Display && (style.bold || markup.bold) ? kBoldThickening : 0;
  for (const ShapedText::Glyph& glyph :
       std::span(from.glyphs).subspan(cluster.first_glyph, cluster.glyph_count)) {
    // Offsets already contain the markup's scale from shaping and are multiplied by the size
    // alone; the glyph's own size still needs the scale.
    glyphs.push_back({glyph.face, glyph.id, position + glyph.offset * size, size * markup.scale, thickening,
                      markup.color});
  }
}

TextLayout::TextLayout() : state_(std::make_unique<State>()) {}
// Defaulted here and not in the class, because destroying the state needs the complete State type.
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float width) {
  // Kept between calls to reuse their storage, so two calls must not run at the same time. The
  // result knows nothing of best fit, balancing or dots.
  static ShapedText shaped;
  static TextLines lines;
  if (text.empty() || style.fontSize <= 0) return {};
  shaped.Shape(text, style);
  lines.Break(shaped, style.wrap ? Limit(width) / style.fontSize : kUnlimited, style.lineSpacing);
  return lines.size * style.fontSize;
}

std::string TextLayout::PlainText(std::string_view text) {
  RichText parsed;
  parsed.Parse(text, true, 1);
  return parsed.plain;
}

void TextLayout::Update(std::string_view text, const TextStyle& style, const Rect& box) {
  State& state = *state_;
  const bool reshape = text != state.source || ShapingOf(style) != ShapingOf(state.style) ||
                       state.language_revision != Localization::Revision() ||
                       state.line_breaking_revision != LineBreakingRevision();
  // A change of box or placing alone skips the shaping and only runs Place again.
  if (!reshape && box == state.box && PlacingOf(style) == PlacingOf(state.style)) return;
  state.source = text;
  state.style = style;
  state.box = box;
  state.language_revision = Localization::Revision();
  state.line_breaking_revision = LineBreakingRevision();
  if (reshape) state.shaped.Shape(style.fontSize > 0 ? text : "", style);
  state.Place();
}

void TextLayout::Draw(DrawList& list, const TextStyle& style, Color tint) const {
  PaintGlyphs(list, state_->glyphs, state_->underlines, style, tint);
}

Rect TextLayout::Bounds() const { return state_->bounds; }
int TextLayout::LineCount() const {
  return state_->source.empty() ? 0 : static_cast<int>(state_->lines.lines.size());
}
float TextLayout::FontSize() const { return state_->size; }

int TextLayout::MissingGlyphs() const {
  // Glyph 0 of every font is the one it draws for a character it does not have.
  return static_cast<int>(std::ranges::count(state_->glyphs, 0u, &PlacedGlyph::id));
}

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
  const RichText& text = state_->shaped.text;
  for (size_t i = 0; i < state_->cells.size(); ++i) {
    if (text.markup[i].link >= 0 && state_->cells[i].Contains(point)) return text.links[text.markup[i].link];
  }
  return std::nullopt;
}

Rect TextLayout::CaretAt(size_t offset) const {
  const State& state = *state_;
  const RichText& text = state.shaped.text;
  // An offset inside a character's bytes moves on to the next character. After truncation, offsets
  // past the cut end up at the last cell.
  const size_t next = std::min<size_t>(std::ranges::lower_bound(text.offsets, offset) - text.offsets.begin(),
                                       state.cells.size());
  const bool at_end = next == state.cells.size();
  if (at_end && (next == 0 || text.characters[next - 1] == U'\n')) return state.last_line;
  const size_t beside = at_end ? next - 1 : next;
  const Rect& cell = state.cells[beside];
  // The caret stands before its character, on the left for left to right and on the right for
  // right to left. At the end it stands after the last character, so the sides swap.
  const bool on_right = at_end != (state.shaped.characters[beside].level % 2 != 0);
  return {on_right ? cell.x + cell.width : cell.x, cell.y, 0, cell.height};
}

size_t TextLayout::OffsetAt(Vec2 point) const {
  const State& state = *state_;
  size_t nearest = 0;
  // Pairs compare their first member first, so a caret on the nearest line wins however far away
  // it is sideways.
  std::pair<float, float> least{kUnlimited, kUnlimited};  // the line counts first
  for (size_t i = 0; i < state.shaped.text.offsets.size() && i <= state.cells.size(); ++i) {
    // A caret cannot stand inside a cluster. The index one past the last cell is let through, as
    // it is the end of the placed text.
    if (i < state.cells.size() && !state.shaped.characters[i].starts_cluster) continue;
    const Rect caret = CaretAt(state.shaped.text.offsets[i]);
    const std::pair distance{std::abs(point.y - caret.y - caret.height / 2), std::abs(point.x - caret.x)};
    if (distance < least) {
      least = distance;
      nearest = state.shaped.text.offsets[i];
    }
  }
  return nearest;
}

}  // namespace purlwick
