// How the debug entries read their argument texts.
#include <gtest/gtest.h>

#include <climits>

#include "debug/debug_args.h"

namespace purlwick {
namespace {

// Feeds short texts to the readers behind the debug entries and compares the optional that each
// returns, where an empty one means the text was refused. The readers differ on purpose in what
// they do with a blank text: the plain number readers refuse it, while the vibration and ad-type
// readers fall back to a default. The integer helpers at the end are held to the limits of int.
TEST(DebugArgsTest, IntegersTakeBlanksAndASignButNothingElse) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  } cases[] = {{"12", 12},
               {" -3 ", -3},
               {"+7", 7},
               {"", std::nullopt},
               {"1a", std::nullopt},
               {"0x10", std::nullopt},
               {"1.5", std::nullopt},
               {"2147483648", std::nullopt},
               {"-2147483648", INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(debug_args::Int(c.text), c.expected) << c.text;
}

TEST(DebugArgsTest, AmountsAreFiniteDecimals) {
  // EXPECT_EQ compares exactly, so the parse has to give the very double that the literal has.
  EXPECT_EQ(debug_args::Amount(" 0.05 "), 0.05);
  EXPECT_EQ(debug_args::Amount("-1e-2"), -0.01);
  for (const char* refused : {"nan", "inf", "-infinity", "0x1p3", "1,5", "", "0.5x"}) {
    EXPECT_FALSE(debug_args::Amount(refused)) << refused;
  }
}

TEST(DebugArgsTest, VibrationDefaultsAndClamps) {
  // A blank text takes the default, a number out of range is pulled to the nearest bound, and only
  // a text that is no number is refused.
  EXPECT_EQ(debug_args::VibrateDuration("  "), 100);
  EXPECT_EQ(debug_args::VibrateDuration("0"), 1);
  EXPECT_EQ(debug_args::VibrateDuration("250"), 250);
  EXPECT_FALSE(debug_args::VibrateDuration("long"));
  EXPECT_EQ(debug_args::VibrateStrength(""), 100);
  EXPECT_EQ(debug_args::VibrateStrength("300"), 255);
  EXPECT_EQ(debug_args::VibrateStrength("-5"), 0);
  EXPECT_FALSE(debug_args::VibrateStrength("max"));
}

TEST(DebugArgsTest, AdTypesInEitherLanguageAndAnyCase) {
  EXPECT_EQ(debug_args::AdType(""), MessageAdType::rewarded);
  EXPECT_EQ(debug_args::AdType("Banner "), MessageAdType::banner);
  EXPECT_EQ(debug_args::AdType("插屏"), MessageAdType::interstitial);
  EXPECT_EQ(debug_args::AdType("激励"), MessageAdType::rewarded);
  EXPECT_FALSE(debug_args::AdType("splash"));
}

TEST(DebugArgsTest, NegatingAndAddingNeverOverflow) {
  // The negation of INT_MIN is one more than INT_MAX, so a plain minus would be undefined
  // behaviour.
  EXPECT_EQ(debug_args::SaturatingNegate(INT_MIN), INT_MAX);
  EXPECT_EQ(debug_args::SaturatingNegate(-3), 3);
  EXPECT_EQ(debug_args::SaturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(debug_args::SaturatingAdd(INT_MIN, -1), INT_MIN);
}

}  // namespace
}  // namespace purlwick
