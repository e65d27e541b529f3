// Seedable chance that gives the same numbers on every machine.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace purlwick {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : state_(seed) {}

  // Random(State()) carries on with the very numbers this one would have given next, so a saved state
  // replays a draw.
  uint64_t State() const { return state_; }

  // The game's one source, for the main thread. Start-up seeds it: `Random::Global() = Random(seed)`.
  static Random& Global();

  uint64_t Next();
  // From min up to, and not including, max; min when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // In [0, 1).
  float Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }
  bool Chance(float probability) { return Value() < probability; }
  // 32 hexadecimal digits, grouped 8-4-4-4-12 when `dashed`.
  std::string Guid(bool dashed = false);

  // The items must not be empty.
  auto& Pick(auto& items) { return items[Range(0, static_cast<int>(std::size(items)))]; }
  void Shuffle(auto& items) {
    for (int i = static_cast<int>(std::size(items)); i > 1; --i) std::swap(items[i - 1], items[Range(0, i)]);
  }

 private:
  uint64_t state_;
};

}  // namespace purlwick
