/*
 * Fills the placeholders of a pattern from a list of arguments. FormatList walks the pattern and
 * gives the inside of a brace pair to Fill, which reads index, width and form and has
 * FormatArg::ToText make the text. Digit patterns and the decimal number forms go through Decimal,
 * which rounds digits as characters, and Write, which lays them out. Fill answers a bad
 * placeholder with nothing, and its characters are then copied as they stand.
 */
#include "base/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "base/strings.h"

namespace purlwick {
namespace {

constexpr int kLargestWidth = 99;

// 0.digits × 10^point. Rounding works on these decimal digits, so 12.345 gives 12.35 although the
// nearest binary number lies just below it.
struct Decimal {
  // 12.345 is digits "12345" with point 2, and 0.00123 is "123" with point -2.
  bool negative = false;
  std::string digits;
  int point = 0;

  // Places outside the digits read as zero, so callers may ask for any place.
  char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

  // Rounds half away from zero. 9.996 to two places keeps "999", loses its nines, and becomes "1"
  // with the point one further right: 10.00.
  void Round(int places) {
    const int kept = point + places;
    const bool up = At(kept) >= '5';
    digits.resize(std::clamp<int>(kept, 0, static_cast<int>(digits.size())));
    if (!up) return;
    while (digits.ends_with('9')) digits.pop_back();
    if (digits.empty()) {
      digits = "1";
      ++point;
    } else {
      ++digits.back();
    }
  }
};

// Needs a finite value and at least two significant digits, since the text is cut around its
// decimal point: 12.345 comes as "1.2345…e+01", so the point is 1 + 1 = 2.
Decimal FromReal(double value, int significant) {
  const std::string text = fmt::format("{:.{}e}", std::abs(value), significant - 1);
  const size_t e = text.find('e');
  return {value < 0, text.substr(0, 1) + text.substr(2, e - 2), *ParseInt(text.substr(e + 1)) + 1};
}

struct Layout {
  int minWhole = 1;
  int minPlaces = 0;
  int maxPlaces = 0;
  bool grouped = false;
};

std::string Write(Decimal number, Layout layout) {
  number.Round(layout.maxPlaces);
  std::string whole, fraction;
  for (int i = 0; i < number.point; ++i) {
    // Leading zeros are skipped, so a value below one has no whole part until minWhole pads it.
    if (!whole.empty() || number.At(i) != '0') whole += number.At(i);
  }
  if (std::ssize(whole) < layout.minWhole) whole.insert(0, layout.minWhole - whole.size(), '0');
  // Goes from the right, so that a comma put in does not shift the places still to come: 1234567,
  // 1234,567, 1,234,567.
  for (auto at = std::ssize(whole) - 3; layout.grouped && at > 0; at -= 3) whole.insert(at, ",");
  for (int i = 0; i < layout.maxPlaces; ++i) fraction += number.At(number.point + i);
  while (std::ssize(fraction) > layout.minPlaces && fraction.back() == '0') fraction.pop_back();
  // Judged after rounding, so that -0.001 to two places gives 0.00 without a sign.
  const bool zero = number.digits.find_first_not_of('0') == std::string::npos;
  return (number.negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : ".") + fraction;
}

// What stands before the first digit mark and after the last is copied as text; a pattern without
// digit marks comes back unchanged.
std::string WritePattern(Decimal number, std::string_view pattern) {
  const size_t first = pattern.find_first_of("0#."), last = pattern.find_last_of("0#");
  if (last == pattern.npos) return std::string(pattern);
  if (Contains(pattern, "%")) number.point += 2;
  Layout layout{.minWhole = 0};
  bool fraction = false;
  for (const char c : pattern.substr(first, last - first + 1)) {
    fraction |= c == '.';
    layout.grouped |= c == ',';
    if (fraction && (c == '0' || c == '#')) ++layout.maxPlaces;
    // A zero makes the places before it obligatory too: "0.#0" always shows two.
    if (fraction && c == '0') layout.minPlaces = layout.maxPlaces;
    if (!fraction && c == '0') ++layout.minWhole;
  }
  return std::string(pattern.substr(0, first)) + Write(number, layout) +
         std::string(pattern.substr(last + 1));
}

std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArg> args) {
  const size_t colon = placeholder.find(':');
  const std::string_view head = placeholder.substr(0, colon);
  // Sought only before the colon, since a form such as "#,0" has commas of its own.
  const size_t comma = head.find(',');
  const std::optional<int> index = ParseInt(head.substr(0, comma));
  const std::optional<int> width = comma == head.npos ? 0 : ParseInt(head.substr(comma + 1));
  if (!index || *index < 0 || *index >= std::ssize(args)) return std::nullopt;
  if (!width || *width < -kLargestWidth || *width > kLargestWidth) return std::nullopt;
  const std::string text =
      args[*index].ToText(colon == placeholder.npos ? "" : placeholder.substr(colon + 1));
  // The width counts UTF-16 units, and a longer text is not cut.
  const std::string padding(std::max(0, std::abs(*width) - static_cast<int>(Utf16Length(text))), ' ');
  return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArg::ToText(std::string_view form) const {
  if (kind_ == Kind::Text) return text_;
  const bool real = kind_ == Kind::Float || kind_ == Kind::Double;
  if (real && std::isnan(real_)) return "NaN";
  if (real && std::isinf(real_)) return real_ < 0 ? "-Infinity" : "Infinity";

  const bool negative = kind_ == Kind::Signed && static_cast<int64_t>(integer_) < 0;
  // Unsigned subtraction gives the right magnitude even for the lowest int64_t, which has no
  // positive counterpart.
  const std::string magnitude = std::to_string(negative ? 0 - integer_ : integer_);
  if (form.empty() || form == "R" || form == "G") {
    if (!real) return (negative ? "-" : "") + magnitude;
    // Back to float first, or 0.1f would show the digits of its double, 0.10000000149011612.
    return kind_ == Kind::Float ? fmt::format("{}", static_cast<float>(real_)) : fmt::format("{}", real_);
  }

  Decimal number = real ? FromReal(real_, kind_ == Kind::Float ? 7 : 15)
                        : Decimal{negative, magnitude, static_cast<int>(magnitude.size())};
  // -1 stands for a letter without a count. A rest that is no number, as in "0.##", marks a digit
  // pattern.
  const std::optional<int> count = form.size() == 1 ? -1 : ParseInt(form.substr(1));
  if (!count || *count > kLargestWidth) return WritePattern(number, form);
  const int places = *count < 0 ? 2 : *count;
  switch (form[0]) {
    case 'D':
    case 'd': return Write(number, {.minWhole = std::max(*count, 1)});
    case 'F':
    case 'f': return Write(number, {1, places, places});
    case 'N':
    case 'n': return Write(number, {1, places, places, true});
    case 'P':
    case 'p': number.point += 2; return Write(number, {1, places, places, true}) + "%";
    case 'X':
    case 'x': {
      // Cuts the sign extension to the argument's own size, so that an 8-bit -1 gives ff. Eight
      // bytes go apart because a shift by 64 is undefined.
      const uint64_t bits = bytes_ == 8 ? integer_ : integer_ & ((uint64_t{1} << 8 * bytes_) - 1);
      const std::string hex = fmt::format("{:0{}x}", bits, std::max(*count, 1));
      return form[0] == 'X' ? ToUpper(hex) : hex;
    }
    // Also reached by patterns such as "00", whose rest reads as a count.
    default: return WritePattern(number, form);
  }
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args, bool* wellFormed) {
  std::string result;
  if (wellFormed) *wellFormed = true;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const bool brace = c == '{' || c == '}';
    if (brace && i + 1 < pattern.size() && pattern[i + 1] == c) {
      ++i;
    } else if (brace) {
      const size_t end = c == '{' ? pattern.find('}', i) : pattern.npos;
      if (const auto text =
              end == pattern.npos ? std::nullopt : Fill(pattern.substr(i + 1, end - i - 1), args)) {
        result += *text;
        i = end;
        continue;
      }
      // Only the brace itself is copied here; the scan goes on right after it, so later
      // placeholders are still filled: "{x} {0}" with 7 gives "{x} 7".
      if (wellFormed) *wellFormed = false;
    }
    result += c;
  }
  return result;
}

}  // namespace purlwick
