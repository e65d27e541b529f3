/*
 * Builds chances, inclusive ranges and weighted picks on the global random source. A weighted pick
 * draws a point within the sum of the weights and walks the running total up to it.
 */
#include "framework/utility/random_util.h"

#include <numeric>

namespace purlwick {
namespace {

template <class Weight, class Total>
int FirstReaching(std::span<const Weight> weights, Total draw) {
  // Weights {2, 0, 3} and a draw from 1 to 5: 1 and 2 give index 0, 3 to 5 give index 2, and the
  // zero weight is passed over.
  Total running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running >= draw) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

bool RandomUtil::IsInChance(double chance) {
  constexpr int kSteps = 1'000'000;
  if (chance >= 1) return true;
  return chance > 0 && Range(0, kSteps) < static_cast<int>(chance * kSteps);
}

int RandomUtil::FromTo(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits first, since the full int range holds 2^32 values.
  const auto count = static_cast<uint64_t>(int64_t{max} - min + 1);
  return static_cast<int>(min + static_cast<int64_t>(Random::Global().Next() % count));
}

float RandomUtil::Value() {
  // A float holds every whole number up to 2^24 exactly.
  constexpr int kSteps = 1 << 24;
  return static_cast<float>(FromTo(0, kSteps)) / kSteps;
}

int RandomUtil::Sum(std::span<const int> weights) {
  return static_cast<int>(std::accumulate(weights.begin(), weights.end(), int64_t{0}));
}

int RandomUtil::RandomWeightIndex(std::span<const int> weights) {
  const int sum = Sum(weights);
  return sum > 0 ? FirstReaching(weights, int64_t{FromTo(1, sum)}) : 0;
}

int RandomUtil::RandomWeightIndex(std::span<const float> weights) {
  const float sum = std::accumulate(weights.begin(), weights.end(), 0.f);
  return sum > 0 ? FirstReaching(weights, FromTo(0.f, sum)) : 0;
}

}  // namespace purlwick
