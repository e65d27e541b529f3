#include "base/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace purlwick {
namespace {

// Saved boards and replays depend on these numbers never changing from one machine or build to another.
TEST(RandomTest, GivesTheSameNumbersEverywhere) {
  Random random;
  EXPECT_EQ(random.Next(), 0x910a2dec89025cc1u);
  EXPECT_EQ(random.Next(), 0xbeeb8da1658eec67u);
  EXPECT_EQ(random.Next(), 0xf893a2eefb32555eu);
}

TEST(RandomTest, RangesStayInBoundsAndAStateReplaysTheDraws) {
  Random random(42);
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    const float fraction = random.Value();
    ASSERT_GE(fraction, 0);
    ASSERT_LT(fraction, 1);
  }
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_LT(random.Range(INT32_MIN, INT32_MAX), INT32_MAX);  // no overflow on the widest range

  Random replay(random.State());
  std::vector<int> first, second;
  for (int i = 0; i < 8; ++i) first.push_back(random.Range(0, 100));
  for (int i = 0; i < 8; ++i) second.push_back(replay.Range(0, 100));
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace purlwick
