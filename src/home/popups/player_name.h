// What the profile's name field keeps of what the player types: no line breaks, emoji, keycaps, joiners or
// variation selectors, and at most ten UTF-16 units inside the surrounding white space.
#pragma once

#include <string>
#include <string_view>

namespace purlwick {

struct PlayerName {
  static constexpr size_t MaxLength = 10;

  // Drops whatever cannot stand in a name, code point by code point.
  static std::string Clean(std::string_view typed);
  // Keeps the surrounding white space and cuts what lies between it at `max_units` UTF-16 units. A
  // character of two units that would be split is dropped whole.
  static std::string Limit(std::string_view text, size_t max_units = MaxLength);
  static std::string Edit(std::string_view typed) { return Limit(Clean(typed)); }
};

}  // namespace purlwick
