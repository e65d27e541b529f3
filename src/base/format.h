// The one text formatter: Format("{0} of {1:D2}", a, b). It never throws: a placeholder that it
// cannot fill is left as written, since translators make mistakes.
//
//   {0}        plain: True/False, enumerator names, shortest round-trip numbers, ToString()
//   {0,5}      padded to a width, on the right when negative
//   {0:D2} {0:X16} {0:F3} {0:N0} {0:P0} {0:R}     standard number forms
//   {0:0.##} {0:00} {0:#,0.0}                     digit patterns; halves round away from zero
//   {{ }}      braces
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/names.h"

namespace purlwick {

class FormatArg {
 public:
  FormatArg(std::string text) : text_(std::move(text)) {}
  FormatArg(std::string_view text) : text_(text) {}
  FormatArg(const char* text) : text_(text ? text : "") {}
  FormatArg(std::nullptr_t) {}
  FormatArg(char character) : text_(1, character) {}
  FormatArg(std::same_as<bool> auto value) : text_(value ? "True" : "False") {}
  FormatArg(float value) : kind_(Kind::Float), real_(value) {}
  FormatArg(double value) : kind_(Kind::Double), real_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T value)
      : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
        bytes_(sizeof(T)),
        integer_(static_cast<uint64_t>(value)) {}
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E value) : text_(EnumName(value)) {}
  template <class T>
    requires requires(const T& value) { value.ToString(); }
  FormatArg(const T& value) : text_(value.ToString()) {}
  template <class T>
  FormatArg(const std::optional<T>& value) : FormatArg(value ? FormatArg(*value) : FormatArg(nullptr)) {}

  std::string ToText(std::string_view form = {}) const;

 private:
  enum class Kind { Text, Signed, Unsigned, Float, Double };

  Kind kind_ = Kind::Text;
  int bytes_ = 0;
  uint64_t integer_ = 0;
  double real_ = 0;
  std::string text_;
};

// `wellFormed`, when given, is told whether every placeholder could be filled.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args, bool* wellFormed = nullptr);

std::string Format(std::string_view pattern, const auto&... args) {
  const std::initializer_list<FormatArg> list{FormatArg(args)...};
  return FormatList(pattern, list);
}

// One value, as {0:form} would give it.
std::string ToText(const auto& value, std::string_view form = {}) { return FormatArg(value).ToText(form); }

// The plain texts of a range's items with a separator between them.
std::string JoinText(const auto& items, std::string_view separator) {
  std::string result;
  bool first = true;
  for (const auto& item : items) result.append(std::exchange(first, false) ? "" : separator) += ToText(item);
  return result;
}

}  // namespace purlwick
