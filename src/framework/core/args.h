// Positional arguments of any type, as states, panel components and some messages receive them.
#pragma once

#include <any>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace purlwick {

using Args = std::vector<std::any>;

class ArgsUtils {
 public:
  // The element as a T, converting between numbers, truth values and texts. An empty element gives
  // T{}, and an index past the end the fallback. Throws std::bad_any_cast when it does not convert.
  template <class T>
  static T GetBaseVale(const Args& args, size_t index, T fallback = {}) {
    if (index >= args.size()) return fallback;
    const std::any& element = args[index];
    if (!element.has_value()) return T{};
    if (const T* exact = std::any_cast<T>(&element)) return *exact;
    if constexpr (std::is_same_v<T, bool>) {
      return AsNumber(element) != 0;
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(AsWhole(element, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(AsNumber(element));
    } else if constexpr (std::is_same_v<T, std::string>) {
      return AsText(element);
    } else {
      throw std::bad_any_cast();
    }
  }

  // The element when it is exactly a T, else null.
  template <class T>
  static const T* GetParVale(const Args& args, size_t index) {
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
  }

 private:
  static long double AsNumber(const std::any& element);
  static long double AsWhole(const std::any& element, long double min, long double max);
  static std::string AsText(const std::any& element);
};

}  // namespace purlwick
