/*
 * Lays out short texts in many scripts and checks where lines break, which fonts draw them, and
 * how tags, links, carets and translated terms behave. Expected widths are measured from sample
 * text in the same style, so few checks depend on a font's exact metrics. The language and the
 * line breaking characters are global: the fixture resets the first after each test, and a test
 * that sets the second must clear them itself.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/strings.h"
#include "engine/text/fonts.h"
#include "engine/text/line_breaker.h"
#include "engine/text/localization.h"
#include "engine/text/shaped_text.h"
#include "support/paths.h"

namespace purlwick {
namespace {

class TextLayoutTest : public testing::Test {
 protected:
  ~TextLayoutTest() override { Localization::Reset(); }

  // The texts of the lines, found from where the carets fall.
  std::vector<std::string> Lines(const std::string& text, float width) {
    // The layout is asked only for carets: a character whose caret has another height than the one
    // before it starts a new line. The box is 1000 high, to leave room for several lines at size
    // 100.
    layout.Update(text, style, {0, 0, width, 1000});
    std::vector<std::string> lines;
    for (size_t i = 0; i < text.size(); ++i) {
      // UTF-8 continuation bytes have the form 10xxxxxx. They join the line of their character's
      // first byte, and no caret is asked for in the middle of a character.
      const bool continues = (text[i] & 0xc0) == 0x80;
      // The first byte opens the first line without looking at last_, so a value left by an
      // earlier call does no harm.
      if (i == 0 || (!continues && layout.CaretAt(i).y != layout.CaretAt(last_).y)) lines.emplace_back();
      if (!continues) last_ = i;
      lines.back() += text[i];
    }
    return lines;
  }
  // Measures in the style as it is at the time of the call, so a test must set the style before it
  // works out its widths.
  float Width(std::string_view text) const { return TextLayout::Measure(text, style).x; }

  TextStyle style{.fontSize = 100};
  TextLayout layout;

 private:
  size_t last_ = 0;
};

TEST_F(TextLayoutTest, BreaksWhereEachScriptAllows) {
  // The box is as wide as the text in room. With "mmm" as the room, "mmmmm" has no better place to
  // break and splits into three letters and two. Where room ends inside a word, as "drag the c"
  // does, the break moves back to the last place the script allows.
  const struct {
    std::string language, text, room;
    std::vector<std::string> lines;
  } cases[] = {
      {"en-US", "drag the cats home", "drag the c", {"drag the ", "cats home"}},
      {"en-US", "exactly this", "exactly this", {"exactly this"}},
      {"en-US", "one\n\ntwo", "plenty of room", {"one\n", "\n", "two"}},
      {"en-US", "mmmmm", "mmm", {"mmm", "mm"}},
      // Not inside a word, and not before a full stop.
      {"ja", "ねこです。はい", "ねこです", {"ねこ", "です。", "はい"}},
      {"zh-HK", "美好的一天", "美好的一", {"美好的", "一天"}},
      // After a pause, unless that costs a line.
      {"ja", "どうかな？ねこたちがまってる", "どうかな？ねこたち", {"どうかな？", "ねこたちがまってる"}},
      {"ja", "どうかな？ねこたちがまってるよ", "どうかな？ねこたち", {"どうかな？ねこたち", "がまってるよ"}},
      {"ja", "アイスクリーム", "アイスク", {"アイスク", "リーム"}},  // one word: no better place
      {"ko", "가나 다라마", "가나 다라", {"가나 ", "다라마"}},
      {"th", "แมวกินปลา", "แมวกินป", {"แมวกิน", "ปลา"}},
      // A number stays with what it counts, written against it or after a space.
      {"ko", "도화선 30초 더", "도화선 30", {"도화선 ", "30초 더"}},
      {"ja", "あと30秒", "あと30", {"あと", "30秒"}},
      {"vi", "còn 2 giờ", "còn 2 gi", {"còn ", "2 giờ"}},
      {"en-US", "win 30 levels", "win 30 lev", {"win ", "30 levels"}},
      {"en-US", "30 cats", "30 ca", {"30 ", "cats"}},  // nowhere else to end
  };
  // Centred lines are evened out, which would move the breaks; left aligned ones take as much as
  // fits.
  style.align = TextAlign::Left;
  for (const auto& c : cases) {
    Localization::SetLanguage(c.language);
    EXPECT_EQ(Lines(c.text, Width(c.room)), c.lines);
  }
}

TEST_F(TextLayoutTest, CentredLinesShareTheWidthLeftAlignedOnesFillIt) {
  const std::string text = "one two three four five six";
  const float room = Width("one two three four five");
  // Five of the six words fit the width, so two lines are needed either way. Centred, they share
  // the words three and three; left aligned, the first takes five and leaves one.
  EXPECT_EQ(Lines(text, room), (std::vector<std::string>{"one two three ", "four five six"}));
  style.align = TextAlign::Left;
  EXPECT_EQ(Lines(text, room), (std::vector<std::string>{"one two three four five ", "six"}));
}

TEST_F(TextLayoutTest, TheGamesOwnCharactersStayOffLineEnds) {
  Localization::SetLanguage("ja");
  style.align = TextAlign::Left;
  const float room = Width("アイスク");
  EXPECT_EQ(Lines("アイスクリーム", room), (std::vector<std::string>{"アイスク", "リーム"}));
  // Not to end a line, and not to begin one; the same layout sees the change.
  for (const LineBreakingCharacters& kept : {LineBreakingCharacters{U"ク", U""}, {U"", U"リ"}}) {
    // The plain break falls between ク and リ. The first set forbids ク at the end of a line, the
    // second forbids リ at the start of one, and both push the break back by one character.
    SetLineBreakingCharacters(kept);
    EXPECT_EQ(Lines("アイスクリーム", room), (std::vector<std::string>{"アイス", "クリーム"}));
  }
  // The characters are global and the fixture does not restore them, so they would change the
  // breaks in later tests.
  SetLineBreakingCharacters({});
}

// The shipped characters keep an ordinal's mark with its number, as the race's "第1名".
TEST_F(TextLayoutTest, TheShippedCharactersKeepAnOrdinalWithItsNumber) {
  const auto characters = [](const char* name) {
    std::ifstream in(test::SourceRoot() / "content/text" / name, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::u32string kept = DecodeUtf8(text);
    // Spaces, line ends and other control characters only separate the entries in the file. Left
    // in, they would count as characters that may not stand at a line's edge.
    std::erase_if(kept, [](char32_t character) { return character <= U' '; });
    return kept;
  };
  SetLineBreakingCharacters({characters("LineBreaking Leading Characters.txt"),
                             characters("LineBreaking Following Characters.txt")});
  Localization::SetLanguage("zh-HK");
  style.align = TextAlign::Left;
  // The room ends just after 第, which may not end a line, so it moves down to join its number.
  EXPECT_EQ(Lines("你得到第1名", Width("你得到第")), (std::vector<std::string>{"你得到", "第1名"}));
  SetLineBreakingCharacters({});
}

TEST_F(TextLayoutTest, EveryScriptFindsAFontThatDrawsItsLetters) {
  for (const char* language : {"en-US", "zh-HK", "ja", "ar", "ru", "ko", "th", "vi"}) {
    Localization::SetLanguage(language);
    for (const char* text : {"Größe ğış", "Tiếng Việt", "Уровень", "关卡 關卡", "레벨", "レベル", "ด่าน",
                             "مستوى", "רמה", "स्तर", "★×→", "「ねこ」、…！"}) {
      ShapedText shaped;
      shaped.Shape(text, style);
      for (const ShapedText::Character& character : shaped.characters) {
        // A space may have no outline, so it would fail the check below without anything being
        // wrong.
        if (character.is_space) continue;
        for (uint32_t i = character.first_glyph; i < character.first_glyph + character.glyph_count; ++i) {
          const ShapedText::Glyph& glyph = shaped.glyphs[i];
          // Glyph 0 is what a font draws for a character it lacks. The outline is checked too,
          // since a font can map a letter to an empty glyph.
          EXPECT_NE(glyph.id, 0u) << language << " " << text;
          EXPECT_FALSE(glyph.face->Outline(glyph.id).empty()) << language << " " << text;
        }
      }
    }
  }
}

// Digits and Latin in a Russian or Korean label come from the face of its letters, not from the main one.
TEST_F(TextLayoutTest, ARussianOrKoreanLabelIsDrawnInOneFace) {
  for (const auto& [language, text] : {std::pair{"ru", "Уровень 42: GO!"}, {"ko", "레벨 42: GO!"}}) {
    Localization::SetLanguage(language);
    for (const Font font : {Font::Display, Font::Body}) {
      style.font = font;
      ShapedText shaped;
      shaped.Shape(text, style);
      for (const ShapedText::Glyph& glyph : shaped.glyphs) {
        // Comparing with the first glyph, which belongs to a letter of the label's own script,
        // catches digits, punctuation or Latin taken from another face.
        EXPECT_EQ(glyph.face, shaped.glyphs.front().face) << language << " " << text;
      }
    }
  }
}

// Headings in the scripts the main face lacks come from a black weight, not a thickened bold one.
TEST_F(TextLayoutTest, HeadingsInOtherScriptsAreDrawnInABlackWeight) {
  for (const auto& [language, letter] :
       {std::pair{"ru", U'Ж'}, {"th", U'ด'}, {"ko", U'레'}, {"zh-HK", U'關'}}) {
    EXPECT_EQ(FaceFor(letter, Font::Display, false, language).thickening, 0) << language;
    // The addresses are compared: a heading and body text must get two different faces, not one
    // face used twice.
    EXPECT_NE(&FaceFor(letter, Font::Display, false, language),
              &FaceFor(letter, Font::Body, false, language));
  }
}

TEST_F(TextLayoutTest, ArabicRunsLeftwardAndItsNumbersRightward) {
  Localization::SetLanguage("ar");
  const std::string word = "مستوى ";
  layout.Update(word + "42", style, {});
  // The text starts at the right edge. The number comes last and so lies at the left, but its own
  // digits run rightward: the caret before the 4 is on the left edge, and the one after it is
  // further right.
  EXPECT_FLOAT_EQ(layout.CaretAt(0).x, layout.Bounds().Max().x);
  EXPECT_FLOAT_EQ(layout.CaretAt(word.size()).x, layout.Bounds().x);
  EXPECT_GT(layout.CaretAt(word.size() + 1).x, layout.CaretAt(word.size()).x);
}

TEST_F(TextLayoutTest, BestFitShrinksRatherThanSplitAWord) {
  style.bestFit = true;
  // Half the width that the word needs at size 100 leaves a size of about 50. The box is high
  // enough for more lines, so a single line shows that the word was shrunk and not split.
  layout.Update("Congratulations", style, {0, 0, Width("Congratulations") / 2, 500});
  EXPECT_EQ(layout.LineCount(), 1);
  EXPECT_NEAR(layout.FontSize(), 50, 0.5);

  // Best fit does not enlarge: a short text in a roomy box keeps the size of its style. In a box 1
  // high it stops at the minimum, even though the text still does not fit.
  layout.Update("Hi", style, {0, 0, 500, 500});
  EXPECT_EQ(layout.FontSize(), 100);
  layout.Update("Hi", style, {0, 0, 500, 1});
  EXPECT_EQ(layout.FontSize(), style.minFontSize);
}

TEST_F(TextLayoutTest, AlignsInItsBoxAndEndsInDotsWhenAsked) {
  style.align = TextAlign::Right;
  style.verticalAlign = TextVerticalAlign::Bottom;
  const Rect box{-200, 50, 400, 300};
  layout.Update("cat", style, box);
  // The box runs from -200 to 200 across and starts at 50 below. With y growing upward, its bottom
  // is the smaller y.
  EXPECT_FLOAT_EQ(layout.Bounds().Max().x, 200);
  EXPECT_FLOAT_EQ(layout.Bounds().y, 50);

  style.ellipsis = true;
  layout.Update("far too many words for so small a box", style, box);
  // Two lines are what a height of 300 holds at this size; the rest of the text gives way to the
  // dots.
  EXPECT_EQ(layout.LineCount(), 2);
  EXPECT_LE(layout.Bounds().width, box.width);
}

TEST_F(TextLayoutTest, ReadsTheTagsItKnowsAndKeepsTheRest) {
  // A closing tag with nothing to close is dropped, and an opening one may stay open. An unknown
  // tag, or a known one with a value that makes no sense, stays as text, and so does a lone
  // bracket. A byte that is not UTF-8 becomes the replacement character.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a</b><color=#f00>b</color><size=80%>c</size>", "abc"},
      {"<color=\"red\">a<br>b</color></color>", "a\nb"},
      {"1 < 2 <b>ok", "1 < 2 ok"},
      {"<cat> <color=nope> <size=0> <", "<cat> <color=nope> <size=0> <"},
      {"bad \xff byte", "bad \ufffd byte"},
  };
  for (const auto& [source, plain] : cases) EXPECT_EQ(TextLayout::PlainText(source), plain);
  EXPECT_NEAR(Width("<size=50>cat</size>"), Width("cat") / 2, 0.01);
  // The +0 counts from the style's size of 100, not from the 200% around it, so the "a" is drawn
  // at its plain width. Its closing tag goes back to 200% for the "t".
  EXPECT_NEAR(Width("<size=200%>c<size=+0>a</size>t</size>"), Width("ct") * 2 + Width("a"), 5);
}

TEST_F(TextLayoutTest, FindsLinksAndCaretsUnderAPoint) {
  style.align = TextAlign::Left;
  // The box starts at x 0 and is centred on y 0, so the width of the text up to a letter is also
  // the x at which that letter ends.
  layout.Update("see <link=\"terms\">the terms</link> now", style, {0, -60, 2000, 120});
  EXPECT_EQ(layout.LinkAt({Width("see the"), 0}), "terms");
  EXPECT_EQ(layout.LinkAt({Width("se"), 0}), std::nullopt);
  EXPECT_EQ(layout.LinkAt({Width("see the"), 100}), std::nullopt);
  // Offsets count in the text without its tags: "see the" is 7 long and "see the terms now" 17. A
  // point beyond the end gives the end.
  EXPECT_EQ(layout.OffsetAt({Width("see the") + 3, 0}), 7u);
  EXPECT_EQ(layout.OffsetAt({5000, 0}), 17u);

  layout.Update("", style, {0, -60, 2000, 120});
  EXPECT_EQ(layout.OffsetAt({50, 0}), 0u);
  // A text with no characters still has a caret with a height, at offset 0.
  EXPECT_FLOAT_EQ(layout.CaretAt(0).height, 120);
}

TEST_F(TextLayoutTest, TermsFallBackToTheDefaultLanguageAndThenToTheirKey) {
  // French has no "play", so asking for it shows the fallback to the other language.
  Localization::SetSource({"en-US", "fr"}, [](const std::string& language) {
    return language == "fr" ? R"({"level": "Niveau {0}"})" : R"({"level": "Level {0}", "play": "Play"})";
  });
  int changes = 0;
  std::string missing;
  const Connection changed = Localization::LanguageChanged().Connect([&] { ++changes; });
  const Connection missed =
      Localization::TermMissing().Connect([&](const std::string& key) { missing += key; });

  Localization::SetLanguage("fr");
  // Setting the language that is already in use is not a change and tells nobody.
  Localization::SetLanguage("fr");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Localization::Get("level", 7), "Niveau 7");
  EXPECT_EQ(Localization::Get("play"), "Play");
  EXPECT_EQ(Localization::Get("nope"), "nope");
  // The "play" found in the default language is not reported as missing; the key found nowhere is.
  EXPECT_EQ(missing, "nope");
}

TEST_F(TextLayoutTest, ADecimalIsWrittenAsItsLanguageWritesIt) {
  // The dot becomes a comma in languages that write one, but only if the text is a plain decimal:
  // "9." has no digits after its dot and "1.2.3" has two dots, so both stay as they are.
  const struct {
    std::string language, number, written;
  } cases[] = {
      {"en-US", "99.9", "99.9"},
      {"de", "99.9", "99,9"},
      {"fr", "99.9", "99,9"},
      {"es", "99.9", "99,9"},
      {"ru", "99.9", "99,9"},
      {"tr", "99.9", "99,9"},
      {"ar", "99.9", "99.9"},
      {"ja", "99.9", "99.9"},
      {"de", "-0.25", "-0,25"},
      {"de", "90", "90"},
      {"de", "9.", "9."},
      {"de", "1.2.3", "1.2.3"},
      {"de", "", ""},
  };
  for (const auto& c : cases) {
    Localization::SetLanguage(c.language);
    EXPECT_EQ(Localization::Decimal(c.number), c.written) << c.language << " " << c.number;
  }
}

}  // namespace
}  // namespace purlwick
