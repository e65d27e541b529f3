/*
 * Filters a typed name and cuts it to length. Clean turns the UTF-8 into code points, drops the
 * unwanted ones and encodes the rest; Limit walks the UTF-8 one code point at a time and counts
 * what each would take in UTF-16. Edit cleans first, so that dropped characters use up none of the
 * limit.
 */
#include "home/popups/player_name.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/strings.h"

namespace purlwick {
namespace {

constexpr char32_t kVariationSelector = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

using Range = std::pair<char32_t, char32_t>;

// Single pictographs outside the block U+1F000 to U+1FAFF that show as emoji by default.
constexpr auto kEmoji = std::to_array<Range>({
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
    {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
    {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
    {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x303D, 0x303D}, {0x3297, 0x3297},
    {0x3299, 0x3299},
});

bool IsLineBreak(char32_t c) { return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029; }

bool IsEmoji(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || std::ranges::any_of(kEmoji, [c](const Range& range) {
           return c >= range.first && c <= range.second;
         });
}

bool IsJoinerOrModifier(char32_t c) {
  // The last range holds the tag characters, which spell out regional flags.
  return c == 0x200D || c == kKeycap || c == kVariationSelector || (c >= 0xE0020 && c <= 0xE007F);
}

// Text arrives as UTF-8, where a lone half of a pair can only appear as a decoded code point.
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool IsKeycapBase(char32_t c) { return c == '#' || c == '*' || (c >= '0' && c <= '9'); }

// The length of a keycap sequence at `i`, or 0.
size_t KeycapAt(std::u32string_view text, size_t i) {
  if (!IsKeycapBase(text[i])) return 0;
  // The selector in between is optional: "1", U+FE0F, U+20E3 gives 3, "1", U+20E3 gives 2, and a
  // plain "1" gives 0 and stays in the name.
  size_t next = i + 1;
  if (next < text.size() && text[next] == kVariationSelector) ++next;
  return next < text.size() && text[next] == kKeycap ? next + 1 - i : 0;
}

size_t Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

}  // namespace

std::string PlayerName::Clean(std::string_view typed) {
  const std::u32string text = DecodeUtf8(typed);
  std::u32string kept;
  for (size_t i = 0; i < text.size();) {
    // Tested first, because the digit of "1", U+20E3 would otherwise be kept on its own.
    if (const size_t keycap = KeycapAt(text, i)) {
      i += keycap;
      continue;
    }
    const char32_t c = text[i++];
    if (IsLineBreak(c) || IsEmoji(c) || IsJoinerOrModifier(c) || IsSurrogate(c)) continue;
    // `i` is already past `c`. A selector asks for the emoji look of the character before it, as
    // with U+2764, so both go.
    if (i < text.size() && text[i] == kVariationSelector) {
      ++i;
      continue;
    }
    kept += c;
  }
  return EncodeUtf8(kept);
}

std::string PlayerName::Limit(std::string_view text, size_t max_units) {
  const std::string_view inner = Trim(text);
  if (Utf16Length(inner) <= max_units) return std::string(text);
  const size_t lead = inner.empty() ? 0 : static_cast<size_t>(inner.data() - text.data());
  std::string result(text.substr(0, lead));
  size_t units = 0;
  for (size_t position = 0; position < inner.size();) {
    const size_t start = position;
    const char32_t c = DecodeUtf8(inner, position);
    // With nine units kept and a limit of 10, a two-unit character would make 11, so the cut falls
    // before it. Stopping here, not skipping, keeps a later, shorter character from moving up.
    if (units + Utf16Units(c) > max_units) break;
    units += Utf16Units(c);
    result.append(inner.substr(start, position - start));
  }
  // What follows `inner` is the white space at the end, which goes back on uncut.
  result.append(text.substr(lead + inner.size()));
  return result;
}

}  // namespace purlwick
