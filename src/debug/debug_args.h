// How the debug entries read the two argument texts that the panel hands them untrimmed. Every reader
// trims, takes an optional sign and refuses trailing text, hexadecimal, not-a-number and infinities.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ads/ad_types.h"

namespace purlwick::debug_args {

std::optional<int> Int(std::string_view text);
std::optional<int64_t> Int64(std::string_view text);
// A finite amount, with a decimal point and an exponent allowed; no thousands separators.
std::optional<double> Amount(std::string_view text);

// Blank gives 100 ms; otherwise at least 1.
std::optional<int64_t> VibrateDuration(std::string_view text);
// Blank gives 100; otherwise clamped to 0..255.
std::optional<int> VibrateStrength(std::string_view text);
// Blank is rewarded; the words of the three kinds, in English or Chinese, in any case.
std::optional<MessageAdType> AdType(std::string_view text);
const char* AdTypeName(MessageAdType type);

// Negates without overflowing: the most negative int gives the most positive one.
int SaturatingNegate(int value);
int SaturatingAdd(int a, int b);

}  // namespace purlwick::debug_args
