/*
 * Builds small node trees from JSON and checks the sizes and places that layout groups, size
 * fitters and aspect fitters give them. Sizes travel up, as a label's preferred height goes
 * through its group to the list that fits itself around it, and places are then handed down.
 * Layout runs as part of a frame or through an explicit Rebuild, so a test does one of these after
 * a change before it reads the boxes.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "support/ui_stage.h"

namespace purlwick {
namespace {

class LayoutTest : public ::testing::Test, public test::UiStage {
 protected:
  // Each active child as "left,top widthxheight", from the parent's top left corner.
  static std::string Boxes(const Node& parent) {
    std::string text;
    for (const Node& child : parent.Children()) {
      if (!child.ActiveSelf()) continue;
      const Rect box = child.LocalToParent().Bounds(child.LocalRect());
      // Adding 0 turns a negative zero into a plain one, which would otherwise be written as "-0".
      // The top is measured downward from the parent's upper edge, although y grows upward.
      text += Format("{0:0},{1:0} {2:0}x{3:0}; ", box.x - parent.LocalRect().x + 0.f,
                     parent.LocalRect().Max().y - box.Max().y + 0.f, box.width, box.height);
    }
    return text;
  }
};

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
  // The inactive child must take neither room nor spacing. Of the other two only the second is
  // flexible, and its pivot is off centre, which must not move its box.
  const std::string children = R"(, "size": [400, 200], "children": [
    {"size": [100, 50], "LayoutElement": {"minSize": [50, 0], "preferredSize": [100, 50]}},
    {"size": 999, "active": false},
    {"size": [60, 80], "pivot": [0, 1],
     "LayoutElement": {"minSize": [20, 0], "preferredSize": [60, 80], "flexibleSize": [1, 0]}}]})";
  // With a spacing of 20 the row is 100 + 20 + 60 = 180 wide, so it starts at (400 - 180) / 2 =
  // 110. Expanding shares the spare 240 equally, and each child is centred in its cell of 220 or
  // 180. With 115 left between the least 70 and the preferred 160, each child gets half its own
  // difference: 75 and 40. Two grid cells of 200 and their gap need 420, more than 400, so they
  // stack.
  const std::pair<const char*, const char*> cases[] = {
      {R"("HorizontalLayoutGroup": {"spacing": 20})", "110,75 100x50; 230,60 60x80; "},
      {R"("HorizontalLayoutGroup": {"alignment": "BottomRight", "padding": [1, 2, 3, 4], "reverse": true})",
       "297,146 100x50; 237,116 60x80; "},
      {R"("HorizontalLayoutGroup": {"expandWidth": true})", "60,75 100x50; 280,60 60x80; "},
      {R"("HorizontalLayoutGroup": {"controlWidth": true, "controlHeight": true, "expandHeight": true})",
       "0,0 100x200; 100,0 300x200; "},
      // Halfway between the least and the preferred widths.
      {R"("HorizontalLayoutGroup": {"controlWidth": true, "padding": [0, 0, 285, 0], "alignment": "Top"})",
       "0,0 75x50; 75,0 40x80; "},
      {R"("VerticalLayoutGroup": {"alignment": "TopLeft", "spacing": 10, "controlWidth": true})",
       "0,0 100x50; 0,60 400x80; "},
      {R"("GridLayoutGroup": {"cellSize": [150, 40], "spacing": 20})", "40,80 150x40; 210,80 150x40; "},
      {R"("GridLayoutGroup": {"cellSize": [200, 40], "spacing": 20})", "100,50 200x40; 100,110 200x40; "},
  };
  for (const auto& [group, boxes] : cases) EXPECT_EQ(Boxes(Build("{" + (group + children))), boxes) << group;
}

TEST_F(LayoutTest, NestedFittersFollowTheirTextAndChildren) {
  Node& list = Build(R"({"size": [400, 0], "ContentSizeFitter": {"vertical": "Preferred"},
    "VerticalLayoutGroup": {"controlWidth": true, "controlHeight": true, "expandWidth": true, "spacing": 10},
    "children": [{"name": "Fixed", "LayoutElement": {"preferredSize": [-1, 100]}},
      {"VerticalLayoutGroup": {"controlWidth": true, "controlHeight": true, "padding": [0, 5, 0, 5]},
       "children": [{"name": "Text", "Label": {"text": "one"}}]}]})");
  Label& label = At<Label>("Text");
  const float line = label.PreferredHeight();
  // The fixed 100, the spacing of 10 and the inner padding of 5 + 5 make 120, and the text adds
  // its line.
  EXPECT_EQ(list.Size().y, 120 + line);

  label.SetText("a sentence that is too long for a single line of this list");
  At("Fixed").SetActive(false);
  Frames(1);
  EXPECT_GT(label.Layout().LineCount(), 2);
  // The text grew by wrapping to the list's width, not by shrinking its letters.
  EXPECT_EQ(label.Layout().FontSize(), label.fontSize);
  // The hidden child takes its 100 and its spacing with it, so only the padding of 10 is left
  // besides the text.
  EXPECT_EQ(list.Size().y, 10 + label.PreferredHeight());

  label.SetText("one");
  // Lays the tree out at once, with no frame in between.
  UiLayout::Rebuild(list);
  EXPECT_EQ(list.Size().y, 10 + line);
}

TEST_F(LayoutTest, ASettledLayoutDoesNotRunAgain) {
  // Sits on the same node as the group and counts how often layout applies itself there.
  struct Counter : LayoutController {
    void Apply(int) override { ++runs; }
    int runs = 0;
  };
  Node& row = Build(R"({"anchor": "stretch-x", "HorizontalLayoutGroup": {"controlWidth": true},
    "ContentSizeFitter": {"horizontal": "Preferred"}, "children": [{"Label": {"text": "1,250"}}]})");
  const Counter& counter = row.AddComponent<Counter>();
  Frames(1);
  const int runs = counter.runs;
  // Without this, a counter that was not run at all would pass the last check too.
  EXPECT_GT(runs, 0);
  // Neither moving the row nor setting the text it already has changes a size, so the next frames
  // must not lay it out again.
  row.SetAnchoredPosition({5, 5});
  row.Child(0).GetComponent<Label>()->SetText("1,250");
  Frames(3);
  EXPECT_EQ(counter.runs, runs);
}

TEST_F(LayoutTest, TheCanvasStaysOverTheScreenAndAspectFittersFollowIt) {
  Build(R"({"anchor": "stretch", "children": [{"name": "Fit", "AspectRatioFitter": {"aspectRatio": 2}},
    {"name": "Cover", "AspectRatioFitter": {"aspectRatio": 2, "mode": "EnvelopeParent"}}]})");
  Screen::SetSize(540, 1200);
  // The canvas must keep covering the screen wherever the camera stands and however much it shows.
  camera->SetPosition({-40, 7});
  camera->GetComponent<Camera>()->orthographicSize = 11;
  Frames(1);

  const Rect covered = ScreenRect(*canvas);
  EXPECT_NEAR(covered.Min().Length(), 0, 0.01);
  EXPECT_NEAR(Distance(covered.Max(), Screen::Size()), 0, 0.01);
  // The screen of 540 by 1200 is 1080 by 2400 in canvas units. At two to one, fitting inside takes
  // the full width and is 540 high; covering takes the full height and is 4800 wide.
  EXPECT_EQ(At("Fit").Size(), (Vec2{1080, 540}));
  EXPECT_EQ(At("Cover").Size(), (Vec2{4800, 2400}));
}

}  // namespace
}  // namespace purlwick
