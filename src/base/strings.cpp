/*
 * Converts between UTF-8 bytes and code points, and builds the other text helpers beside that. The
 * DecodeUtf8 that takes a position is the centre: it reads one character and moves the position
 * past it, so Trim, Utf16Length and the whole-text overload loop until the position reaches the
 * end. Case changes, Split and Replace work on bytes instead, and the number parsers trim first.
 */
#include "base/strings.h"

#include <charconv>

namespace purlwick {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus but no plus, so one plus is dropped here. In "+-5" it stays, which
  // makes the parse fail instead of giving -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early is a failure too: "12px" yields 12 but leaves `end` at the p.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& c : result) {
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return result;
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
  return (c >= 9 && c <= 13) || c == ' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view Trim(std::string_view text) {
  // Blank or empty text never lowers `first` below `last`, which gives the empty result.
  size_t first = text.size(), last = 0;
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    if (IsWhiteSpace(DecodeUtf8(text, position))) continue;
    first = std::min(first, start);
    last = position;
  }
  return first < last ? text.substr(first, last - first) : std::string_view();
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 for ever, so it leaves the text unchanged. Inserted text is
  // not searched again.
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;
       text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
    pieces.emplace_back(text.substr(0, at));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  std::string result;
  for (size_t i = 0; i < pieces.size(); ++i) result.append(i ? separator : "").append(pieces[i]);
  return result;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

// The position must be below the text's size on entry; it moves by at least one byte, so callers'
// loops end.
char32_t DecodeUtf8(std::string_view text, size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;
  const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // Keeps the lead's payload bits. E2 82 AC: E2 & 0F is 2, then 82 makes it 0x82, and AC makes it
  // 0x20AC.
  char32_t c = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i) {
    // The byte that breaks a sequence is not consumed, so E2 41 gives U+FFFD and then A.
    if (position == text.size() || (text[position] & 0xC0) != 0x80) return kReplacement;
    c = c << 6 | (text[position++] & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past U+10FFFF: E0 80 80 gives 0, below the 0x800
  // that three bytes must reach.
  const bool valid = c >= kSmallest[following] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  return valid ? c : kReplacement;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  for (size_t position = 0; position < text.size();) result += DecodeUtf8(text, position);
  return result;
}

void AppendUtf8(std::string& text, char32_t c) {
  const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
  text += static_cast<char>(kLead[following] | c >> (6 * following));
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> (6 * i) & 0x3F));
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  for (const char32_t c : text) AppendUtf8(result, c);
  return result;
}

size_t Utf16Length(std::string_view text) {
  size_t length = 0;
  for (size_t position = 0; position < text.size();) length += DecodeUtf8(text, position) > 0xFFFF ? 2 : 1;
  return length;
}

}  // namespace purlwick
