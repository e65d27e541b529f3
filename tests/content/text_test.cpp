// The shipped terms: every language has every English term, in the same file and with the same
// arguments and tags, and every text the game can show, in every language, has a glyph for each of
// its characters in the fonts that language draws with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/text/localization.h"
#include "engine/text/shaped_text.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;

struct Term {
  std::set<std::string> files;  // such as "hud.json"; a term may stand in several with one text
  std::string text;
};
using Terms = std::map<std::string, Term>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path TextFolder() { return SourceRoot() / "content/text"; }

std::vector<std::string> Languages(const fs::path& folder = TextFolder()) {
  std::vector<std::string> languages;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory()) languages.push_back(entry.path().filename().string());
  }
  std::ranges::sort(languages);
  return languages;
}

Terms TermsOf(const std::string& language, const fs::path& folder = TextFolder()) {
  Terms terms;
  for (const auto& entry : fs::directory_iterator(folder / language)) {
    if (entry.path().extension() != ".json") continue;
    const auto json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, true, true);
    for (const auto& [key, text] : json.items()) {
      Term& term = terms[key];
      term.files.insert(entry.path().filename().string());
      term.text = text.get<std::string>();
    }
  }
  return terms;
}

// What a translation must keep of the English: its arguments, such as {0} or {1:D2}, and its tags.
std::multiset<std::string> Fixed(const std::string& text) {
  static const std::regex pattern(R"(\{\d+(:[^}]*)?\}|<[^<>]+>)");
  std::multiset<std::string> found;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
       ++match) {
    found.insert(match->str());
  }
  return found;
}

std::string Listed(const std::multiset<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text.empty() ? "nothing" : text;
}

// Every term of en-US that a language lacks, listed by file, and every term it places in another file
// or gives other arguments or tags.
std::vector<std::string> TermFaults(const fs::path& folder) {
  const Terms english = TermsOf("en-US", folder);
  std::vector<std::string> faults;
  if (english.empty()) return {"en-US has no terms"};
  for (const std::string& language : Languages(folder)) {
    if (language == "en-US") continue;
    const Terms translated = TermsOf(language, folder);
    std::map<std::string, std::vector<std::string>> missing;  // by English file
    for (const auto& [key, term] : english) {
      const auto found = translated.find(key);
      if (found == translated.end()) {
        missing[*term.files.begin()].push_back(key);
        continue;
      }
      for (const std::string& file : found->second.files) {
        if (!term.files.contains(file)) {
          faults.push_back(language + ": " + key + " is in " + file + ", but in " + *term.files.begin() +
                           " in en-US");
        }
      }
      if (Fixed(found->second.text) != Fixed(term.text)) {
        faults.push_back(language + ": " + key + " has " + Listed(Fixed(found->second.text)) +
                         " where en-US has " + Listed(Fixed(term.text)));
      }
    }
    for (const auto& [file, keys] : missing) {
      std::string list;
      for (const std::string& key : keys) list += "\n  " + key;
      faults.push_back("content/text/" + language + "/" + file + " lacks " + std::to_string(keys.size()) +
                       " terms of content/text/en-US/" + file + ":" + list);
    }
  }
  return faults;
}

TEST(TextTest, EveryLanguageHasEveryEnglishTermInItsFileWithItsArgumentsAndTags) {
  for (const std::string& fault : TermFaults(TextFolder())) ADD_FAILURE() << fault;
}

TEST(TextTest, TheGameSpeaksSeventeenLanguages) {
  EXPECT_EQ(Languages(), (std::vector<std::string>{"ar", "de", "en-US", "es", "fr", "id", "it", "ja", "ko",
                                                   "ms", "nl-NL", "pt", "ru", "th", "tr", "vi", "zh-HK"}));
}

TEST(TextTest, ALanguageThatLacksATermOrChangesItsArgumentsIsNamed) {
  const TempFolder folder;
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((folder.Path() / file).parent_path());
    std::ofstream(folder.Path() / file) << text;
  };
  write("en-US/hud.json", R"({"play": "Level {0}", "restart": "Restart"})");
  write("en-US/app.json", R"({"welcome": "<color=#1f7af5>Hi</color>"})");
  write("de/hud.json", R"({"play": "Level {0}", "restart": "Neustart"})");
  write("de/app.json", R"({"welcome": "<color=#1f7af5>Hallo</color>"})");
  write("es/hud.json", R"({"play": "Nivel"})");
  write("es/app.json", R"({"welcome": "<color=#1f7af5>Hola</color>", "restart": "Reiniciar"})");
  write("fr/app.json", R"({"welcome": "Salut"})");
  EXPECT_THAT(
      TermFaults(folder.Path()),
      testing::UnorderedElementsAre(
          "es: play has nothing where en-US has {0}", "es: restart is in app.json, but in hud.json in en-US",
          "fr: welcome has nothing where en-US has </color> <color=#1f7af5>",
          "content/text/fr/hud.json lacks 2 terms of content/text/en-US/hud.json:\n  play\n  restart"));
}

// The win streak's tips come round every seven days: "daily_streak_tips_4" greets day 4 of a streak, and day
// 11, 18, 25 and 32. So none of the tips for days 2 to 6 may count the days, which the panel shows beside it.
TEST(TextTest, TheWinStreaksTipsHoldForEveryWeekOfAStreak) {
  // Each language's words for two to six, as it spelled them; the digits count in every language.
  const std::map<std::string, std::vector<std::string>> counts{
      {"en-US", {"two", "three", "four", "five", "six"}}, {"de", {"zwei", "drei", "vier", "fünf", "sechs"}},
      {"es", {"dos", "tres", "cuatro", "cinco", "seis"}}, {"fr", {"deux", "trois", "quatre", "cinq", "six"}},
      {"it", {"due", "tre", "quattro", "cinque", "sei"}}, {"pt", {"dois", "três", "quatro", "cinco", "seis"}},
      {"nl-NL", {"twee", "drie", "vier", "vijf", "zes"}}, {"id", {"dua", "tiga", "empat", "lima", "enam"}},
      {"ms", {"dua", "tiga", "empat", "lima", "enam"}},   {"ru", {"два", "три", "четыре", "пять", "шесть"}},
      {"tr", {"iki", "üç", "dört", "beş", "altı"}},       {"vi", {"hai", "ba", "bốn", "năm", "sáu"}},
      {"ar", {"يومان", "ثلاثة", "أربعة", "خمسة", "ستة"}}};
  // Written without spaces between words, so a count is any part of the text.
  const std::map<std::string, std::vector<std::string>> unspaced{{"zh-HK", {"兩", "三", "四", "五", "六"}},
                                                                 {"th", {"สอง", "สาม", "สี่", "ห้า", "หก"}}};
  const auto words = [](const std::string& text) {
    std::string lower;
    icu::UnicodeString::fromUTF8(text).toLower().toUTF8String(lower);
    std::vector<std::string> found;
    static const std::regex separators(R"((\s|!|¡|\?|¿|\.|,|—)+)");
    for (std::sregex_token_iterator word(lower.begin(), lower.end(), separators, -1), end; word != end;
         ++word)
      if (word->length() > 0) found.push_back(*word);
    return found;
  };
  for (const std::string& language : Languages()) {
    const Terms terms = TermsOf(language);
    for (int day = 2; day <= 6; ++day) {
      const std::string key = "daily_streak_tips_" + std::to_string(day);
      const std::string& text = terms.at(key).text;
      EXPECT_EQ(std::ranges::count_if(text, [](char c) { return c >= '2' && c <= '9'; }), 0)
          << language << " " << key << ": " << text;
      if (const auto spelled = counts.find(language); spelled != counts.end()) {
        for (const std::string& word : words(text))
          EXPECT_EQ(std::ranges::count(spelled->second, word), 0) << language << " " << key << ": " << text;
      }
      if (const auto spelled = unspaced.find(language); spelled != unspaced.end()) {
        for (const std::string& word : spelled->second)
          EXPECT_EQ(text.find(word), std::string::npos) << language << " " << key << ": " << text;
      }
    }
  }
}

// A text as the names check compares it: in lower case by the language's rules, without the spaces and
// marks around it, and in Arabic without the doubling mark, which translators write or leave out.
std::string Folded(const std::string& language, const std::string& text) {
  icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text).toLower(icu::Locale(language.c_str()));
  if (language == "ar") folded.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x651)), "");
  const auto outer = [&](int32_t i) {
    return u_isspace(folded.char32At(i)) || u_ispunct(folded.char32At(i));
  };
  while (!folded.isEmpty() && outer(0)) folded.remove(0, folded.moveIndex32(0, 1));
  while (!folded.isEmpty() && outer(folded.length() - 1))
    folded.truncate(folded.moveIndex32(folded.length(), -1));
  std::string out;
  return folded.toUTF8String(out);
}

// What of a thing's name every mention of it holds: where words are spaced and change their endings, all but
// the last letter, and in Arabic without the article.
std::string Stem(const std::string& language, const std::string& name) {
  icu::UnicodeString stem = icu::UnicodeString::fromUTF8(Folded(language, name));
  if (language == "ar" && stem.startsWith(icu::UnicodeString::fromUTF8("ال"))) stem.remove(0, 2);
  const bool unspaced = language == "ja" || language == "zh-HK" || language == "th";
  if (!unspaced && stem.countChar32() > 3) stem.truncate(stem.moveIndex32(stem.length(), -1));
  std::string out;
  return stem.toUTF8String(out);
}

// One thing, one name in each language: the terms that name it say the same, and every term whose English
// mentions it calls it by that name, give or take an ending.
TEST(TextTest, EachThingHasOneNameInEveryLanguage) {
  const struct {
    std::vector<std::string> names;  // the terms that name it; the first is its name
    std::string english;             // the word that mentions it in an English term
  } things[] = {
      {{"piggy_bank_title", "shop_product_piggy_bank"}, "piggy bank"},
      {{"pinata_title"}, "piñata"},
      {{"journey_title", "journey_welcome_title"}, "journey"},
      {{"item_magnet", "item_magnet_capital"}, "magnet"},
      {{"item_claw", "item_claw_capital"}, "claw"},
      {{"item_shrinker", "item_shrinker_capital"}, "shrinker"},
  };
  const Terms english = TermsOf("en-US");
  for (const auto& thing : things) {
    const std::regex word("\\b" + thing.english + "\\b");
    std::vector<std::string> mentions;
    for (const auto& [key, term] : english) {
      if (std::ranges::count(thing.names, key) == 0 && std::regex_search(Folded("en-US", term.text), word))
        mentions.push_back(key);
    }
    EXPECT_FALSE(mentions.empty()) << thing.english;
    for (const std::string& language : Languages()) {
      const Terms terms = TermsOf(language);
      const std::string name = Folded(language, terms.at(thing.names[0]).text);
      for (const std::string& key : thing.names)
        EXPECT_EQ(Folded(language, terms.at(key).text), name) << language << " " << key;
      const std::string stem = Stem(language, terms.at(thing.names[0]).text);
      for (const std::string& key : mentions) {
        EXPECT_NE(Folded(language, terms.at(key).text).find(stem), std::string::npos)
            << language << " " << key << " does not call " << thing.english << " \"" << name
            << "\": " << terms.at(key).text;
      }
    }
  }
}

// A percentage in a term is written as its language writes one: "{0}%", "{0} %" with a no-break space in
// German, French, Spanish and Russian, "%{0}" in Turkish; but for the sale tip, whose form is fixed.
TEST(TextTest, PercentagesAreWrittenAsEachLanguageWritesThem) {
  static const std::regex percentage(
      R"((\{\d\})(\s|\xc2\xa0|\xe2\x80\xaf)?%|%(\s|\xc2\xa0|\xe2\x80\xaf)?(\{\d\}))");
  for (const std::string& language : Languages()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(language, status);
    locale.setKeywordValue("numbers", "latn", status);
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(locale, status));
    ASSERT_TRUE(U_SUCCESS(status)) << language;
    icu::UnicodeString five;
    format->format(0.05, five);
    // The marks that keep a Latin number's direction in Arabic; the text's own direction does that here.
    for (const UChar32 mark : {0x200e, 0x200f, 0x61c}) five.findAndReplace(icu::UnicodeString(mark), "");
    std::string form;
    five.toUTF8String(form);
    form.replace(form.find('5'), 1, "{0}");
    for (const auto& [key, term] : TermsOf(language)) {
      // The shop's sale tip is given as "{0}% off": every language keeps its "{0}%".
      if (key == "shop_sale_off") {
        EXPECT_NE(term.text.find("{0}%"), std::string::npos) << language << " " << key << ": " << term.text;
        continue;
      }
      for (auto match = std::sregex_iterator(term.text.begin(), term.text.end(), percentage);
           match != std::sregex_iterator(); ++match) {
        std::string found = match->str();
        const std::string argument = match->str(1).empty() ? match->str(4) : match->str(1);
        found.replace(found.find(argument), argument.size(), "{0}");
        EXPECT_EQ(found, form) << language << " " << key << ": " << term.text;
      }
    }
  }
}

// A number in a term has the digits the game's counts and prices are shown in, in Arabic too; and Chinese and
// Japanese set a number or an argument straight against the characters around it, as the rest of their texts
// do.
TEST(TextTest, NumbersHaveOneFormOfDigitsAndChineseAndJapaneseSetThemWithoutBlanks) {
  static const std::regex eastern_digit("\xd9[\xa0-\xa9]|\xdb[\xb0-\xb9]");
  // A kana, a Han character or a full-width mark (three bytes of UTF-8 from U+3000 on), and a digit or an
  // argument.
  const std::string han = "[\xe3-\xe9\xef][\x80-\xbf]{2}";
  const std::string number = R"((\{\d[^}]*\}|\d))";
  static const std::regex blank(han + " " + number + "|" + number + " " + han);
  for (const std::string& language : Languages()) {
    for (const auto& [key, term] : TermsOf(language)) {
      EXPECT_FALSE(std::regex_search(term.text, eastern_digit))
          << language << " " << key << ": " << term.text;
      if (language == "zh-HK" || language == "ja")
        EXPECT_FALSE(std::regex_search(term.text, blank)) << language << " " << key << ": " << term.text;
    }
  }
}

// The characters that came out as no glyph, or as a glyph that draws nothing.
std::string Unseen(std::string_view text, Font font) {
  ShapedText shaped;
  shaped.Shape(text, {.font = font, .fontSize = 40, .richText = true});
  std::string unseen;
  for (size_t i = 0; i < shaped.characters.size(); ++i) {
    const ShapedText::Character& character = shaped.characters[i];
    const char32_t code = shaped.text.characters[i];
    // A no-break space draws nothing either.
    if (character.is_space || u_isUWhiteSpace(static_cast<UChar32>(code)) || code < U' ' ||
        (code >= 0x200b && code <= 0x200f))
      continue;
    for (uint32_t g = character.first_glyph; g < character.first_glyph + character.glyph_count; ++g) {
      const ShapedText::Glyph& glyph = shaped.glyphs[g];
      if (glyph.id == 0 || glyph.face->Outline(glyph.id).empty()) {
        unseen += shaped.text.plain.substr(shaped.text.offsets[i],
                                           shaped.text.offsets[i + 1] - shaped.text.offsets[i]);
        break;
      }
    }
  }
  return unseen;
}

class TextGlyphsTest : public testing::Test {
 protected:
  ~TextGlyphsTest() override { Localization::Reset(); }
};

TEST_F(TextGlyphsTest, EveryTermOfEveryLanguageHasAGlyphForEachCharacter) {
  for (const std::string& language : Languages()) {
    Localization::SetLanguage(language);
    for (const auto& [key, term] : TermsOf(language)) {
      for (const Font font : {Font::Display, Font::Body}) {
        EXPECT_EQ(Unseen(term.text, font), "") << language << " " << key << ": " << term.text;
      }
    }
  }
}

// Log lines and developer messages in Chinese show on the debug pages, whatever the language.
TEST_F(TextGlyphsTest, EveryChineseTextInTheCodeHasItsGlyphs) {
  // The lead bytes of the common ideographs, U+4E00 to U+9FFF, in UTF-8.
  const auto has_ideograph = [](std::string_view text) {
    return std::ranges::any_of(text, [](char byte) {
      return static_cast<unsigned char>(byte) >= 0xe4 && static_cast<unsigned char>(byte) <= 0xe9;
    });
  };
  static const std::regex literal(R"("(?:[^"\\]|\\.)*")");
  int texts = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!has_ideograph(line)) continue;
      for (auto match = std::sregex_iterator(line.begin(), line.end(), literal);
           match != std::sregex_iterator(); ++match) {
        if (!has_ideograph(match->str())) continue;
        ++texts;
        EXPECT_EQ(Unseen(match->str(), Font::Body), "")
            << entry.path().lexically_relative(SourceRoot()) << ": " << match->str();
      }
    }
  }
  EXPECT_GT(texts, 0);
}

}  // namespace
}  // namespace purlwick::test
