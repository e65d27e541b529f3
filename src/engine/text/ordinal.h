// A place ("1st", "1.", "1er", "1位") in the current language. The language's own rules decide which of the
// terms "ordinal_one", "ordinal_two", "ordinal_few" and "ordinal_other" a number takes, as they decide that
// 21 is "21st" in English and "21e" in French; a category that a language has no term for takes "other".
#pragma once

#include <cstdint>
#include <string>

namespace purlwick {

class Ordinal {
 public:
  // The number as a place; "-" below 1.
  static std::string Place(int64_t number);
  // "one", "two", "few", "many", "zero" or "other", by the ordinal rules of a language tag such as "en-US".
  static std::string Category(const std::string& language, int64_t number);
};

}  // namespace purlwick
