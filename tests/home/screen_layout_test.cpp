// What a rectangle can say of the screens around home: each text clear of the pictures beside it, inside what
// holds it and off the screen's edge, at the phone's sizes and the window's, in the languages whose words run
// longest.
#include <algorithm>
#include <array>
#include <functional>

#include "base/format.h"
#include "drive/screen_query.h"
#include "engine/animation/components.h"
#include "engine/render/draw_list.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "features/events/race/model/race_ui_logic.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/pinata_logic.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "home_fixture.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_data_manager.h"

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
  // Inside, or on its edges to within `slack`: for a text's lines, which may fill their box.
  static bool Within(const Rect& outer, const Rect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
  }
  // Inside the popup frame's margins: 70 in from its sides and 90 up from its bottom.
  static Rect Margins(const Node& frame) {
    const Rect local = frame.LocalRect();
    return frame.LocalToWorld().Bounds(
        Rect{local.x + 70, local.y + 90, local.width - 140, local.height - 90});
  }
  // The paws that the popup frame's art draws in its bottom corners, each within 43 to 113 of its side and
  // 66 to 134 up, in the frame's own units.
  static std::array<Rect, 2> Paws(const Node& frame) {
    const Rect local = frame.LocalRect();
    return {frame.LocalToWorld().Bounds(Rect{local.x + 43, local.y + 66, 70, 68}),
            frame.LocalToWorld().Bounds(Rect{local.Max().x - 113, local.y + 66, 70, 68})};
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

// Today's card glows inside its own edges: each particle's picture, which keeps within the circle its square
// draws, lies inside the card, at every size.
TEST_F(ScreenLayoutTest, TodaysGlowStaysInsideItsCard) {
  OpenHome(20);
  Play("tap DailyRewardIcon\n until DailyRewardUIView/BtnOk\n wait 1");
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 1.5", size));
    std::vector<int> glowing;
    for (int day = 1; day <= 7; ++day) {
      if (FindVisible(Format("DailyRewardUIView/StaticEffect{0}", day))) glowing.push_back(day);
    }
    ASSERT_EQ(glowing.size(), 1u);
    Node& glow = Visible(Format("DailyRewardUIView/StaticEffect{0}", glowing[0]));
    const Rect card = Visible(Format("DailyRewardUIView/Day{0}", glowing[0])).WorldRect();
    // Drawn in world units, moved clear of the list's screen.
    const Vec2 shift{1e5f, 1e5f};
    DrawList list;
    list.Begin({2e5f, 2e5f}, Affine::Trs(shift));
    list.SetTransform(list.WorldToScreen() * glow.LocalToWorld());
    glow.GetComponent<ParticleGraphic>()->Draw(list, Color{1, 1, 1, 1});
    list.End();
    const auto quads = list.Vertices();
    ASSERT_GT(quads.size(), 0u);
    for (size_t i = 0; i + 3 < quads.size(); i += 4) {
      const Vec2 centre = (quads[i].position + quads[i + 2].position) / 2 - shift;
      const float radius = Distance(quads[i].position, quads[i + 1].position) / 2;
      EXPECT_TRUE(Inside(card, Rect{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}))
          << "particle " << i / 4 << " at " << centre.x << ", " << centre.y << " of radius " << radius;
    }
  }
}

// The login reward's claim buttons stand clear of the paws in its frame's bottom corners.
TEST_F(ScreenLayoutTest, TheLoginRewardsButtonsKeepOffTheFramesPaws) {
  OpenHome(20);
  Play("tap DailyRewardIcon\n until DailyRewardUIView/BtnOk\n wait 1");
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.3", size));
    for (const Rect& paw : Paws(Visible("DailyRewardUIView/Frame"))) {
      EXPECT_TRUE(Apart(Visible("DailyRewardUIView/BtnOk").WorldRect(), paw));
      EXPECT_TRUE(Apart(Visible("DailyRewardUIView/BtnDouble").WorldRect(), paw));
    }
  }
}

// The race's and the cup's reward cards, with as many prizes as they show, keep their claims inside the
// frame's margins (70 at its sides, 90 below), off the paws in its bottom corners and clear of the prizes and
// the league's line above them.
TEST_F(ScreenLayoutTest, TheRewardCardsClaimsKeepInsideTheFramesMarginsAndOffItsPaws) {
  OpenHome(30);
  const auto race = std::make_shared<FennowFlightRewardUIData>();
  race->Rank = 1;
  const auto cup = std::make_shared<FennowCupRewardUIData>();
  cup->Rank = 2;
  cup->OldLeague = 1;
  cup->NewLeague = 2;
  for (const int item : {ResourceIdConfig::Coin, ResourceIdConfig::PurlwickMagnet,
                         ResourceIdConfig::PurlwickClaw, ResourceIdConfig::PurlwickShrinker}) {
    race->Rewards.push_back({item, 5});
    cup->Rewards.push_back({item, 5});
  }
  const std::pair<const char*, UIDataPtr> cards[] = {{UIStringConfig::FENNOW_FLIGHT_REWARD, race},
                                                     {UIStringConfig::FENNOW_CUP_REWARD2, cup}};
  for (const auto& [panel, data] : cards) {
    UGUIManager::Instance().ShowUI(panel, data);
    Play(Format("until {0}/RewardDoubleBtn\n wait 1.5", panel));
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} at {1}", panel, size));
      Play(Format("size {0}\n wait 0.3", size));
      const Node& frame = Visible(Format("{0}/Frame", panel));
      const Rect margins = Margins(frame);
      std::vector<Rect> above;
      for (int i = 1; i <= 4; ++i)
        above.push_back(Visible(Format("{0}/RewardItem ({1})", panel, i)).WorldRect());
      if (Node* line = FindVisible(Format("{0}/TextMsg", panel))) above.push_back(Letters(*line));
      for (const char* button : {"RewardBtn", "RewardDoubleBtn"}) {
        const Rect claim = Visible(Format("{0}/{1}", panel, button)).WorldRect();
        EXPECT_TRUE(Inside(margins, claim)) << button << " reaches the frame's rim";
        for (const Rect& paw : Paws(frame)) EXPECT_TRUE(Apart(claim, paw)) << button << " covers a paw";
        for (const Rect& over : above)
          EXPECT_TRUE(Apart(claim, over)) << button << " runs into what is above it";
      }
    }
    Play(Format("size 540 960\n tap {0}/RewardBtn\n gone {0}", panel));
  }
}

// The pinata's card, once a pinata is cracked, keeps the video's button and Continue inside the frame's
// margins, off its paws, apart and clear of the reward above them, at every size.
TEST_F(ScreenLayoutTest, ThePinataCardsButtonsKeepInsideTheFramesMarginsAndOffItsPaws) {
  OpenHome(40);
  PinataDataManager::Instance().SaveLevelRewards();
  UGUIManager::Instance().ShowUI(UIStringConfig::PINATA_GIFTPACK_UIVIEW,
                                 std::make_shared<PinataGiftPackUIData>());
  Play(
      "until PinataGiftPackUIView/Item1Btn\n wait 2.5\n tap Item1Btn\n until PinataGiftPackUIView/AdBtn 5\n "
      "wait 1.5");
  for (const char* size : {"540 960", "540 1200", "768 1024", "900 700"}) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.3", size));
    const Node& frame = Visible("PinataGiftPackUIView/Frame");
    const Rect reward = Visible("PinataGiftPackUIView/RewardItem1").WorldRect();
    const Rect count = Letters(Visible("PinataGiftPackUIView/RewardNum1"));
    const Rect video = Visible("PinataGiftPackUIView/AdBtn").WorldRect();
    const Rect next = Visible("PinataGiftPackUIView/ContinueBtn").WorldRect();
    for (const auto& [name, button] : {std::pair{"AdBtn", video}, std::pair{"ContinueBtn", next}}) {
      EXPECT_TRUE(Inside(Margins(frame), button)) << name << " reaches the frame's rim";
      for (const Rect& paw : Paws(frame)) EXPECT_TRUE(Apart(button, paw)) << name << " covers a paw";
      EXPECT_TRUE(Apart(button, reward) && Apart(button, count)) << name << " runs into the reward";
    }
    EXPECT_TRUE(Apart(video, next));
  }
  Play("size 540 960\n tap PinataGiftPackUIView/ContinueBtn\n gone PinataGiftPackUIView");
}

// In every language the pinata card's buttons say their words at three quarters of their size or more: the
// video's "Open the rest", and Continue both as it opens and as "Collect all" once the video has paid.
TEST_F(ScreenLayoutTest, ThePinataCardsButtonsKeepTheirWordsNearTheirSizeInEveryLanguage) {
  OpenHome(40);
  PinataDataManager::Instance().SaveLevelRewards();
  UGUIManager::Instance().ShowUI(UIStringConfig::PINATA_GIFTPACK_UIVIEW,
                                 std::make_shared<PinataGiftPackUIData>());
  Play(
      "size 900 700\n until PinataGiftPackUIView/Item1Btn\n wait 2.5\n tap Item1Btn\n "
      "until PinataGiftPackUIView/AdBtn 5\n wait 1.5");
  Label& video = *Visible("PinataGiftPackUIView/AdBtn/Text (Label)").GetComponent<Label>();
  Label& next = *Visible("PinataGiftPackUIView/ContinueBtnText").GetComponent<Label>();
  for (const std::string& language : Localization::Languages()) {
    Localization::SetLanguage(language);
    for (const auto& [label, term] :
         {std::pair{&video, "pinata_open_all"}, std::pair{&next, "common_continue"},
          std::pair{&next, "pinata_collect_all"}}) {
      label->SetTerm(term);
      UiLayout::Flush();
      EXPECT_GE(label->Layout().FontSize(), 0.75f * label->fontSize)
          << language << " " << term << " \"" << label->Text() << "\"";
    }
  }
  Localization::SetLanguage("en-US");
  Play("tap PinataGiftPackUIView/ContinueBtn\n gone PinataGiftPackUIView");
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

// The version stands on the settings panel's face above its rim, and the two links between the paws in its
// bottom corners and below the level's buttons, from home and in a level.
TEST_F(ScreenLayoutTest, TheSettingsVersionAndLinksKeepOffThePanelsRimAndPaws) {
  OpenHome(40);
  // The frame's rim takes its bottom 56.
  const auto rim = [](const Node& panel) {
    const Rect local = panel.LocalRect();
    return panel.LocalToWorld().Bounds(Rect{local.x, local.y, local.width, 56});
  };
  for (const char* where : {"home", "level"}) {
    if (std::string_view(where) == "level") Play("board\n wait 1");
    for (const char* language : {"en-US", "de", "ru", "th", "ar", "ja"}) {
      Localization::SetLanguage(language);
      Play(std::string_view(where) == "home"
               ? "open SettingUI\n wait 1"
               : "tap GameUIPanel/Btn_Setting\n until SettingUI/closebtn\n wait 1");
      for (const char* size : kSizes) {
        SCOPED_TRACE(Format("{0} {1} {2}", where, language, size));
        Play(Format("size {0}\n wait 0.3", size));
        const Node& panel = Visible("SettingUI/bg");
        EXPECT_TRUE(Apart(Letters(Visible("SettingUI/Version")), rim(panel)));
        const auto paws = Paws(panel);
        for (const char* link : {"Button(privacy)", "Button (term)"}) {
          const Rect button = Visible(Format("SettingUI/{0}", link)).WorldRect();
          for (const Rect& paw : paws) EXPECT_TRUE(Apart(button, paw)) << link;
          EXPECT_TRUE(Apart(button, Visible("SettingUI/Version").WorldRect())) << link;
          for (const char* above : {"GameGroup/Button (restart)", "GameGroup/Button (quit) "}) {
            if (Node* other = FindVisible(Format("SettingUI/{0}", above)))
              EXPECT_TRUE(Apart(button, other->WorldRect())) << link << " and " << above;
          }
        }
      }
      Play("tap SettingUI/closebtn\n gone SettingUI");
    }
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

// The bank's advice, in three lines too, starts below the floating pig's shadow wherever the pig is in its
// float.
TEST_F(ScreenLayoutTest, ThePiggyBanksAdviceStaysBelowThePig) {
  OpenHome(36);
  Play("open PiggyBank\n until PiggyBank/TipsTxt\n wait 1");
  for (const char* language : {"de", "en-US", "ru", "th", "ar", "ja", "fr", "vi"}) {
    Localization::SetLanguage(language);
    for (const char* size : kSizes) {
      Play(Format("size {0}\n wait 0.3", size));
      // Over a whole float, 2.6 s.
      for (int step = 0; step < 13; ++step) {
        SCOPED_TRACE(Format("{0} {1} at {2} s", language, size, step * 0.2));
        const Rect pig = Visible("PiggyBank/pig/1").WorldRect();
        EXPECT_LT(Letters(Visible("PiggyBank/TipsTxt")).Max().y + 4 * Pixel("PiggyBank"), pig.y);
        Play("wait 0.2");
      }
    }
  }
}

// The three-in-one offer's button to buy them all follows its bundles closely, its discount flag clear of
// them.
TEST_F(ScreenLayoutTest, TheThreeInOneOffersButtonFollowsItsBundles) {
  OpenHome(20);
  Play("open IapBundle3In1UIView\n until IapBundle3In1UIView/BtnBuyAll\n wait 1.5");
  Visible("IapBundle3In1UIView/DiscountFlag");
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.3", size));
    const Rect button = Visible("IapBundle3In1UIView/BtnBuyAll").WorldRect();
    const Rect flag = Visible("IapBundle3In1UIView/DiscountFlag").WorldRect();
    for (const char* bundle : {"Bundle_1", "Bundle_2", "Bundle_3"}) {
      const Rect card = Visible(Format("IapBundle3In1UIView/{0}/Card", bundle)).WorldRect();
      EXPECT_LT(card.y - button.Max().y, button.height) << bundle;
      EXPECT_TRUE(Apart(card, flag)) << bundle;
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

// A mission's name and bar start past the tile that its row's picture draws behind the icon, 20 to 180 of
// the row's own units from its left edge whatever its width.
TEST_F(ScreenLayoutTest, AMissionsNameAndBarStartPastItsIconsTile) {
  Play("host {\"notifications\": \"deny\"}\n level 16\n until MainUI/Btn_Level 60\n gone LoadingCanvas");
  Play("calm MainUI/Btn_Level 30");
  for (const char* language : {"en-US", "de", "ru", "th", "ar", "ja", "zh-HK"}) {
    Localization::SetLanguage(language);
    Play("open MissIonsMain\n until MissIonsMain/ScrollView\n wait 1.5");
    for (const char* size : kSizes) {
      Play(Format("size {0}\n wait 0.3", size));
      std::vector<Node*> names;
      VisibleLabels(Visible("MissIonsMain"), "NameTxt", names);
      ASSERT_FALSE(names.empty());
      for (Node* name : names) {
        SCOPED_TRACE(Format("{0} {1} {2}", language, size, TextOf(*name).value_or("")));
        const Node& row = *name->Parent()->Find("Bg");
        const Rect local = row.LocalRect();
        const float tile = row.LocalToWorld().Bounds(Rect{local.x + 20, local.y, 160, local.height}).Max().x;
        EXPECT_GT(Letters(*name).x, tile + 4 * Pixel("MissIonsMain"));
        EXPECT_GT(name->Parent()->Find("BoxSlider")->WorldRect().x, tile + 4 * Pixel("MissIonsMain"));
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
      // The race's place stands above the flag, whose top the art puts 27/128 of the icon above its middle.
      const Rect icon = Visible("MainUI/FennwFight/Icon").WorldRect();
      EXPECT_GT(Letters(Visible("MainUI/FennwFight/Text")).y, icon.Center().y + icon.height * 27 / 128);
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
      // The plate's art draws its flame up to 128 left of its middle and its bolt from 122 right of it.
      const Node& plate = Visible("GameUIPanel/leveltext/SuperHard");
      const Rect local = plate.LocalRect();
      const float middle = local.x + local.width / 2;
      const Rect between = plate.LocalToWorld().Bounds(Rect{middle - 128, local.y, 250, local.height});
      EXPECT_TRUE(Inside(between, level)) << "the level runs into the plate's flame or bolt";
    }
  }
  // The counter and its timer's plate keep a gap before the settings button and stand within its height.
  Localization::SetLanguage("en-US");
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.3", size));
    const Rect gear = Visible("GameUIPanel/TopBar/Btn_Setting").WorldRect();
    const Rect counter = Visible("GameUIPanel/CollectItemBar2/Bg").WorldRect();
    const Rect timer = Visible("GameUIPanel/CollectItemBar2/TimePlate").WorldRect();
    EXPECT_GE(gear.x - std::max(counter.Max().x, timer.Max().x), 5 * Pixel("GameUIPanel"));
    EXPECT_GE(timer.y, gear.y) << "the timer's plate hangs below the settings button";
    EXPECT_LE(counter.Max().y, gear.Max().y);
  }
}

// A window wider than the phone's gives the level's clock room on its left to keep its size in the languages
// that write the time longest ("2 phút 20 giây"), its plate growing clear of the level's plate and the
// settings; on the phone's width it keeps its plate. Resizing the window lays it out again.
class TopRowClockLanguageTest : public ScreenLayoutTest, public testing::WithParamInterface<const char*> {};

TEST_P(TopRowClockLanguageTest, AWideWindowGivesTheLevelsClockRoomToKeepItsSize) {
  Play(Format(R"(host {{"language": "{0}", "notifications": "deny", "ab": {{"colletc_switch_3": 1}}}})",
              GetParam()));
  Play("level 150\n until MainUI/Btn_Level 60\n gone LoadingCanvas\n board\n wait 2");
  for (const char* size : {"900 700", "540 960", "768 1024", "540 1200", "900 700"}) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.1", size));
    Node& time = Visible("GameUIPanel/CollectItemBar2/Time");
    const Rect plate = Visible("GameUIPanel/CollectItemBar2/TimePlate").WorldRect();
    const Rect gear = Visible("GameUIPanel/TopBar/Btn_Setting").WorldRect();
    EXPECT_LT(Letters(Visible("GameUIPanel/leveltext/SuperHard/LevelText")).Max().x, plate.x);
    EXPECT_GE(gear.x - plate.Max().x, 5 * Pixel("GameUIPanel"));
    const Rect screen = Visible("GameUIPanel").WorldRect();
    if (screen.width * 16 <= screen.height * 9 * 1.2f) continue;
    Label& label = *time.GetComponent<Label>();
    EXPECT_GE(label.Layout().FontSize(), 0.95f * label.fontSize) << TextOf(time).value_or("");
    const Rect letters = Letters(time);
    EXPECT_TRUE(letters.x >= plate.x && letters.Max().x <= plate.Max().x) << "the time runs off its plate";
  }
}

INSTANTIATE_TEST_SUITE_P(LongTimes, TopRowClockLanguageTest, testing::Values("th", "vi", "ru"));

// A journey level's settings button stands where the main line's does, in the top right corner at every
// width, clear of the countdown's plate, which keeps clear of the coins.
TEST_F(ScreenLayoutTest, AJourneyLevelsSettingsStandInTheTopRightCorner) {
  OpenHome(40);
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5\n tap JourneyMain/Btn_Go");
  Play("until JourneyTimeItem/Time 20\n gone JourneyEnterGameTip 20\n wait 1");
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.3", size));
    const float pixel = Pixel("GameUIPanel");
    const Rect screen = Visible("GameUIPanel").WorldRect();
    const Rect gear = Visible("JourneyTimeItem/Btn_Setting").WorldRect();
    const Rect plate = Visible("JourneyTimeItem/Plate").WorldRect();
    const Rect coins = Visible("GameUIPanel/Btn_Coin").WorldRect();
    EXPECT_LE(screen.Max().x - gear.Max().x, 30 * pixel) << "the settings stand in the corner";
    EXPECT_GE(gear.x - plate.Max().x, 4 * pixel) << "the settings stand off the countdown's plate";
    EXPECT_GE(plate.x - coins.Max().x, 4 * pixel);
    for (const char* star : {"Star1Bg", "Star2Bg", "Star3Bg"})
      EXPECT_TRUE(Inside(plate, Visible(Format("JourneyTimeItem/{0}", star)).WorldRect())) << star;
  }
}

// The race entrance's place, in the languages that write it longest, keeps the size it is set at on the
// tile's face, clear of its rim (the 14 units of outline and light round its edge), above the flag, whose top
// stands 27/128 of the icon's height above its middle.
class RacePlaceLanguageTest : public ScreenLayoutTest, public testing::WithParamInterface<const char*> {};

TEST_P(RacePlaceLanguageTest, TheRacesPlaceKeepsItsSizeOnTheTilesFaceAboveTheFlag) {
  Play(Format(R"(host {{"language": "{0}", "notifications": "deny", "ab": {{"race_switch_1": 1}}}})",
              GetParam()));
  Play(R"(level 25
          through FennowFlightActivityWelcome/BtnClose 60
          tap FennowFlightActivityWelcome/BtnClose
          until FennowFlight/GuideMask
          tap BtnGuide
          tap FennowFlight/BtnClose
          gone FennowFlight
          play 1
          relaunch
          through MainUI/Btn_Level 60
          wait 2)");
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.3", size));
    Node& text = Visible("FennwFight/Text");
    const Rect place = Letters(text);
    const Node& tile = Visible("FennwFight/Tile");
    const Rect local = tile.LocalRect();
    const Rect face =
        tile.LocalToWorld().Bounds(Rect{local.x + 14, local.y, local.width - 28, local.height - 14});
    const Rect icon = Visible("FennwFight/Icon").WorldRect();
    EXPECT_TRUE(Inside(face, place)) << "the place runs onto the tile's rim";
    EXPECT_GT(place.y, icon.Center().y + icon.height * 27 / 128) << "the place runs into the flag";
    Label& label = *text.GetComponent<Label>();
    EXPECT_GE(label.Layout().FontSize(), 0.9f * label.fontSize) << "the place shrinks to fit";
  }
}
INSTANTIATE_TEST_SUITE_P(LongestPlaces, RacePlaceLanguageTest,
                         testing::Values("ar", "vi", "id", "ms", "zh", "en", "de", "ru", "ja", "th"));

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

// A long name in the left column takes two lines rather than shrinking far below its neighbours, and breaks
// only between its words: in the languages written with spaces, never more lines than words.
TEST_F(ScreenLayoutTest, TheLeftColumnsNamesKeepNearTheirNeighboursSize) {
  OpenHome(40);
  for (const char* language : {"en-US", "de", "fr", "id", "th", "ar", "ru", "ja", "vi", "ms"}) {
    Localization::SetLanguage(language);
    Play("wait 1.1");  // the entrances' names follow the language on their next tick
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", language, size));
      Play(Format("size {0}\n wait 0.5", size));
      std::vector<Node*> names;
      VisibleLabels(Visible("MainUI/LeftRoot"), "Text_Time", names);
      ASSERT_GE(names.size(), 3u);
      float largest = 0;
      for (Node* name : names) largest = std::max(largest, name->GetComponent<Label>()->Layout().FontSize());
      for (Node* name : names) {
        const std::string text = TextOf(*name).value_or("");
        const TextLayout& layout = name->GetComponent<Label>()->Layout();
        EXPECT_GE(layout.FontSize(), 0.8f * largest) << text;
        if (std::string_view(language) != "th" && std::string_view(language) != "ja")
          EXPECT_LE(layout.LineCount(), std::ranges::count(text, ' ') + 1) << text << ": a word split";
      }
    }
  }
}

// Each name of home's columns has the room of its one or two lines clear of the next entrance below it: its
// tile, its icon and its red dot at the dot's fullest pulse, with a gap between; and the left column, names
// included, ends above the streak's button below it, its names still readable where it shrinks to fit. With
// the remove-ads entrance at its top, which makes the left column its tallest, in every language whose names
// run long, at the phone's sizes and the window's.
TEST_F(ScreenLayoutTest, TheColumnsNamesKeepClearOfTheNextEntrance) {
  FixedSwitches::Current().IsOpenRank = true;
  FixedSwitches::Current().IsOpenDailyStreak = true;
  Play(R"(host {"notifications": "deny", "ab": {"race_switch_1": 1}})");
  Play("level 30");
  driver.WhenSavesLoaded([] { UserDataManager::Instance().SetHasShowFullAd(); });
  Play("until MainUI/Btn_Level 60\n gone LoadingCanvas\n calm MainUI/Btn_Level 30");
  Visible("MainUI/LeftRoot/MoveADS");
  Visible("MainUI/Btn_DailyStreak/Tile");
  for (const char* language :
       {"en-US", "de", "ru", "th", "vi", "ja", "tr", "es", "fr", "it", "pt", "id", "ms"}) {
    Localization::SetLanguage(language);
    Play("wait 1.1");  // the entrances' names follow the language on their next tick
    for (const char* size : {"540 960", "768 1024", "900 700", "540 1200"}) {
      // The column fits itself to the screen at its next tick.
      Play(Format("size {0}\n wait 1.1", size));
      for (const char* side : {"LeftRoot", "RightRoot"}) {
        Node& column = Visible(Format("MainUI/{0}", side));
        std::vector<Node*> entrances;
        for (Node& child : column.Children()) {
          if (!IsVisible(child)) continue;
          entrances.push_back(&child);
          // Every entrance's dot, as if something waited behind each.
          if (Node* dot = child.Find("Icon_RedDots")) dot->SetActive(true);
        }
        UiLayout::Rebuild(column);
        ASSERT_GE(entrances.size(), 2u) << side;
        const float gap = 2 * Pixel();
        for (size_t i = 0; i < entrances.size(); ++i) {
          Node& caption = *entrances[i]->Find("Text_Time");
          if (!IsVisible(caption)) continue;
          SCOPED_TRACE(Format("{0} {1} {2} \"{3}\"", language, size, entrances[i]->Name(),
                              TextOf(caption).value_or("")));
          const Rect room = caption.WorldRect();
          // Its lines may fill the room to its edges.
          const Rect letters = Letters(caption);
          EXPECT_TRUE(Within(room, letters, Pixel() / 2))
              << "the name runs out of its room: " << letters.ToString() << " in " << room.ToString();
          const float em = caption.GetComponent<Label>()->Layout().FontSize() *
                           caption.LocalToWorld().yAxis.Length() / Pixel();
          EXPECT_GE(em, 11.f) << "the name is set too small to read";
          if (i + 1 == entrances.size()) {
            if (std::string_view(side) == "RightRoot") continue;
            const Node* below = FindVisible("MainUI/Btn_DailyStreak/Tile");
            if (!below) below = &Visible("MainUI/Btn_Level");
            EXPECT_GT(room.y, below->WorldRect().Max().y + gap) << "the column runs onto " << below->Name();
            continue;
          }
          Node& next = *entrances[i + 1];
          Node& dot = *next.Find("Icon_RedDots");
          // The dot pulses by a twentieth either way of its size.
          const Rect fullest = Rect::FromCenter(dot.WorldRect().Center(),
                                                dot.WorldRect().Size() * (1.05f / dot.LocalScale().y));
          for (const Rect& part : {next.Find("Tile")->WorldRect(), next.Find("Icon")->WorldRect(), fullest})
            EXPECT_GT(room.y, part.Max().y + gap) << "onto " << next.Name() << " at " << part.ToString();
        }
      }
    }
  }
}

// The spin's countdown under its wheel, at its longest, reads well above the smallest size that a text may be
// set at, where its outline fills the letters in; on the stand's plate and clear of its clock.
TEST_F(ScreenLayoutTest, TheSpinsCountdownReadsAboveTheFloor) {
  OpenHome(20);
  Play("open LuckySpinUI\n until LuckySpinUI/DecText\n wait 1");
  for (const char* language :
       {"vi", "th", "ru", "de", "fr", "id", "ms", "pt", "en-US", "ja", "tr", "es", "it"}) {
    Localization::SetLanguage(language);
    Node& text = Visible("LuckySpinUI/DecText");
    text.GetComponent<Label>()->SetText(Format(*Localization::Find("act_wheel_next"),
                                               TimerUtil::FormatActivityTime(23 * 3600 + 59 * 60 + 59)));
    for (const char* size : {"540 960", "768 1024", "900 700", "540 1200"}) {
      SCOPED_TRACE(Format("{0} {1} \"{2}\"", language, size, TextOf(text).value_or("")));
      Play(Format("size {0}\n wait 0.3", size));
      Label& label = *text.GetComponent<Label>();
      const float em = label.Layout().FontSize() * text.LocalToWorld().yAxis.Length() / Pixel("LuckySpinUI");
      EXPECT_GE(em, 14.f);
      const Rect letters = Letters(text);
      // The plate's art draws its rim in its top 8 and its lip in its bottom 16.
      const Node& plate = Visible("LuckySpinUI/Plate");
      const Rect local = plate.LocalRect();
      EXPECT_TRUE(
          Within(plate.LocalToWorld().Bounds(Rect{local.x, local.y + 16, local.width, local.height - 24}),
                 letters, Pixel("LuckySpinUI") / 2))
          << "the countdown runs onto the plate's rim";
      if (Node* clock = FindVisible("LuckySpinUI/Time")) EXPECT_TRUE(Apart(letters, clock->WorldRect()));
    }
  }
}

}  // namespace
}  // namespace purlwick
