// Text helpers. All text is UTF-8, and nothing here depends on the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace purlwick {

// Blanks are Unicode white space.
std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }
bool IsWhiteSpace(char32_t character);

// Case applies to ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces: "a,,b" has three and "" has one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

// The whole text, apart from surrounding blanks, must be a number in range.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Malformed bytes decode as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& position);
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& text, char32_t character);
std::string EncodeUtf8(std::u32string_view text);
size_t Utf16Length(std::string_view text);

}  // namespace purlwick
