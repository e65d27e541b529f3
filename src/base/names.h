// The names of types and enumerators as text, for logs, save keys and content files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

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

std::string_view SpelledName(std::string_view spelling, long long index);
std::optional<int> SpelledIndex(std::string_view spelling, std::string_view name);

}  // namespace detail

// The enumerator's name, or its number when it has none.
template <class E>
  requires std::is_enum_v<E>
std::string EnumName(E value) {
  const auto number = static_cast<long long>(value);
  const std::string_view name = detail::SpelledName(detail::SpellEnum<E>(), number - kEnumRange<E>.first);
  return name.empty() ? std::to_string(number) : std::string(name);
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int> index = detail::SpelledIndex(detail::SpellEnum<E>(), name);
  if (!index) return std::nullopt;
  return static_cast<E>(kEnumRange<E>.first + *index);
}

}  // namespace purlwick
