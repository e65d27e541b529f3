// What an analytics event is: a record with a constant Name, whose fields are its parameters. A parameter is
// its field's name in snake_case, and travels as text, in the order of the field list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/record.h"

namespace purlwick {

template <class T>
concept IAnalyticsBundle = Record<T> && std::convertible_to<decltype(T::Name), std::string_view>;

namespace analyze {

// A parameter that is usually one of a known set of texts. A caller may also give a text of its own, the
// empty one included; left unset, the parameter is not sent.
template <class Self>
struct TextEnum {
  struct Member {
    const char* text;
  };

  TextEnum() = default;
  TextEnum(Member member) : Value(member.text) {}
  explicit TextEnum(std::string text) : Value(std::move(text)) {}

  std::string Text() const { return Value.value_or(""); }
  bool operator==(Member member) const { return Value == member.text; }

  std::optional<std::string> Value;
};

}  // namespace analyze
}  // namespace purlwick
