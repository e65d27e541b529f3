// The generator's chance. The standard distributions differ between libraries; these do not, so a seed
// means the same level everywhere.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace purlwick::generator {

class Dice {
 public:
  explicit Dice(uint64_t seed) : engine_(seed) {}

  int Below(size_t count) { return static_cast<int>(engine_() % count); }
  int Between(int least, int most) { return least + Below(most - least + 1); }
  bool Percent(int chance) { return Below(100) < chance; }

  auto& Pick(auto& items) { return std::begin(items)[Below(std::size(items))]; }
  void Shuffle(auto& items) {
    for (size_t left = std::size(items); left > 1; --left) std::swap(items[left - 1], items[Below(left)]);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace purlwick::generator
