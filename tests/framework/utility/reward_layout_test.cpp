#include "framework/utility/reward_layout.h"

#include <gtest/gtest.h>

namespace purlwick {
namespace {

TEST(RewardLayout, PlacesTakeTheirEnglishOrdinalWithTheTeensInTh) {
  const std::pair<int, const char*> cases[] = {{0, "-"},     {-3, "-"},      {1, "1st"},     {2, "2nd"},
                                               {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
                                               {13, "13th"}, {21, "21st"},   {22, "22nd"},   {23, "23rd"},
                                               {40, "40th"}, {101, "101st"}, {111, "111th"}, {112, "112th"}};
  for (const auto& [place, text] : cases) EXPECT_EQ(RewardLayout::OrdinalPlace(place), text) << place;
}

TEST(RewardLayout, OneTwoThreeOrFourPrizesSitAroundTheMiddle) {
  using R = RewardLayout;
  EXPECT_EQ(R::GridPosition(0, 1), (Vec2{0, 0}));
  EXPECT_EQ(R::GridPosition(0, 2), (Vec2{-115, 0}));
  EXPECT_EQ(R::GridPosition(1, 2), (Vec2{115, 0}));
  EXPECT_EQ(R::GridPosition(0, 3), (Vec2{-115, 105}));
  EXPECT_EQ(R::GridPosition(1, 3), (Vec2{115, 105}));
  EXPECT_EQ(R::GridPosition(2, 3), (Vec2{0, -105}));
  EXPECT_EQ(R::GridPosition(2, 4), (Vec2{-115, -105}));
  EXPECT_EQ(R::GridPosition(3, 4), (Vec2{115, -105}));
}

}  // namespace
}  // namespace purlwick
