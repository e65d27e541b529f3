#include <gtest/gtest.h>

#include "home/popups/player_name.h"

namespace purlwick {
namespace {

struct NameCase {
  const char* typed;
  const char* kept;
};

TEST(PlayerNameTest, CleaningDropsWhatCannotStandInAName) {
  for (const NameCase& c : {
           NameCase{"ab\U0001F600c", "abc"},        // an emoji
           NameCase{"a\nb\r\u2028c\u2029", "abc"},  // line breaks
           NameCase{"1\uFE0F\u20E3 1", " 1"},       // a keycap goes whole, a plain digit stays
           NameCase{"#\u20E3*\uFE0F\u20E3x", "x"},  // keycaps without and with the selector
           NameCase{"7\uFE0Fz", "z"},               // a digit with the selector alone goes too
           NameCase{"\u2764\uFE0Fhi", "hi"},        // a text sign shown as emoji
           NameCase{"\u26BD\u2B50ok", "ok"},        // emoji outside the big block
           NameCase{"a\u200Db\U000E0067c", "abc"},  // a joiner and a tag character
           NameCase{"Ça va, 小猫", "Ça va, 小猫"},  // everything else stays, in order
       }) {
    EXPECT_EQ(PlayerName::Clean(c.typed), c.kept) << c.typed;
  }
}

TEST(PlayerNameTest, LengthCountsUtf16UnitsInsideTheSurroundingBlanks) {
  for (const NameCase& c : {
           NameCase{"abcdefghijkl", "abcdefghij"},
           NameCase{"  abcdefghijkl  ", "  abcdefghij  "},
           NameCase{"abcdefghij", "abcdefghij"},
           NameCase{"   ", "   "},
           // Nine units and a character of two: it would be split, so it goes whole.
           NameCase{"abcdefghi\U00020000", "abcdefghi"},
           NameCase{"abcdefgh\U00020000z", "abcdefgh\U00020000"},
       }) {
    EXPECT_EQ(PlayerName::Limit(c.typed), c.kept) << c.typed;
  }
  EXPECT_EQ(PlayerName::Edit("abcdefghijkl\U0001F600"), "abcdefghij");
}

}  // namespace
}  // namespace purlwick
