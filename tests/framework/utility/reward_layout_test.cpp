/*
 * Checks two independent parts of a reward screen: how a finishing place is written in the current
 * language, and where each prize of a small group is put. The first needs the shipped language
 * data from the fixture, while the second is plain arithmetic on an index and a count.
 */
#include "framework/utility/reward_layout.h"

#include <tuple>

#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using RewardLayoutTest = test::FrameworkFixture;

// Each language writes a place its own way, with its own rules for which ending a number takes.
TEST_F(RewardLayoutTest, PlacesAreWrittenAsTheLanguageWritesThem) {
  UseShippedLanguages({"en-US", "de", "fr", "ja", "it"});
  // Places below 1 become a dash. In English 11, 12, 13 and 111 take "th" despite their last
  // digit, while 21 and 101 take "st". French marks only 1 itself, so 21 is "21e".
  const std::tuple<const char*, int, const char*> cases[] = {
      {"en-US", 0, "-"},     {"en-US", -3, "-"},      {"en-US", 1, "1st"},     {"en-US", 2, "2nd"},
      {"en-US", 3, "3rd"},   {"en-US", 4, "4th"},     {"en-US", 11, "11th"},   {"en-US", 12, "12th"},
      {"en-US", 13, "13th"}, {"en-US", 21, "21st"},   {"en-US", 22, "22nd"},   {"en-US", 23, "23rd"},
      {"en-US", 40, "40th"}, {"en-US", 101, "101st"}, {"en-US", 111, "111th"}, {"de", 1, "1."},
      {"de", 22, "22."},     {"fr", 1, "1er"},        {"fr", 2, "2e"},         {"fr", 21, "21e"},
      {"ja", 1, "1位"},      {"ja", 3, "3位"},        {"it", 8, "8°"},         {"it", 1, "1°"},
  };
  for (const auto& [language, place, text] : cases) {
    Localization::SetLanguage(language);
    EXPECT_EQ(RewardLayout::OrdinalPlace(place), text) << language << " " << place;
  }
}

// Columns lie at x = -115 and 115, rows at y = 105 and -105. A single row sits at y = 0, and the
// odd third prize is centred at x = 0.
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
