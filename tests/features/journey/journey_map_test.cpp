// The journey map's scrolling and segments, on a headless stage with small templates: the window, the
// rubber band and its spring, the wheel, flings, and how a classic segment shows its levels.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "features/journey/ui/journey_complete.h"
#include "features/journey/ui/journey_item.h"
#include "features/journey/ui/journey_map_scroll.h"
#include "features/journey/ui/journey_time_item.h"
#include "support/ui_stage.h"

namespace purlwick {
namespace {

// Small JSON strings, nested from state holder to level block to whole segment, become the
// templates that the fixture gives to a scroll with a view 1200 high. Its segments all have this
// one height and no padding, so expected positions are plain multiples of 466. The tests then set
// positions directly or send BeginDrag, Drag and EndDrag with explicit times and advance with
// Tick, so no result depends on a real clock. A position grows towards the lower levels: past the
// top means less than TopRest. The segment and star tests at the end work without the scroll.
constexpr float kH = 466;

// A state holder: three variants, exactly one shown after binding.
std::string Holder(std::string_view name, int y) {
  // Doubled braces come out of Format as single literal ones; only {0} and {1} are filled in.
  return Format(R"json({{"name": "{0}", "position": [0, {1}], "children": [
      {{"name": "Cai"}}, {{"name": "Light"}}, {{"name": "Gray"}}]}})json",
                name, y);
}

// LevelBlock numbers start at 1 and go by place in the segment, not by level. The raw string needs
// its json delimiter because the name "Text (Label)" contains a bracket followed by a quote, which
// would end a plain raw string early. The holder goes in as an already formatted argument, so its
// single braces are not read as placeholders.
std::string Block(int k, int y) {
  return Format(R"json({{"name": "LevelBlock{0}", "position": [0, {1}], "size": 100, "children": [
      {2},
      {{"name": "Text (Label)", "Label": {{}}}},
      {{"name": "Start", "children": [
        {{"name": "LightStart1"}}, {{"name": "LightStart2"}}, {{"name": "LightStart3"}},
        {{"name": "GrayStart1"}}, {{"name": "GrayStart2"}}, {{"name": "GrayStart3"}}]}},
      {{"name": "LevelBtn", "size": 100, "Image": {{}}, "Button": {{}}}}]}})json",
                k, y, Holder("Node", 0));
}

// Six blocks spaced evenly upward, a path piece below each.
std::string Segment(int blocks, float height) {
  std::string children;
  for (int k = 0; k < blocks; ++k) {
    // Each block sits in the middle of its equal share of the height, measured from the segment's
    // centre. With six blocks in 466, the first is at -233 + 38.8, cut to -194, and the last at
    // 194.
    const int y = static_cast<int>(-height / 2 + height * (k + 0.5f) / blocks);
    // Path numbers start at 0 while block numbers start at 1, so Path2 lies 30 below LevelBlock3.
    children += Block(k + 1, y) + "," + Holder(Format("Path{0}", k), y - 30) + ",";
  }
  // Drops the comma after the last child, which JSON does not allow. This needs at least one
  // block, since pop_back on an empty string is undefined.
  children.pop_back();
  return Format(R"json({{"size": [1080, {0}], "children": [{1}]}})json", height, children);
}

class JourneyMapTest : public ::testing::Test {
 protected:
  // Builds the shared scroll and records which segments it binds, in call order. The top rest is
  // given in segment heights: 2 together with two preview segments puts it at 932.
  JourneyMapScroll& Build(int64_t current, int64_t last, int preview, float top_rest_segments) {
    Node& viewport = stage.Build(R"({"name": "View", "size": [1080, 1200], "Image": {}})");
    JourneyMapLayout layout;
    layout.current_level = current;
    layout.max_visible_level = last;
    layout.preview_segments = preview;
    layout.normal_height = layout.bottom_height = kH;
    layout.top_padding = layout.bottom_padding = 0;
    layout.top_rest = [top_rest_segments](const JourneyMapScroll&) { return top_rest_segments * kH; };
    layout.focus_below_top_rest = false;
    const auto normal = stage.sources.Make<Template>(Segment(6, kH));
    // The bottom segment has five blocks, one fewer than the others, so segment 0 holds levels 1
    // to 5 and each later segment n starts at level 6n.
    const auto bottom = stage.sources.Make<Template>(Segment(5, kH));
    scroll.Build(
        viewport, normal, bottom, layout, [this](int64_t segment, Node&) { bound.push_back(segment); },
        [](Node&) {}, [](Node&) { return nullptr; });
    return scroll;
  }

  // Declared before the scroll so that it is destroyed after it, since the scroll is built on this
  // stage's nodes.
  test::UiStage stage;
  JourneyMapScroll scroll;
  std::vector<int64_t> bound;
};

TEST_F(JourneyMapTest, TheWindowCentresTheCurrentSegmentAndNeverPassesTheLast) {
  struct Case {
    int64_t current, last;
    int64_t max_segment, window_min, window_max;
  };
  // Level 300 is in segment 50, so its window of 16 runs from 42 to 57. Level 1 cannot have
  // segments below 0, so the window slides up to 0 to 15. With 20 levels the last segment is 20 /
  // 6 = 3, and the window shrinks to 0 to 3.
  for (const Case& c : {Case{1, 101, 16, 0, 15}, Case{300, 400, 66, 42, 57}, Case{3, 20, 3, 0, 3}}) {
    JourneyMapScroll fresh;
    JourneyMapLayout layout;
    layout.current_level = c.current;
    layout.max_visible_level = c.last;
    layout.preview_segments = 2;
    Node& viewport = stage.Build(R"({"size": [1080, 1200]})");
    // The three callbacks may be null. Heights keep their defaults here because only segment
    // numbers and counts are compared.
    fresh.Build(viewport, stage.sources.Make<Template>(Segment(6, kH)),
                stage.sources.Make<Template>(Segment(5, kH)), layout, nullptr, nullptr, nullptr);
    EXPECT_EQ(fresh.MaxSegment(), c.max_segment) << c.current;
    EXPECT_EQ(fresh.WindowMin(), c.window_min) << c.current;
    EXPECT_EQ(fresh.WindowMax(), c.window_max) << c.current;
    EXPECT_EQ(fresh.ItemCount(), c.window_max - c.window_min + 1 + 2) << "two segments above the window";
    EXPECT_EQ(fresh.SegmentOfLevel(c.last), c.max_segment);
  }
}

TEST_F(JourneyMapTest, SegmentsHoldTheirLevels) {
  Build(1, 101, 2, 2);
  EXPECT_EQ(scroll.FirstLevelOf(0), 1);
  EXPECT_EQ(scroll.FirstLevelOf(1), 6);
  EXPECT_EQ(scroll.FirstLevelOf(2), 12);
  EXPECT_EQ(scroll.SegmentOfLevel(5), 0);
  EXPECT_EQ(scroll.SegmentOfLevel(6), 1);
  EXPECT_EQ(scroll.SegmentOfLevel(11), 1);
  EXPECT_EQ(scroll.SegmentOfLevel(12), 2);
  // The list runs from the preview segments at the top down to the bottom segment.
  EXPECT_EQ(bound.front(), 17);
  // The window for level 1 ends at segment 15, and two preview segments above it make 17 the first
  // one bound.
  EXPECT_EQ(bound.back(), 0);
}

TEST_F(JourneyMapTest, PullingPastTheTopStaysUnderTheBandAndSpringsBack) {
  // The current level is also the last, so the window already reaches the final segment. Otherwise
  // a pull past the top could move the window instead of stretching the band.
  Build(101, 101, 2, 2);
  ASSERT_EQ(scroll.WindowMax(), scroll.MaxSegment());
  const float top = scroll.TopRest();
  for (float pull : {50.f, 300.f, 50000.f}) {
    scroll.SetLogicalPosition(top - pull);
    EXPECT_LE(top - scroll.ShownPosition(), JourneyMapScroll::MaxVisualOverscroll) << pull;
    // Moderate pulls must stay strictly under the limit; at 50000 reaching it exactly is accepted.
    if (pull < 1000) EXPECT_LT(top - scroll.ShownPosition(), JourneyMapScroll::MaxVisualOverscroll) << pull;
    if (pull < 100) EXPECT_NEAR(scroll.LogicalPosition(), top - pull, 0.5f) << "the band reads back";
  }
  scroll.EndDrag(0);
  scroll.Wheel(0);  // As a release does: the spring starts.
  // Allows the spring two seconds of 60 frames each, so one that never settles fails the next
  // check instead of hanging the test.
  for (int frame = 0; frame < 120 && scroll.IsSpringing(); ++frame) scroll.Tick(1 / 60.f);
  EXPECT_FALSE(scroll.IsSpringing());
  EXPECT_FLOAT_EQ(scroll.ShownPosition(), top);
}

TEST_F(JourneyMapTest, AWheelStepMovesOneHundredDownTheMap) {
  // Level 50 is in segment 8 of 25, away from both ends, so the band does not alter the step.
  Build(50, 150, 2, 2);
  const float before = scroll.ShownPosition();
  scroll.Wheel(-1);
  EXPECT_FLOAT_EQ(scroll.ShownPosition(), before + JourneyMapScroll::ScrollWheelDistance);
}

TEST_F(JourneyMapTest, AShiftOfTheWindowLeavesTheScreenAsItWas) {
  Build(300, 400, 2, 2);
  const int64_t before_max = scroll.WindowMax();
  // Near the top of the window: it moves up by up to four segments, and the view by as many heights.
  const float near_top = scroll.TopRest() + kH;
  ASSERT_TRUE(scroll.SetLogicalPosition(near_top));
  // The window starts at 42 to 57 and the last segment is 66, which leaves room for the whole
  // shift. Segments added above push the same content further from the top, so the position must
  // grow by their heights.
  EXPECT_EQ(scroll.WindowMax(), before_max + JourneyMapScroll::WindowShiftItemCount);
  EXPECT_FLOAT_EQ(scroll.ShownPosition(), near_top + kH * JourneyMapScroll::WindowShiftItemCount);
  // Recycled segments come back in the order the map is drawn in: each above the one below it.
  for (int index = 1; index < scroll.ItemCount(); ++index) {
    ASSERT_TRUE(scroll.ItemAt(index - 1) && scroll.ItemAt(index));
    EXPECT_GT(scroll.ItemAt(index - 1)->SiblingIndex(), scroll.ItemAt(index)->SiblingIndex()) << index;
  }
}

TEST_F(JourneyMapTest, AFlingDecaysAndARestedReleaseHasNone) {
  Build(50, 150, 2, 2);
  const float start = scroll.ShownPosition();
  scroll.BeginDrag({0, 0}, 0);
  scroll.Drag({0, 30}, 0.01);
  scroll.EndDrag(0.02);
  const float speed = scroll.Velocity();
  // 30 pixels in 0.01 s is 3000 a second. The 300 expected after the tick is that speed times 0.1
  // s, taken before the decay.
  EXPECT_FLOAT_EQ(speed, 3000);
  scroll.Tick(0.1f);
  EXPECT_NEAR(scroll.Velocity(), speed * std::pow(JourneyMapScroll::InertiaDecelerationRate, 0.1f), 1);
  EXPECT_NEAR(scroll.ShownPosition(), start + 30 + 300, 0.5f);

  scroll.BeginDrag({0, 0}, 10);
  scroll.Drag({0, 30}, 10.01);
  // The pointer rests for 0.49 s after its last move, against 0.01 s in the first fling, so the
  // earlier speed no longer counts.
  scroll.EndDrag(10.5);
  EXPECT_EQ(scroll.Velocity(), 0) << "held still before the release";
}

TEST_F(JourneyMapTest, AClassicSegmentShowsPassedCurrentAndLockedLevels) {
  Node& root = stage.Build(Segment(6, kH));
  JourneyItem item(root);
  ASSERT_EQ(item.LevelCount(), 6);
  std::vector<int> entered;
  // First level 6 and current level 8 make blocks 1 to 6 stand for levels 6 to 11: 6 and 7 are
  // passed, 8 is current, and 9 onwards are locked.
  item.Bind(
      6, 8, 100, false, [](int level) { return level == 6 ? 7 : 2; },
      [&entered](int level) { entered.push_back(level); });
  const auto shown = [&root](int block, std::string_view variant) {
    return root.FindDeep(Format("LevelBlock{0}", block))->Find(Format("Node/{0}", variant))->ActiveSelf();
  };
  EXPECT_TRUE(shown(1, "Cai"));
  EXPECT_TRUE(shown(2, "Cai"));
  EXPECT_TRUE(shown(3, "Light"));
  EXPECT_TRUE(shown(4, "Gray"));
  Node& six = *root.FindDeep("LevelBlock1");
  EXPECT_EQ(six.FindDeep("Text (Label)")->GetComponent<Label>()->Text(), "6");
  EXPECT_TRUE(six.FindDeep("LightStart3")->ActiveSelf()) << "a getter's 7 shows three stars";
  Node& nine = *root.FindDeep("LevelBlock4");
  EXPECT_FALSE(nine.FindDeep("GrayStart1")->ActiveSelf()) << "a locked level shows no star";
  // The current level's star holder rides at -3, every other at -40, whatever the template put there.
  EXPECT_FLOAT_EQ(root.FindDeep("LevelBlock3")->FindDeep("Start")->AnchoredPosition().y, -3);
  EXPECT_FLOAT_EQ(six.FindDeep("Start")->AnchoredPosition().y, -40);
  EXPECT_FLOAT_EQ(nine.FindDeep("Start")->AnchoredPosition().y, -40);
  // The buttons were moved under the segment, in height order: only reached levels have one.
  std::vector<Node*> buttons;
  // The visit follows child order, so index 2 is level 8's button and index 3 is level 9's.
  root.Visit([&buttons](Node& node) {
    if (node.Name() == "LevelBtn") buttons.push_back(&node);
  });
  ASSERT_EQ(buttons.size(), 6u);
  EXPECT_TRUE(buttons[2]->ActiveSelf());
  EXPECT_FALSE(buttons[3]->ActiveSelf());
  buttons[2]->GetComponent<Button>()->onClick.Emit();
  EXPECT_EQ(entered, std::vector<int>{8});
  // The piece below level 9's block leads up to it.
  EXPECT_TRUE(root.Find("Path3/Gray")->ActiveSelf());
  EXPECT_TRUE(root.Find("Path2/Light")->ActiveSelf());
  // Binding the same item again must undo what the earlier binding set, as recycled segments rely
  // on it. Both callbacks may be null.
  item.Bind(6, 9, 100, false, nullptr, nullptr);
  EXPECT_FLOAT_EQ(root.FindDeep("LevelBlock3")->FindDeep("Start")->AnchoredPosition().y, -40) << "moved on";
  EXPECT_FLOAT_EQ(nine.FindDeep("Start")->AnchoredPosition().y, -3);
}

TEST(JourneyStarsTest, TheShareOfTimeLeftGivesTheStars) {
  // A 60 s limit: 31 s left is three stars, 30 two, 15 one, 0 none.
  for (const auto [left, stars] :
       {std::pair{31.f, 3}, {30.5f, 3}, {30.f, 2}, {15.5f, 2}, {15.f, 1}, {0.5f, 1}, {0.f, 0}})
    EXPECT_EQ(JourneyTimeItem::StarsForShare(left / 60), stars) << left;
}

TEST(JourneyStarsTest, TheWinStatesAreNamedByTheStars) {
  // Zero stars uses the bare base name; other counts add an underscore and two digits.
  EXPECT_EQ(JourneyComplete::StateName(JourneyComplete::ComeAnimationBase, 0), "Journey_come");
  EXPECT_EQ(JourneyComplete::StateName(JourneyComplete::ComeAnimationBase, 3), "Journey_come_03");
  EXPECT_EQ(JourneyComplete::StateName(JourneyComplete::OutAnimationBase, 1), "Journey_out_01");
}

}  // namespace
}  // namespace purlwick
