/*
 * Reads numbers and ad kinds from the text of the debug panel, using the shared parsers, and gives
 * an empty optional for text it can't read. The readers with a default test for blank text first,
 * which keeps blank and unreadable input apart. The saturating helpers hold int results within
 * range.
 */
#include "debug/debug_args.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "base/strings.h"

namespace purlwick::debug_args {

std::optional<int> Int(std::string_view text) { return ParseInt(text); }

std::optional<int64_t> Int64(std::string_view text) { return ParseInt64(text); }

std::optional<double> Amount(std::string_view text) {
  const std::optional<double> value = ParseDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<int64_t> VibrateDuration(std::string_view text) {
  if (IsBlank(text)) return 100;
  const std::optional<int64_t> value = Int64(text);
  if (!value) return std::nullopt;
  // "0" and "-5" both become 1.
  return std::max<int64_t>(*value, 1);
}

std::optional<int> VibrateStrength(std::string_view text) {
  if (IsBlank(text)) return 100;
  const std::optional<int> value = Int(text);
  if (!value) return std::nullopt;
  // "300" becomes 255 and "-1" becomes 0.
  return std::clamp(*value, 0, 255);
}

std::optional<MessageAdType> AdType(std::string_view text) {
  if (IsBlank(text)) return MessageAdType::rewarded;
  const std::string word = ToLower(Trim(text));
  if (word == "rewarded" || word == "reward" || word == "激励视频" || word == "激励")
    return MessageAdType::rewarded;
  if (word == "interstitial" || word == "inter" || word == "插屏") return MessageAdType::interstitial;
  if (word == "banner" || word == "横幅") return MessageAdType::banner;
  return std::nullopt;
}

const char* AdTypeName(MessageAdType type) {
  switch (type) {
    case MessageAdType::interstitial: return "interstitial";
    case MessageAdType::banner: return "banner";
    // Covers rewarded and also a value outside the enum's names.
    default: return "rewarded";
  }
}

int SaturatingNegate(int value) { return value == INT_MIN ? INT_MAX : -value; }

int SaturatingAdd(int a, int b) {
  // Added in 64 bits, since int overflow is undefined: INT_MAX + 1 is 2147483648 here and clamps
  // back to INT_MAX.
  const int64_t sum = int64_t{a} + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace purlwick::debug_args
