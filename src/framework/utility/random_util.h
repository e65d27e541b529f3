// Random choice by chance, range and weight, drawn from the game's one random source. Lists to choose
// from must not be empty, and a list of values must be as long as the weights that go with it.
#pragma once

#include <algorithm>
#include <functional>
#include <ranges>
#include <span>
#include <vector>

#include "base/random.h"

namespace purlwick {

class RandomUtil {
 public:
  // Resolved in millionths.
  static bool IsInChance(double chance);
  // `prob` in 9,999.
  static bool GetRandomProb(int prob) { return prob >= Range(1, 10'000); }

  // Range leaves out `max`; FromTo includes it.
  static int Range(int min, int max) { return Random::Global().Range(min, max); }
  static int FromTo(int min, int max);
  static float FromTo(float min, float max) { return min + (max - min) * Value(); }
  static int Sign() { return Range(0, 2) == 0 ? 1 : -1; }
  // From 0 to 1, both included.
  static float Value();

  // 0 when the weights add up to nothing.
  static int RandomWeightIndex(std::span<const int> weights);
  static int RandomWeightIndex(std::span<const float> weights);
  static int RandomWeightValue(std::span<const int> weights) { return weights[RandomWeightIndex(weights)]; }

  // The value at the index drawn from the weights.
  static auto GetRandomByWeight(const auto& weights, const std::ranges::range auto& values) {
    return values[RandomWeightIndex(weights)];
  }
  // The element drawn by its own weight; null when the weights add up to nothing.
  template <class List, std::invocable<const std::ranges::range_value_t<List>&> Weight>
  static const std::ranges::range_value_t<List>* GetRandomByWeight(const List& list, Weight weight) {
    std::vector<int> weights;
    for (const auto& element : list) weights.push_back(std::invoke(weight, element));
    return Sum(weights) > 0 ? &list[RandomWeightIndex(weights)] : nullptr;
  }
  // The value drawn with the weights of the element that suits the condition.
  static auto GetRandomByWeight(const auto& list, auto threshold, auto weights, const auto& values,
                                auto condition) {
    return GetRandomByWeight(std::invoke(weights, GetSuitData(list, threshold, condition)), values);
  }

  // The last element whose threshold is not above the condition, or else the first.
  static const auto& GetSuitData(const auto& list, auto threshold, auto condition) {
    size_t index = std::size(list) - 1;
    while (index > 0 && std::invoke(threshold, list[index]) > condition) --index;
    return list[index];
  }

  static const auto& ArrayRandom(const auto& list) { return Random::Global().Pick(list); }
  template <class T>
  static T RandomAorB(const T& a, const T& b) {
    return Sign() > 0 ? a : b;
  }

  // Leaves no element where it was: the new order is one cycle. Random::Shuffle gives every order.
  static auto& Shuffle(auto& cards) {
    for (int i = static_cast<int>(std::size(cards)) - 1; i > 0; --i) std::swap(cards[i], cards[Range(0, i)]);
    return cards;
  }

 private:
  static int Sum(std::span<const int> weights);
};

class DictionaryExtensions {
 public:
  // The map's entries in random order.
  static auto Shuffle(const auto& map) {
    using Entry = std::ranges::range_value_t<decltype(map)>;
    std::vector<std::pair<std::remove_const_t<typename Entry::first_type>, typename Entry::second_type>>
        entries(map.begin(), map.end());
    Random::Global().Shuffle(entries);
    return entries;
  }
};

}  // namespace purlwick
