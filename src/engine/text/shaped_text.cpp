#include "engine/text/shaped_text.h"

#include <fribidi.h>
#include <hb.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <algorithm>

#include "engine/text/line_breaker.h"
#include "engine/text/localization.h"

namespace purlwick {
namespace {

// Neighbours that agree in all of this are shaped together.
struct Item {
  const FontFace* face;
  hb_script_t script;
  std::int8_t level;
  float scale;
  bool operator==(const Item&) const = default;
};

bool IsControl(char32_t character) { return character < U' '; }

void ResolveLevels(ShapedText& shaped) {
  static std::vector<FriBidiLevel> levels;
  const std::u32string& text = shaped.text.characters;
  // Nothing below the Hebrew block runs right to left.
  if (std::ranges::all_of(text, [](char32_t character) { return character < 0x590; })) return;
  levels.assign(text.size(), 0);
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = std::min(text.find(U'\n', begin), text.size());
    FriBidiParType direction = Localization::IsRightToLeft() ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
    if (!fribidi_log2vis(reinterpret_cast<const FriBidiChar*>(&text[begin]), static_cast<int>(end - begin),
                         &direction, nullptr, nullptr, nullptr, &levels[begin])) {
      return;
    }
    for (size_t i = begin; i < end; ++i) shaped.characters[i].level = levels[i];
    begin = end + 1;
  }
}

// Chinese and Japanese may break between any two characters, but a line that ends inside a word
// reads badly. The dictionary of the word breaker tells where the words are.
bool IsWrittenWithoutSpaces(char32_t character) {
  if (character == U'\u30fc') return true;  // the long vowel mark has no script of its own
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(character), &status);
  return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA;
}

void MarkWordsWithoutSpaces(ShapedText& shaped, UText& utf8) {
  const RichText& text = shaped.text;
  if (std::ranges::none_of(text.characters, IsWrittenWithoutSpaces)) return;
  static UBreakIterator* const words = [] {
    UErrorCode status = U_ZERO_ERROR;
    return ubrk_open(UBRK_WORD, "ja", nullptr, 0, &status);
  }();
  if (!words) return;
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setUText(words, &utf8, &status);
  if (U_FAILURE(status)) return;
  constexpr std::u32string_view kPauses = U"\u3001\u3002\uff01\uff0c\uff1a\uff1b\uff1f";
  for (size_t i = 1; i < shaped.characters.size(); ++i) {
    ShapedText::Character& character = shaped.characters[i];
    character.after_pause = character.can_start_line && kPauses.find(text.characters[i - 1]) != kPauses.npos;
    if (!character.can_start_line || !IsWrittenWithoutSpaces(text.characters[i - 1]) ||
        !IsWrittenWithoutSpaces(text.characters[i])) {
      continue;
    }
    character.parts_a_word = !ubrk_isBoundary(words, static_cast<int32_t>(text.offsets[i]));
  }
}

bool IsLetter(char32_t character) {
  return u_isalpha(static_cast<UChar32>(character)) ||
         u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_IDEOGRAPHIC);
}

// A number stays on the line of what it counts or measures, whichever way the language writes it: "30초",
// "30秒", "2 giờ", "{0} сек.". Unicode's rules let a line end between a digit and a syllable or an
// ideograph, and at any space; a line ends there, between a number and a letter written against it or at
// the spaces between a number and the word after it, only where it can end nowhere else.
void KeepNumbersWithTheirWords(ShapedText& shaped) {
  const std::u32string& text = shaped.text.characters;
  for (size_t i = 1; i < shaped.characters.size(); ++i) {
    if (!shaped.characters[i].can_start_line || !IsLetter(text[i])) continue;
    size_t before = i - 1;
    while (before > 0 && text[before] == U' ') --before;
    shaped.characters[i].parts_a_number = u_isdigit(static_cast<UChar32>(text[before]));
  }
}

void FindLineBreaks(ShapedText& shaped) {
  static UBreakIterator* const breaker = [] {
    UErrorCode status = U_ZERO_ERROR;
    return ubrk_open(UBRK_LINE, "@lb=strict", nullptr, 0, &status);
  }();
  if (!breaker) return;
  const RichText& text = shaped.text;
  // Korean could break between any two syllables, but reads better broken between words.
  const auto is_hangul = [&](size_t i) {
    return text.characters[i] >= 0xac00 && text.characters[i] <= 0xd7a3;
  };
  UErrorCode status = U_ZERO_ERROR;
  UText utf8 = UTEXT_INITIALIZER;
  utext_openUTF8(&utf8, text.plain.data(), static_cast<int64_t>(text.plain.size()), &status);
  ubrk_setUText(breaker, &utf8, &status);
  for (int offset = ubrk_next(breaker); offset != UBRK_DONE; offset = ubrk_next(breaker)) {
    const size_t i =
        std::ranges::lower_bound(text.offsets, static_cast<size_t>(offset)) - text.offsets.begin();
    if (i < shaped.characters.size())
      shaped.characters[i].can_start_line = !(is_hangul(i) && is_hangul(i - 1));
  }
  MarkWordsWithoutSpaces(shaped, utf8);
  utext_close(&utf8);
  const LineBreakingCharacters& kept = GetLineBreakingCharacters();
  const auto holds = [](const std::u32string& set, char32_t character) {
    return set.find(character) != std::u32string::npos;
  };
  for (size_t i = 1; i < shaped.characters.size(); ++i) {
    if (holds(kept.following, text.characters[i]) || holds(kept.leading, text.characters[i - 1]))
      shaped.characters[i].can_start_line = false;
  }
  KeepNumbersWithTheirWords(shaped);
}

Item ItemAt(const ShapedText& shaped, size_t i, const TextStyle& style, const Item* previous) {
  const char32_t character = shaped.text.characters[i];
  const Markup& markup = shaped.text.markup[i];
  Item item{nullptr, hb_unicode_script(hb_unicode_funcs_get_default(), character), shaped.characters[i].level,
            markup.scale};
  // A mark or a joiner must stay in the font of the letter it belongs to.
  if (previous && item.script == HB_SCRIPT_INHERITED && previous->face->Has(character)) return *previous;
  if (previous && (item.script == HB_SCRIPT_COMMON || item.script == HB_SCRIPT_INHERITED)) {
    item.script = previous->script;
  }
  item.face = &FaceFor(IsControl(character) ? U' ' : character, style.font, style.bold || markup.bold,
                       Localization::CurrentLanguage());
  return item;
}

void ShapeItem(ShapedText& shaped, const Item& item, size_t begin, size_t end, float letter_spacing) {
  static hb_buffer_t* const buffer = hb_buffer_create();
  const std::u32string& text = shaped.text.characters;
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned>(begin),
                      static_cast<int>(end - begin));
  hb_buffer_set_direction(buffer, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, item.script);
  hb_buffer_set_language(buffer, hb_language_from_string(Localization::CurrentLanguage().c_str(), -1));
  hb_shape(item.face->font, buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  const float unit = item.face->ems_per_unit * item.scale;
  // Joined letters must not be pulled apart.
  const float spacing =
      item.script == HB_SCRIPT_ARABIC ? 0 : (letter_spacing + item.face->thickening) * item.scale;
  for (unsigned i = 0; i < count; ++i) {
    ShapedText::Character& character = shaped.characters[infos[i].cluster];
    if (!std::exchange(character.starts_cluster, true)) {
      character.first_glyph = static_cast<std::uint32_t>(shaped.glyphs.size());
      character.advance = spacing / 2;
    }
    if (IsControl(text[infos[i].cluster])) {
      character.advance = text[infos[i].cluster] == U'\t' ? item.scale : 0;
      continue;
    }
    const Vec2 offset{character.advance + static_cast<float>(positions[i].x_offset) * unit,
                      static_cast<float>(positions[i].y_offset) * unit};
    shaped.glyphs.push_back({item.face, infos[i].codepoint, offset});
    ++character.glyph_count;
    character.advance += static_cast<float>(positions[i].x_advance) * unit;
    if (i + 1 == count || infos[i + 1].cluster != infos[i].cluster) character.advance += spacing / 2;
  }
}

}  // namespace

void ShapedText::Shape(std::string_view source, const TextStyle& style) {
  text.Parse(source, style.richText, style.fontSize);
  characters.assign(text.characters.size(), {});
  glyphs.clear();
  if (characters.empty()) return;
  for (size_t i = 0; i < characters.size(); ++i) {
    characters[i].is_space = u_isWhitespace(static_cast<UChar32>(text.characters[i]));
  }
  ResolveLevels(*this);
  FindLineBreaks(*this);

  size_t begin = 0;
  Item item = ItemAt(*this, 0, style, nullptr);
  for (size_t i = 1; i < characters.size(); ++i) {
    const Item next = ItemAt(*this, i, style, &item);
    if (next == item) continue;
    ShapeItem(*this, std::exchange(item, next), std::exchange(begin, i), i, style.letterSpacing);
  }
  ShapeItem(*this, item, begin, characters.size(), style.letterSpacing);
}

}  // namespace purlwick
