#include "base/random.h"

#include "base/format.h"

namespace purlwick {

Random& Random::Global() {
  static Random global;
  return global;
}

// SplitMix64.
uint64_t Random::Next() {
  uint64_t z = state_ += 0x9E3779B97F4A7C15;
  z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
  z = (z ^ z >> 27) * 0x94D049BB133111EB;
  return z ^ z >> 31;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{max} - min)));
}

std::string Random::Guid(bool dashed) {
  std::string text = ToText(Next(), "x16");
  text += ToText(Next(), "x16");
  text[12] = '4';
  text[16] = "89ab"[Range(0, 4)];
  if (dashed) {
    for (const size_t at : {20, 16, 12, 8}) text.insert(at, "-");
  }
  return text;
}

}  // namespace purlwick
