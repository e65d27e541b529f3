// The names of types and enumerators as text, for logs, save keys and content files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace purlwick {

// Without namespaces: "UserSettingData".
std::string TypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeName(typeid(T));
  return name;
}

// The values that EnumName looks through. Specialise it for an enumeration that lies elsewhere:
//   template <> inline constexpr EnumRange kEnumRange<ItemId> = {1000, 1020};
struct EnumRange {
  int first = -1;
  int last = 63;
};
template <class E>
inline constexpr EnumRange kEnumRange;

namespace detail {

// The compiler spells the template arguments out in the function's name, enumerators by theirs.
template <auto... Values>
const char* SpellValues() {
  return __PRETTY_FUNCTION__;
}

template <class E, int... I>
const char* SpellEnum(std::integer_sequence<int, I...>) {
  return SpellValues<static_cast<E>(kEnumRange<E>.first + I)...>();
}

template <class E>
const char* SpellEnum() {
  return SpellEnum<E>(std::make_integer_sequence<int, kEnumRange<E>.last - kEnumRange<E>.first + 1>());
}

// The names of the range's values in order, empty for a value without one.
std::vector<std::string_view> SpelledNames(std::string_view spelling);

// Read from the spelling once for each enumeration: the spelling holds the whole range.
template <class E>
const std::vector<std::string_view>& EnumNames() {
  static const std::vector<std::string_view> names = SpelledNames(SpellEnum<E>());
  return names;
}

}  // namespace detail

// The enumerator's name, or its number when it has none.
template <class E>
  requires std::is_enum_v<E>
std::string EnumName(E value) {
  const auto number = static_cast<long long>(value);
  const std::vector<std::string_view>& names = detail::EnumNames<E>();
  const long long index = number - kEnumRange<E>.first;
  const std::string_view name = index >= 0 && index < std::ssize(names) ? names[index] : std::string_view();
  return name.empty() ? std::to_string(number) : std::string(name);
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::vector<std::string_view>& names = detail::EnumNames<E>();
  for (int i = 0; i < std::ssize(names); ++i) {
    if (names[i] == name) return static_cast<E>(kEnumRange<E>.first + i);
  }
  return std::nullopt;
}

}  // namespace purlwick
