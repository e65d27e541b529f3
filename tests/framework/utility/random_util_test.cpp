/*
 * Checks weighted draws, threshold lookups and shuffles by collecting the distinct results of many
 * draws and comparing whole sets. This proves both that each expected result turns up and that no
 * other does.
 */
#include "framework/utility/random_util.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace purlwick {
namespace {

// Every result of many draws.
auto Outcomes(auto draw) {
  // A fixed seed makes the 500 draws the same on each run, so a rare outcome cannot fail the test
  // now and then.
  Random::Global() = Random(1);
  std::set<decltype(draw())> seen;
  for (int i = 0; i < 500; ++i) seen.insert(draw());
  return seen;
}

TEST(RandomUtilTest, DrawsOnlyWhatHasWeight) {
  // Without a positive total, or without weights, the index falls back to 0. In the last case a
  // negative weight leaves index 0 as the only result, although index 2 has weight 2.
  const std::pair<std::vector<int>, std::set<int>> cases[] = {
      {{0, 5, 0, 5}, {1, 3}}, {{1, 1}, {0, 1}}, {{0, 0}, {0}}, {{}, {0}}, {{5, -3, 2}, {0}}};
  for (const auto& [weights, indices] : cases) {
    EXPECT_EQ(Outcomes([&] { return RandomUtil::RandomWeightIndex(weights); }), indices);
  }
  EXPECT_EQ(Outcomes([] {
              return RandomUtil::GetRandomByWeight(std::vector{0.5f, 0.f, 2.f}, std::vector{7, 8, 9});
            }),
            (std::set{7, 9}));
  EXPECT_EQ(Outcomes([] { return RandomUtil::FromTo(3, 5); }), (std::set{3, 4, 5}));
  EXPECT_EQ(Outcomes([] { return RandomUtil::IsInChance(1e-7); }), std::set{false});
  EXPECT_EQ(Outcomes([] { return RandomUtil::GetRandomProb(9999); }), std::set{true});
}

TEST(RandomUtilTest, ChoosesByThreshold) {
  struct Band {
    int from;
    std::vector<int> weights;
  };
  const std::vector<Band> bands = {{0, {1, 0}}, {10, {0, 1}}, {20, {1, 0}}};
  EXPECT_EQ(RandomUtil::GetSuitData(bands, &Band::from, -1).from, 0);
  EXPECT_EQ(RandomUtil::GetSuitData(bands, &Band::from, 20).from, 20);
  // 15 falls in the band from 10, whose weights {0, 1} leave only the second value, 1.5.
  EXPECT_EQ(RandomUtil::GetRandomByWeight(bands, &Band::from, &Band::weights, std::vector{0.5, 1.5}, 15),
            1.5);
  EXPECT_EQ(Outcomes([&] { return RandomUtil::GetRandomByWeight(bands, &Band::from)->from; }),
            (std::set{10, 20}));
  EXPECT_EQ(RandomUtil::GetRandomByWeight(bands, [](const Band&) { return 0; }), nullptr);
}

TEST(RandomUtilTest, ListsShuffleIntoCyclesAndMapsIntoAnyOrder) {
  const auto shuffled = [] {
    std::string cards = "abc";
    return RandomUtil::Shuffle(cards);
  };
  // Of the six orders of three cards only the two full cycles may appear, so no card stays in its
  // place. The map shuffle below reaches all 3! = 6.
  EXPECT_EQ(Outcomes(shuffled), (std::set<std::string>{"bca", "cab"}));
  const std::map<int, char> map = {{1, 'a'}, {2, 'b'}, {3, 'c'}};
  EXPECT_EQ(Outcomes([&] { return DictionaryExtensions::Shuffle(map); }).size(), 6u);
}

}  // namespace
}  // namespace purlwick
