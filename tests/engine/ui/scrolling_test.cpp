#include <gtest/gtest.h>

#include <map>

#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "support/ui_stage.h"

namespace purlwick {
namespace {

class ScrollingTest : public ::testing::Test, public test::UiStage {
 protected:
  ScrollView& BuildView() {
    Build(R"({"name": "View", "size": 600, "ScrollView": {}, "RectMask": {}, "children": [
      {"name": "Content", "anchor": "stretch-top", "pivot": "top", "size": [0, 3000], "Image": {}, "Button": {}}]})");
    return At<ScrollView>("View");
  }
  float Scrolled() const { return At("Content").AnchoredPosition().y; }

  // Every tenth item is a line, 40 high; the rest are rows of 100 with 10 of padding.
  RecyclingList& BuildList(int count) {
    Build(R"({"name": "List", "size": 600, "Image": {}, "ScrollView": {"inertia": false},
      "RecyclingList": {"items": [{"node": "Row", "padding": 10}, {"node": "Line"}], "margin": 0},
      "children": [{"name": "Row", "size": [500, 100]}, {"name": "Line", "size": [500, 40]}]})");
    RecyclingList& list = At<RecyclingList>("List");
    list.Init(canvas, count, [&](int index) {
      ++provided;
      return &list.NewItem(index % 10 == 0 ? "Line" : "Row");
    });
    return list;
  }
  // From the viewport's top edge.
  float Top(const Node* item) const {
    return 300 - canvas->InverseTransformPoint(Ref<const Node>(item)->WorldRect().Max()).y;
  }
  void ExpectNoGaps(const RecyclingList& list) const {
    std::optional<float> end;
    list.ForEachShownItem([&](int index, Node& item) {
      EXPECT_EQ(item.Name(), index % 10 == 0 ? "Line" : "Row");
      EXPECT_TRUE(item.ActiveSelf());
      EXPECT_NEAR(Top(&item), end.value_or(std::min(Top(&item), 0.f)), 0.1);
      end = Top(&item) + list.ItemSizeWithPadding(item);
    });
    EXPECT_GE(end, 599.9f);
  }

  int provided = 0;
};

TEST_F(ScrollingTest, ADragScrollsInsteadOfClickingAndAFlingRunsOut) {
  const ScrollView& view = BuildView();
  int clicks = 0;
  At<Button>("Content").onClick.Connect(canvas, [&] { ++clicks; });
  Drag({}, {0, 8});
  Release({0, 8});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Scrolled(), 0);

  Drag({0, -200}, {50, 0});
  EXPECT_NEAR(Scrolled(), 200, 0.1);
  EXPECT_EQ(At("Content").AnchoredPosition().x, 0);
  Release({50, 0});
  Seconds(5);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(Scrolled(), 600);
  EXPECT_LT(Scrolled(), 2400);
  EXPECT_EQ(view.velocity, Vec2{});
}

TEST_F(ScrollingTest, TheEndsGiveAndSpringBackOrHold) {
  ScrollView& view = BuildView();
  Drag({0, 200}, {0, -200});
  EXPECT_LT(Scrolled(), -50);
  EXPECT_GT(Scrolled(), -300);
  Release({0, -200});
  Seconds(2);
  EXPECT_NEAR(Scrolled(), 0, 0.01);

  view.movement = ScrollMovement::Clamped;
  view.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Scrolled(), 2400, 0.01);
  Drag({0, -200}, {0, 200});
  EXPECT_NEAR(Scrolled(), 2400, 0.01);
  Release({0, 200});

  Vec2 reported;
  view.onValueChanged.Connect(canvas, [&](Vec2 position) { reported = position; });
  Input::PostWheel(ToScreen({}), {0, 100});
  Frames(1);
  EXPECT_NEAR(reported.y, 1, 1e-4);
}

TEST_F(ScrollingTest, AListKeepsAScreenfulAliveWhereverItGoes) {
  RecyclingList& list = BuildList(1000);
  ExpectNoGaps(list);

  list.MoveToItem(501, 250);
  EXPECT_NEAR(Top(list.ShownItem(501)), 250, 0.1);
  EXPECT_FALSE(list.ShownItem(0));
  ExpectNoGaps(list);

  // The lines above turn out smaller than guessed, which must not make the rows jump.
  list.MoveToItem(702);
  const Ref<Node> row = list.ShownItem(702);
  Drag({0, 250}, {0, -200}, 10);
  EXPECT_NEAR(Top(row.Get()), 450, 0.1);
  ExpectNoGaps(list);
  Release({0, -200});

  list.MoveToItem(999);
  EXPECT_NEAR(Top(list.ShownItem(999)), 490, 0.1);
  EXPECT_LE(list.Content().ChildCount(), 9);
}

TEST_F(ScrollingTest, AListRefreshesInPlaceAndShrinks) {
  RecyclingList& list = BuildList(100);
  list.MoveToItem(50);
  const Node* row = list.ShownItem(53);
  provided = 0;
  Frames(3);
  EXPECT_EQ(provided, 0);
  list.RefreshShownItems();
  EXPECT_EQ(provided, 7);
  EXPECT_EQ(list.ShownItem(53), row);

  list.SetItemCount(20, false);
  ExpectNoGaps(list);
  EXPECT_TRUE(list.ShownItem(19));
  list.SetItemCount(0);
  for (const Node& item : list.Content().Children()) EXPECT_FALSE(item.ActiveSelf());
}

// A page of rows behind a header: the rows are made in advance, a widget is bound to each copy once, and the
// last row keeps a wider gap below it than its template gives.
TEST_F(ScrollingTest, APooledListPreloadsBindsEachCopyOnceAndSpacesItemsAsTold) {
  Build(R"({"name": "List", "size": 600, "Image": {}, "ScrollView": {"inertia": false},
    "RecyclingList": {"items": [{"node": "Head", "padding": 20, "preload": 1},
                                {"node": "Row", "padding": 10, "preload": 8}], "margin": 0},
    "children": [{"name": "Head", "size": [500, 100]}, {"name": "Row", "size": [500, 100]}]})");
  RecyclingList& list = At<RecyclingList>("List");
  std::map<const Node*, int> bound;
  int count = 6;
  list.Init(canvas, count, [&](int index) {
    Node& item = list.NewItem(index == 0 ? "Head" : "Row");
    if (list.IsFirstUse(item)) ++bound[&item];
    if (index == count - 1) list.SetItemPadding(item, 140);
    return &item;
  });
  // 8 rows and the header were copied before anything showed, and nothing more since.
  EXPECT_EQ(list.Content().ChildCount(), 9);
  EXPECT_EQ(bound.size(), 6);
  EXPECT_NEAR(Top(list.ShownItem(1)), 120, 0.1);
  EXPECT_NEAR(Top(list.ShownItem(2)), 230, 0.1);
  EXPECT_NEAR(list.ItemSizeWithPadding(*list.ShownItem(5)), 240, 0.1);

  // Refreshed and shrunk, the same copies come back: none is bound a second time, and the new last row gets
  // the wide gap while the old one goes back to its template's.
  count = 4;
  list.SetItemCount(count, false);
  list.RefreshShownItems();
  for (const auto& [item, times] : bound) EXPECT_EQ(times, 1) << item->Name();
  EXPECT_NEAR(list.ItemSizeWithPadding(*list.ShownItem(3)), 240, 0.1);
  EXPECT_NEAR(list.ItemSizeWithPadding(*list.ShownItem(2)), 110, 0.1);
  EXPECT_EQ(list.Content().ChildCount(), 9);
}

}  // namespace
}  // namespace purlwick
