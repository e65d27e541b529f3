// How the journey's maps lay out in the real game, at a phone's sizes, a tablet's and a landscape window's:
// the star rows beside the nodes, the first level above the bottom frame, the art across the window, the
// road's end at the last level under the theme's scenery, the Go button inside the frame, a journey level's
// coins beside its clock, and a story paper's words on its sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/ui/journey_base_main.h"
#include "features/journey/ui/journey_missions_paper.h"
#include "features/journey/ui/journey_themes.h"
#include "framework/ui/ugui_manager.h"
#include "home/home_fixture.h"
#include "player/panel_names.h"

namespace purlwick::test {
namespace {

constexpr const char* kSizes[] = {"540 960", "540 1200", "768 1024", "900 700"};

// A level's node on the map and the row of its stars, in pixels from the bottom left.
struct MapLevel {
  std::string number;
  Rect node;
  std::optional<Rect> stars;
};

bool IsLevelNode(const Node& node) {
  const std::string& name = node.Name();
  return name.starts_with("LevelBlock") || (name.size() == 5 && name.starts_with("Item"));
}

std::vector<MapLevel> LevelsOn(Node& scroll) {
  std::vector<MapLevel> levels;
  scroll.Visit([&levels](Node& node) {
    if (!IsLevelNode(node) || !IsVisible(node)) return;
    MapLevel level{TextOf(node).value_or(""), ScreenRect(node), std::nullopt};
    node.Visit([&level](Node& star) {
      if (!IsVisible(star) ||
          !(star.Name().starts_with("LightStart") || star.Name().starts_with("GrayStart")))
        return;
      const Rect rect = ScreenRect(star);
      level.stars = level.stars ? level.stars->Union(rect) : rect;
    });
    levels.push_back(std::move(level));
  });
  return levels;
}

// No star row covers the number of its own level, the current one's included.
void ExpectNumbersClearOfStars(Node& scroll) {
  scroll.Visit([](Node& level) {
    if (!IsLevelNode(level) || !IsVisible(level)) return;
    std::optional<Rect> stars;
    std::vector<Rect> letters;
    level.Visit([&](Node& inner) {
      if (!IsVisible(inner)) return;
      if (inner.Name().starts_with("LightStart") || inner.Name().starts_with("GrayStart"))
        stars = stars ? stars->Union(inner.WorldRect()) : inner.WorldRect();
      if (Label* label = inner.GetComponent<Label>(); label && !label->Text().empty())
        letters.push_back(inner.LocalToWorld().Bounds(label->Layout().Bounds()));
    });
    for (const Rect& number : letters)
      if (stars) EXPECT_TRUE(stars->Intersection(number).Empty()) << TextOf(level).value_or("");
  });
}

// Each segment's ground and scenery reach past the sides of a phone's or a tablet's view, so that nothing of
// them ends in a straight line at a segment's edge; on a landscape window, a ground with a pattern of its own
// (stripes, checks) runs on beside them in its tile, the others on their plain colour.
void ExpectArtAcross(Node& scroll, bool landscape) {
  const Rect view = ScreenRect(scroll);
  scroll.Visit([&](Node& node) {
    const std::string& name = node.Name();
    const bool art = name == "Ground" || name == "Deco" || name == "Scenery";
    const bool tile = name == "Lawn" || name == "Checks";
    if (!(art || tile) || !IsVisible(node) || (art && landscape)) return;
    const Rect rect = ScreenRect(node);
    EXPECT_LE(rect.Min().x, view.Min().x) << node.Path();
    EXPECT_GE(rect.Max().x, view.Max().x) << node.Path();
  });
}

class JourneyMapLayout : public HomeFixture {
 protected:
  // The themed map in the preview the debug panel gives: levels before `current` won with 1, 2, 3... stars.
  template <class Panel>
  void Preview(const char* panel, int current, int count) {
    auto data = std::make_shared<JourneyBaseMainUIData>();
    data->IsDebugPreview = true;
    data->DebugCurrentLevelId = current;
    data->DebugMaxLevelId = count;
    data->DebugGetStarCount = [current](int level) { return level < current ? (level - 1) % 3 + 1 : 0; };
    UGUIManager::Instance().ShowUI<Panel>(panel, std::move(data));
    Play(Format("until {0}/Btn_Go\n wait 1.5", panel));
  }

  // At each size: no star row on another level's node or on its own level's number, and the first level's
  // stars above the bottom frame while the map rests at its bottom, where a map opens at its first levels.
  void ExpectStarsClearAtEverySize(const char* panel) {
    for (const char* size : kSizes) {
      SCOPED_TRACE(Format("{0} {1}", panel, size));
      Play(Format("size {0}\n wait 0.5", size));
      Node& map = *FindVisible(panel);
      const std::vector<MapLevel> levels = LevelsOn(*map.FindDeep("Scroll View"));
      ASSERT_GE(levels.size(), 4u);
      const Rect frame = ScreenRect(*map.FindDeep("Bottom")->Find("Plate"));
      for (const MapLevel& level : levels) {
        if (!level.stars) continue;
        for (const MapLevel& other : levels) {
          if (&other != &level)
            EXPECT_TRUE(level.stars->Intersection(other.node).Empty())
                << level.number << " on " << other.number;
        }
        if (level.number == "1") EXPECT_GE(level.stars->Min().y, frame.Max().y) << "under the frame";
      }
      ExpectNumbersClearOfStars(*map.FindDeep("Scroll View"));
      // The Go button stands inside the window, above the frame's lower rim.
      EXPECT_GT(ScreenRect(*map.FindDeep("GoRoot")).Min().y, ScreenRect(map).Min().y);
      ExpectArtAcross(*map.FindDeep("Scroll View"), size == std::string_view("900 700"));
    }
  }
};

TEST_F(JourneyMapLayout, TheClassicMapsStarsKeepToTheirNodesAndClearTheFrame) {
  driver.WhenSavesLoaded([] {
    JourneyDataManager& journey = JourneyDataManager::Instance();
    journey.DebugJumpToLevel(4);
    const_cast<JourneyData&>(journey.Record()).LevelStars = {3, 2, 1};
  });
  OpenHome(40);
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5");
  ExpectStarsClearAtEverySize("JourneyMain");
}

TEST_F(JourneyMapLayout, EachThemedMapsStarsKeepToTheirNodesAndClearTheFrame) {
  OpenHome(40);
  Preview<JourneyBeachMain>(UIStringConfig::JOURNEY_NEW_MAIN, 4, 20);
  ExpectStarsClearAtEverySize(UIStringConfig::JOURNEY_NEW_MAIN);
  Play("tap JourneyNewMain/BtnClose\n gone JourneyNewMain");
  Preview<JourneyDesertMain>(UIStringConfig::JOURNEY_NEW_DESERT_MAIN, 4, 20);
  ExpectStarsClearAtEverySize(UIStringConfig::JOURNEY_NEW_DESERT_MAIN);
  Play("tap JourneyNewDesertMain/BtnClose\n gone JourneyNewDesertMain");
  Preview<JourneyGardenMain>(UIStringConfig::JOURNEY_NEW_GARDEN_MAIN, 4, 30);
  ExpectStarsClearAtEverySize(UIStringConfig::JOURNEY_NEW_GARDEN_MAIN);
  Play("tap JourneyNewGardenMain/BtnClose\n gone JourneyNewGardenMain");
  Preview<JourneyWanjuMain>(UIStringConfig::JOURNEY_NEW_WANJU_MAIN, 4, 20);
  ExpectStarsClearAtEverySize(UIStringConfig::JOURNEY_NEW_WANJU_MAIN);
}

// A map of 30 levels holds the last one alone in its top segment: pulled to its top, the map rests at the top
// of its list (the empty part of a segment, 388 high, is less than the theme's room of 400 above the last
// level), with that level in the upper half of the view.
TEST_F(JourneyMapLayout, AThirtyLevelMapRestsAtTheTopOfItsListWithItsLastLevelInView) {
  OpenHome(40);
  Preview<JourneyGardenMain>(UIStringConfig::JOURNEY_NEW_GARDEN_MAIN, 29, 30);
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.5", size));
    for (int pull = 0; pull < 6; ++pull)
      Play("press 270 250\n move 270 400\n move 270 550\n move 270 700\n release\n wait 0.6");
    Play("wait 2");
    Node& map = *FindVisible(UIStringConfig::JOURNEY_NEW_GARDEN_MAIN);
    Node& scroll = *map.FindDeep("Scroll View");
    const std::vector<MapLevel> levels = LevelsOn(scroll);
    const auto last = std::ranges::find(levels, std::string("30"), &MapLevel::number);
    ASSERT_NE(last, levels.end());
    const Rect view = ScreenRect(scroll);
    EXPECT_LE(last->node.Max().y, view.Max().y);
    EXPECT_GE(last->node.Min().y, view.Center().y);
  }
}

// Pulled to its top, every theme's road ends at the last level: the road's end sits on that level's node,
// with a full top segment (23 levels, the room above the map that the padding gives), with the last level in
// its segment's lower half (20) and alone in its segment (30), and above its rim it covers the whole view
// with the theme's scenery, so that no road past the last level and no plain backdrop shows.
TEST_F(JourneyMapLayout, EachThemesRoadEndsAtTheLastLevelUnderItsScenery) {
  OpenHome(40);
  const auto check = [this](const char* panel, int count) {
    for (const char* size : {"540 960", "768 1024", "900 700"}) {
      SCOPED_TRACE(Format("{0} {1} {2}", panel, count, size));
      Play(Format("size {0}\n wait 0.5", size));
      for (int pull = 0; pull < 4; ++pull)
        Play("press 270 250\n move 270 400\n move 270 550\n move 270 650\n release\n wait 0.6");
      Play("wait 2");
      Node& scroll = *FindVisible(panel)->FindDeep("Scroll View");
      std::vector<Rect> ends;
      Node* end_node = nullptr;
      scroll.Visit([&](Node& node) {
        if (node.Name() == "Image1" && IsVisible(node)) {
          ends.push_back(ScreenRect(node));
          end_node = &node;
        }
      });
      ASSERT_EQ(ends.size(), 1u);
      const std::vector<MapLevel> levels = LevelsOn(scroll);
      const auto last = std::ranges::find(levels, ToText(count), &MapLevel::number);
      ASSERT_NE(last, levels.end());
      const Rect& end = ends.front();
      EXPECT_LE(end.Min().y, last->node.Center().y);
      EXPECT_GE(end.Min().y, last->node.Min().y);
      const Rect view = ScreenRect(scroll);
      EXPECT_GE(end.Max().y, view.Max().y);
      EXPECT_LE(end.Min().x, view.Min().x);
      EXPECT_GE(end.Max().x, view.Max().x);
      // Its rim cuts no piece of scenery in two: it stays inside its own segment, and that segment's scenery
      // is drawn over it or not at all.
      Node& segment = *end_node->Parent();
      EXPECT_GE(end.Min().y, ScreenRect(segment).Min().y - 0.5f);
      int order = 0, end_order = 0;
      std::vector<int> scenery;
      segment.Visit([&](Node& node) {
        ++order;
        if (&node == end_node) end_order = order;
        if (node.Name() == "Deco" && IsVisible(node)) scenery.push_back(order);
      });
      for (const int deco : scenery) EXPECT_GT(deco, end_order) << "scenery under the road's end";
    }
    Play(Format("tap {0}/BtnClose\n gone {0}", panel));
  };
  for (int count : {20, 23, 30}) {
    Preview<JourneyBeachMain>(UIStringConfig::JOURNEY_NEW_MAIN, count, count);
    check(UIStringConfig::JOURNEY_NEW_MAIN, count);
    Preview<JourneyDesertMain>(UIStringConfig::JOURNEY_NEW_DESERT_MAIN, count, count);
    check(UIStringConfig::JOURNEY_NEW_DESERT_MAIN, count);
    Preview<JourneyGardenMain>(UIStringConfig::JOURNEY_NEW_GARDEN_MAIN, count, count);
    check(UIStringConfig::JOURNEY_NEW_GARDEN_MAIN, count);
    Preview<JourneyWanjuMain>(UIStringConfig::JOURNEY_NEW_WANJU_MAIN, count, count);
    check(UIStringConfig::JOURNEY_NEW_WANJU_MAIN, count);
  }
}

// A journey level's coin counter shows at every size, beside the clock's plate and clear of it, both inside
// the window.
TEST_F(JourneyMapLayout, AJourneyLevelShowsItsCoinsBesideTheClocksPlate) {
  OpenHome(40);
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5\n tap JourneyMain/Btn_Go");
  Play("until JourneyTimeItem/Time 20\n wait 1");
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.2", size));
    const Node* coins = FindVisible("GameUIPanel/Btn_Coin");
    const Node* plate = FindVisible("JourneyTimeItem/Plate");
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(plate, nullptr);
    const Rect screen = ScreenRect(*FindVisible("GameUIPanel"));
    EXPECT_TRUE(ScreenRect(*coins).Intersection(ScreenRect(*plate)).Empty());
    for (const Rect& rect : {ScreenRect(*coins), ScreenRect(*plate)}) {
      EXPECT_GE(rect.Min().x, screen.Min().x);
      EXPECT_LE(rect.Max().x, screen.Max().x);
    }
  }
}

// Every story paper's words stay on its sheet, inside the sheet's inner line and clear of the tape, the fold
// and the stamp in its corners, and read at 11 pixels to the em or more, at every size, in the languages that
// write the papers longest. The sheet's art puts its inner line 38 in from its sides and top and 48 up from
// its foot, the tape within 13 to 107 of its left and 101 of its top, and the fold within 84 of its right and
// 92 of its foot.
TEST_F(JourneyMapLayout, AStoryPapersWordsKeepToItsSheetClearOfItsCorners) {
  OpenHome(40);
  for (const char* language : {"en-US", "de", "ru", "fr", "th"}) {
    Localization::SetLanguage(language);
    for (int index = 0; index < 10; ++index) {
      auto data = std::make_shared<JourneyMissionsPaperUIData>();
      data->PaperIndex = index;
      UGUIManager::Instance().ShowUI<JourneyMissionsPaper>(UIStringConfig::JOURNEY_MISSIONS_PAPER, data);
      Play("until JourneyMissionsPaper/ButtonContinue\n wait 1.5");
      for (const char* size : kSizes) {
        SCOPED_TRACE(Format("{0} paper {1} at {2}", language, index, size));
        Play(Format("size {0}\n wait 0.2", size));
        const Node& paper = *FindVisible("JourneyMissionsPaper/paper");
        Node& text = *FindVisible("JourneyMissionsPaper/paper/Text");
        Label& label = *text.GetComponent<Label>();
        const Rect words = text.LocalToWorld().Bounds(label.Layout().Bounds());
        const Rect local = paper.LocalRect();
        const Affine& to_world = paper.LocalToWorld();
        const Rect sheet =
            to_world.Bounds(Rect{local.x + 38, local.y + 48, local.width - 76, local.height - 86});
        const Rect tape = to_world.Bounds(Rect{local.x + 13, local.Max().y - 101, 94, 101});
        const Rect fold = to_world.Bounds(Rect{local.Max().x - 84, local.y, 84, 92});
        const Rect stamp = FindVisible("JourneyMissionsPaper/Seal")->WorldRect();
        EXPECT_TRUE(sheet.Contains(words.Min()) && sheet.Contains(words.Max()))
            << "the words leave the sheet";
        for (const Rect& corner : {tape, fold, stamp})
          EXPECT_TRUE(words.Intersection(corner).Empty()) << "the words run under a corner's art";
        const Node& screen = *FindVisible("JourneyMissionsPaper");
        const float pixel = screen.WorldRect().width / ScreenRect(screen).width;
        EXPECT_GE(label.Layout().FontSize() * text.LocalToWorld().yAxis.Length() / pixel, 11.f);
      }
      Play("size 540 960\n tap JourneyMissionsPaper/ButtonContinue\n gone JourneyMissionsPaper");
    }
  }
  Localization::SetLanguage("en-US");
}

}  // namespace
}  // namespace purlwick::test
