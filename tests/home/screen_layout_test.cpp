// What a rectangle can say of the screens around home: each text clear of the pictures beside it, inside what
// holds it and off the screen's edge, at the phone's sizes and the window's, in the languages whose words run
// longest.
#include <functional>

#include "base/format.h"
#include "drive/screen_query.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "home_fixture.h"

namespace purlwick {
namespace {

constexpr const char* kSizes[] = {"540 960", "768 1024", "900 700"};
// The missions' terms that name no mission.
constexpr std::string_view kNotMissionNames[] = {"task_title", "task_refresh_in", "task_bar_hint",
                                                 "task_list_title"};

class ScreenLayoutTest : public test::HomeFixture {
 protected:
  ~ScreenLayoutTest() override { Localization::SetLanguage("en-US"); }

  // Where a label's letters are, in the world.
  static Rect Letters(Node& node) {
    Label& label = *node.GetComponent<Label>();
    return node.LocalToWorld().Bounds(label.Layout().Bounds());
  }
  static Node& Visible(std::string_view path) {
    Node* node = FindVisible(path);
    if (!node) throw std::runtime_error(Format("{0} is not on screen", path));
    return *node;
  }
  static bool Apart(const Rect& a, const Rect& b) { return a.Intersection(b).Empty(); }
  static bool Inside(const Rect& outer, const Rect& inner) {
    return outer.Contains(inner.Min()) && outer.Contains(inner.Max());
  }
  // World units in a screen pixel.
  static float Pixel(std::string_view panel = "MainUI") {
    const Node& screen = Visible(panel);
    return screen.WorldRect().width / ScreenRect(screen).width;
  }
  // Every text shown on and below the node is set at 11 pixels to the em or more, its parents' scales
  // counted.
  static void ExpectReadable(std::string_view panel, std::string_view where) {
    std::vector<Node*> labels;
    const std::function<void(Node&)> gather = [&](Node& node) {
      if (!IsVisible(node)) return;
      if (const Label* label = node.GetComponent<Label>(); label && !label->Text().empty())
        labels.push_back(&node);
      for (Node& child : node.Children()) gather(child);
    };
    gather(Visible(panel));
    ASSERT_FALSE(labels.empty()) << where;
    for (Node* node : labels) {
      Label& label = *node->GetComponent<Label>();
      const float pixels = label.Layout().FontSize() * node->LocalToWorld().yAxis.Length() / Pixel(panel);
      EXPECT_GE(pixels, 11.f) << where << " " << node->Path() << " \"" << label.Text() << "\"";
    }
  }
  static void VisibleLabels(Node& node, std::string_view name, std::vector<Node*>& found) {
    if (!IsVisible(node)) return;
    if (node.Name() == name && node.GetComponent<Label>() && !node.GetComponent<Label>()->Text().empty())
      found.push_back(&node);
    for (Node& child : node.Children()) VisibleLabels(child, name, found);
  }
};

// Each day's card has one place for each thing the day pays, and their counts stand apart, inside the card.
TEST_F(ScreenLayoutTest, ALoginCardShowsWhatItsDayPaysWithItsCountsApart) {
  OpenHome(20);
  Play("tap DailyRewardIcon\n until DailyRewardUIView/BtnOk\n wait 1");
  for (const char* size : kSizes) {
    Play(Format("size {0}\n wait 0.5", size));
    for (const auto& row : Tables().TbDailyReward.DataList()) {
      SCOPED_TRACE(Format("{0} day {1}", size, row.Day));
      Node& card = Visible(Format("DailyRewardUIView/Day{0}", row.Day));
      std::vector<Node*> counts;
      VisibleLabels(card, "TextReward", counts);
      const auto items = std::ranges::count(row.Reward, ';') + 1;
      ASSERT_EQ(std::ssize(counts), items);
      for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_TRUE(Inside(card.WorldRect(), Letters(*counts[i])));
        for (size_t j = i + 1; j < counts.size(); ++j)
          EXPECT_TRUE(Apart(Letters(*counts[i]), Letters(*counts[j])));
      }
    }
  }
}

// The settings' names end before their switches and the feedback button; the two links' names stay on their
// buttons.
TEST_F(ScreenLayoutTest, TheSettingsNamesKeepClearOfTheirSwitches) {
  OpenHome(20);
  const std::pair<const char*, const char*> rows[] = {
      {"MusicLine", "musicbtn"},
      {"SoundLine", "soundbtn"},
      {"VibrationLine", "Vibrationbtn"},
      {"HomeGroup/FeedbackLine", "HomeGroup/Button (feedback)"}};
  for (const char* language : {"ms", "de", "ru", "id", "fr", "vi", "pt"}) {
    Localization::SetLanguage(language);
    Play("open SettingUI\n wait 1");
    for (const char* size : kSizes) {
      Play(Format("size {0}\n wait 0.3", size));
      for (const auto& [line, control] : rows) {
        SCOPED_TRACE(Format("{0} {1} {2}", language, size, line));
        const Rect name = Letters(Visible(Format("SettingUI/{0}/Text (Label)", line)));
        const Rect button = Visible(Format("SettingUI/{0}", control)).WorldRect();
        EXPECT_LT(name.Max().x + 8 * Pixel(), button.x);
      }
      for (const char* link : {"Button(privacy)", "Button (term)"}) {
        SCOPED_TRACE(Format("{0} {1} {2}", language, size, link));
        // Clear of the button's rounded rim.
        const Rect button = Visible(Format("SettingUI/{0}", link)).WorldRect();
        const Rect face{button.x + 6 * Pixel(), button.y, button.width - 12 * Pixel(), button.height};
        EXPECT_TRUE(Inside(face, Letters(Visible(Format("SettingUI/{0}/Text (Label)", link)))));
      }
    }
    Play("back\n gone SettingUI");
  }
}

// The full bank's advice stays left of the chest's bubble and its tail.
TEST_F(ScreenLayoutTest, ThePiggyBanksAdviceStaysOffTheChestsBubble) {
  OpenHome(36);
  // The bank's period starts with its first coins.
  Play(
      "play 1\n through PiggyCompelet/ContinueBtn 60\n tap PiggyCompelet/ContinueBtn\n calm MainUI/Btn_Level "
      "30");
  Play("piggy 1200\n wait 1");
  Play("open PiggyBank\n until PiggyBank/ButtonGreen\n wait 1");
  for (const char* language : {"de", "pt", "nl-NL", "ru", "ms", "es", "fr", "th", "tr", "ar"}) {
    Localization::SetLanguage(language);
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", language, size));
      Play(Format("size {0}\n wait 0.3", size));
      const Rect advice = Letters(Visible("PiggyBank/TipsTxt"));
      EXPECT_TRUE(Apart(advice, Visible("PiggyBank/BubbleBg").WorldRect()));
      EXPECT_TRUE(Apart(advice, Visible("PiggyBank/BubbleBgArrow").WorldRect()));
    }
  }
}

// A mission's name, on one line or two, stays above its progress bar and inside its row, whatever the
// mission: at the readable floor a name takes more lines than where it may shrink further.
TEST_F(ScreenLayoutTest, AMissionsNameStaysAboveItsBar) {
  Play("host {\"notifications\": \"deny\"}\n level 16\n until MainUI/Btn_Level 60\n gone LoadingCanvas");
  Play("calm MainUI/Btn_Level 30");
  for (const char* language : {"ru", "id", "ms", "en-US", "de", "ar", "es", "fr", "it", "ja", "ko", "nl-NL",
                               "pt", "th", "tr", "vi", "zh-HK"}) {
    Localization::SetLanguage(language);
    Play("open MissIonsMain\n until MissIonsMain/ScrollView\n wait 1.5");
    for (const char* size : kSizes) {
      Play(Format("size {0}\n wait 0.3", size));
      Node& page = Visible("MissIonsMain");
      std::vector<Node*> names;
      VisibleLabels(page, "NameTxt", names);
      ASSERT_FALSE(names.empty());
      for (Node* name : names) {
        const Node& bar = *name->Parent()->Find("BoxSlider");
        const float row_top = name->Parent()->Find("Bg")->WorldRect().Max().y;
        for (const std::string& key : Localization::Keys()) {
          if (!key.starts_with("task_") || key.starts_with("task_info") ||
              std::ranges::find(kNotMissionNames, key) != std::end(kNotMissionNames))
            continue;
          name->GetComponent<Label>()->SetText(Format(*Localization::Find(key), 20));
          SCOPED_TRACE(Format("{0} {1} {2}", language, size, key));
          EXPECT_LT(bar.WorldRect().Max().y + 4 * Pixel(), Letters(*name).y);
          EXPECT_LT(Letters(*name).Max().y, row_top - 2 * Pixel());
        }
      }
    }
    Play("tap MissIonsMain/BtnClose\n gone MissIonsMain");
  }
}

// Once every mission is claimed, the time to the next set stands on its pill apart from what it is the time
// of.
TEST_F(ScreenLayoutTest, TheNextSetsTimeStandsApartFromItsCaption) {
  Play("host {\"notifications\": \"deny\"}\n level 16\n until MainUI/Btn_Level 60\n gone LoadingCanvas");
  Play("calm MainUI/Btn_Level 30");
  for (const char* language : {"ru", "id", "ms", "en-US", "de", "ar", "es", "fr", "it", "ja", "ko", "nl-NL",
                               "pt", "th", "tr", "vi", "zh-HK"}) {
    Localization::SetLanguage(language);
    Play("open MissIonsMain\n until MissIonsMain/ScrollView\n wait 1.5");
    Node& time = *Visible("MissIonsMain").FindDeep("TimeTxt");
    Node& pill = *time.Parent();
    pill.SetActive(true);
    // The longest time the pill shows, a whole day less a minute.
    time.GetComponent<Label>()->SetText("23H59M");
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", language, size));
      Play(Format("size {0}\n wait 0.3", size));
      const Rect caption = Letters(*pill.Find("Caption"));
      const Rect shown = Letters(time);
      EXPECT_GT(std::max(shown.x - caption.Max().x, caption.x - shown.Max().x), 4 * Pixel());
      EXPECT_TRUE(Inside(pill.WorldRect(), caption));
      EXPECT_TRUE(Inside(pill.WorldRect(), shown));
    }
    Play("tap MissIonsMain/BtnClose\n gone MissIonsMain");
  }
}

// The times under home's right column end before the screen's edge, and the left column's names after the
// other.
TEST_F(ScreenLayoutTest, TheRightColumnsTimesEndBeforeTheScreensEdge) {
  FixedSwitches::Current().IsOpenRank = true;
  Play(R"(host {"notifications": "deny", "ab": {"race_switch_1": 1}})");
  Play("level 30\n until MainUI/Btn_Level 60\n gone LoadingCanvas\n calm MainUI/Btn_Level 30");
  for (const char* language : {"th", "vi", "ar", "zh-HK", "id", "ms", "ru", "de", "en-US", "es", "fr", "it",
                               "ja", "ko", "nl-NL", "pt", "tr"}) {
    Localization::SetLanguage(language);
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", language, size));
      Play(Format("size {0}\n wait 1.5", size));
      const float edge = Visible("MainUI").WorldRect().Max().x - 8 * Pixel();
      std::vector<Node*> times;
      VisibleLabels(Visible("MainUI/RightRoot"), "Text_Time", times);
      VisibleLabels(Visible("MainUI/Btn_Journey"), "Text (Label)", times);
      ASSERT_GE(times.size(), 2u);
      for (Node* time : times) EXPECT_LT(Letters(*time).Max().x, edge) << TextOf(*time).value_or("");
      // The race's place stands left of the flag's pole, which the art puts 26/128 of the icon right of its
      // middle.
      const Rect icon = Visible("MainUI/FennwFight/Icon").WorldRect();
      const float pole = icon.Center().x + icon.width * 26 / 128 - 2 * Pixel();
      EXPECT_LT(Letters(Visible("MainUI/FennwFight/Text")).Max().x, pole);
      // And the left column's names keep off the other edge.
      const float left = Visible("MainUI").WorldRect().x + 4 * Pixel();
      std::vector<Node*> names;
      VisibleLabels(Visible("MainUI/LeftRoot"), "Text_Time", names);
      for (Node* name : names) EXPECT_GT(Letters(*name).x, left) << TextOf(*name).value_or("");
    }
  }
}

// On a super-hard level with the collect event and the cup on, the top row's level, chips and the collect
// timer's plate stand apart in every language.
TEST_F(ScreenLayoutTest, AHardLevelsTopRowStandsApart) {
  FixedSwitches::Current().IsOpenRank = true;
  Play(R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 1}})");
  Play("level 150\n until MainUI/Btn_Level 60\n gone LoadingCanvas\n board\n wait 2");
  for (const std::string& language : Localization::Languages()) {
    Localization::SetLanguage(language);
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", language, size));
      Play(Format("size {0}\n wait 0.3", size));
      const Rect level = Letters(Visible("GameUIPanel/leveltext/SuperHard/LevelText"));
      const Rect cake = Visible("GameUIPanel/CollectItemBar2/Icon").WorldRect();
      const Rect chip = Visible("GameUIPanel/FennowCupChip").WorldRect();
      const Rect timer = Visible("GameUIPanel/CollectItemBar2/TimePlate").WorldRect();
      EXPECT_LT(level.Max().x, cake.x);
      EXPECT_GT(timer.y - chip.Max().y, 4 * Pixel("GameUIPanel"));
    }
  }
}

// Every text on home, the settings, the missions' help and the login reward is set at 11 pixels to the em or
// more, at every size of window.
TEST_F(ScreenLayoutTest, NoTextIsSetBelowAReadableSize) {
  OpenHome(20);
  const auto check = [](std::string_view panel, std::string_view where) { ExpectReadable(panel, where); };
  for (const char* language : {"th", "en-US", "de", "ru", "ar", "ja", "vi", "ms"}) {
    Localization::SetLanguage(language);
    for (const char* size : kSizes) {
      Play(Format("size {0}\n wait 0.5", size));
      check("MainUI", Format("{0} {1} home", language, size));
      Play("open SettingUI\n wait 1");
      check("SettingUI", Format("{0} {1} settings", language, size));
      Play("tap SettingUI/closebtn\n gone SettingUI");
      Play("open MissionsHelp\n wait 1");
      check("MissionsHelp", Format("{0} {1} missions help", language, size));
      Play("tap MissionsHelp/ButtonContinue\n gone MissionsHelp");
      Play("tap DailyRewardIcon\n until DailyRewardUIView/BtnOk\n wait 1");
      check("DailyRewardUIView", Format("{0} {1} login reward", language, size));
      Play("tap DailyRewardUIView/BtnClose\n gone DailyRewardUIView");
    }
  }
}

// The collect page's hint has room for two lines at its own size, rather than shrinking to the floor; the
// three-in-one offer's counts read at the size of the prices under them.
TEST_F(ScreenLayoutTest, TheCollectHintAndTheOffersCountsKeepTheirSize) {
  OpenHome(40);
  // The em as drawn, in pixels.
  const auto drawn = [](Node& node) {
    Label& label = *node.GetComponent<Label>();
    return label.Layout().FontSize() * node.LocalToWorld().yAxis.Length() / Pixel();
  };
  for (const char* language : {"en-US", "de", "fr", "ru", "ja", "ar", "th", "vi"}) {
    Localization::SetLanguage(language);
    Play("open CollectUI\n until CollectUI/Tips/Hint\n wait 1.5");
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", language, size));
      Play(Format("size {0}\n wait 0.3", size));
      Node& hint = Visible("CollectUI/Tips/Hint");
      EXPECT_GE(hint.GetComponent<Label>()->Layout().FontSize(),
                0.85f * hint.GetComponent<Label>()->fontSize);
      EXPECT_GE(drawn(hint), 11.f);
    }
    Play("tap CollectUI/Close\n gone CollectUI");
    Play("open IapBundle3In1UIView\n until IapBundle3In1UIView/BtnClose\n wait 1");
    for (const char* size : kSizes) {
      Play(Format("size {0}\n wait 0.3", size));
      for (int bundle = 1; bundle <= 3; ++bundle) {
        SCOPED_TRACE(Format("{0} {1} bundle {2}", language, size, bundle));
        const float price = drawn(Visible(Format("IapBundle3In1UIView/BtnBuyBundle_{0}/Text", bundle)));
        std::vector<Node*> counts;
        VisibleLabels(Visible(Format("IapBundle3In1UIView/Bundle_{0}", bundle)), "cntTxt", counts);
        ASSERT_EQ(counts.size(), 4u);
        for (Node* count : counts) EXPECT_GE(drawn(*count), 0.85f * price) << TextOf(*count).value_or("");
      }
    }
    Play("tap IapBundle3In1UIView/BtnClose\n gone IapBundle3In1UIView");
  }
}

// A long name in the left column takes two lines rather than shrinking far below its neighbours.
TEST_F(ScreenLayoutTest, TheLeftColumnsNamesKeepNearTheirNeighboursSize) {
  OpenHome(40);
  for (const char* language : {"en-US", "de", "fr", "id", "th", "ar", "ru", "ja", "vi", "ms"}) {
    Localization::SetLanguage(language);
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", language, size));
      Play(Format("size {0}\n wait 0.5", size));
      std::vector<Node*> names;
      VisibleLabels(Visible("MainUI/LeftRoot"), "Text_Time", names);
      ASSERT_GE(names.size(), 3u);
      float largest = 0;
      for (Node* name : names) largest = std::max(largest, name->GetComponent<Label>()->Layout().FontSize());
      for (Node* name : names)
        EXPECT_GE(name->GetComponent<Label>()->Layout().FontSize(), 0.7f * largest)
            << TextOf(*name).value_or("");
    }
  }
}

}  // namespace
}  // namespace purlwick
