/*
 * Drives a scroll list through its three ways of filling: one node per item, recycled nodes, and
 * recycled nodes of mixed templates. The fixture's layout gives items of 200 by 100, a gap of 10
 * and margins of 20 before and 30 after, in a view 300 high. The expected positions follow from
 * these numbers, and Live shows which items have an active node after each move.
 */
#include "framework/utility/ugui_scroll_view.h"

#include "support/ui_fixture.h"

namespace purlwick {
namespace {

class UGUIScrollViewTest : public test::UiFixture {
 protected:
  UGUIScrollViewTest() { list.SetLayout({200, 100}, 10, 20, 30); }

  // The indices that have an item, in the order those are drawn.
  std::string Live() {
    std::string indices;
    for (Node& item : list.Content()->Children()) {
      if (item.ActiveSelf()) indices += ToText(list.GetIndex(item)) + " ";
    }
    return indices;
  }

  Ref<Node> row = Node::Create("Row");
  Ref<Node> header = Node::Create("Header");
  UGUIScrollView list{*canvas, {200, 300}, UGUIScrollDirection::Vertical};
};

TEST_F(UGUIScrollViewTest, NormalItemsAreSizedAndPlacedAlongEitherAxis) {
  std::string bound;
  list.RefreshItems(
      std::vector<float>{0, 50, 0}, row,
      [&](int index, Node&, float height) { bound += Format("{0}:{1} ", index, height); }, false, 1, nullptr,
      [](int, float height) { return Vec2{0, height}; });
  EXPECT_EQ(bound, "0:0 1:50 2:0 ");
  // A size of 0 falls back to the layout's, so the height is 20 + 100 + 10 + 50 + 10 + 100 + 30 =
  // 320.
  EXPECT_EQ(list.Content()->Size(), (Vec2{200, 320}));
  EXPECT_EQ(list.GetItem(1)->Size(), (Vec2{200, 50}));
  EXPECT_EQ(list.GetItem(2)->AnchoredPosition(), (Vec2{0, -190}));

  list.SetDirection(UGUIScrollDirection::Horizontal);
  list.SetIndex(1);
  EXPECT_EQ(list.GetItem(2)->AnchoredPosition(), (Vec2{440, 0}));
  // Item 1 starts at 20 + 200 + 10 = 230, and the content moves back by that much to bring it to
  // the view's edge.
  EXPECT_EQ(list.Content()->AnchoredPosition(), (Vec2{-230, 0}));

  list.RefreshNormalItems(1, row, nullptr);
  Frames(1);
  EXPECT_EQ(Live(), "0 ");
}

TEST_F(UGUIScrollViewTest, ReusedItemsCoverTheViewAndItsBuffer) {
  int recycled = 0;
  list.SetReuseItems(5, row, nullptr, 1, [&](Node&) { ++recycled; });
  EXPECT_EQ(list.GetContentLength(), 590);
  EXPECT_EQ(Live(), "0 1 2 3 ");
  list.SetScrollAxisPosition(120);
  // The view spans 120 to 420 and shows items 1 to 3; the buffer of one adds 0 and 4.
  EXPECT_EQ(Live(), "0 1 2 3 4 ");
  list.SetIndex(4);
  // Item 4 starts at 460, but the scroll stops at the content's end: 590 - 300 = 290. Item 0
  // leaves the buffered range there and is recycled.
  EXPECT_EQ(list.GetScrollAxisPosition(), 290);
  EXPECT_EQ(recycled, 1);

  list.SetReuseItemCount(50);
  list.SetScrollAxisPositionUnclamped(9000);
  EXPECT_EQ(Live(), "48 49 ");
  list.SetIndex(20);
  Drag({0, -140}, {0, 140});
  EXPECT_EQ(Live(), "21 22 23 24 25 26 ");
  // Six nodes serve all 50 items, because nodes that scroll out are used again.
  EXPECT_EQ(list.Content()->ChildCount(), 6);
}

TEST_F(UGUIScrollViewTest, MixedItemsArePinnedReplacedAndDropped) {
  int header_at = 0;
  std::string bound;
  list.SetMixedReuseItems(
      30, [&](int index) { return index == header_at ? header : row; }, [](int index) { return index != 1; },
      [&](int index, Node& item) { bound += Format("{0}{1} ", item.Name()[0], index); }, 0);
  list.SetIndex(10);
  // Item 1 is marked as not reusable, so it keeps its node even when far out of view.
  EXPECT_EQ(Live(), "1 10 11 12 ");

  header_at = 11;
  bound.clear();
  list.RebindVisibleReuseItems();
  // Item 11 now wants the other template, so its node is replaced and bound first; the rest are
  // rebound in place, each once.
  EXPECT_EQ(bound, "H11 R1 R10 R12 ");

  const Ref<Node> last = list.GetItem(12);
  list.SetReuseItemCount(1);
  Frames(1);
  EXPECT_EQ(Live(), "0 ");
  EXPECT_FALSE(last);
  list.Dispose();
  Frames(1);
  EXPECT_EQ(list.Content()->ChildCount(), 0);
}

TEST_F(UGUIScrollViewTest, OnlyAScrollThatArrivesCompletes) {
  std::string done;
  list.SetReuseItems(30, row, [](int index, Node&) {
    if (index == 28) throw std::runtime_error("bad row");
  });
  // Showing item 29 also binds item 28, which throws. The scrolls that follow show that the list
  // still works after the failure.
  EXPECT_THROW(list.SetIndex(29), std::runtime_error);
  list.ScrollToIndex(30, [&] { done += "invalid "; });
  list.ScrollToIndex(2, 0, [&] { done += "jump "; });
  list.ScrollToIndex(9, [&] { done += "interrupted "; });
  Frames(3);
  list.ScrollToIndex(5, [&] { done += "arrived"; });
  Seconds(0.5);
  // Index 30 is past the last item, 29, and never completes. A duration of 0 completes as a jump,
  // and the scroll to 9 is dropped silently when the one to 5 replaces it.
  EXPECT_EQ(done, "jump arrived");
  EXPECT_EQ(Live(), "4 5 6 7 8 ");
}

}  // namespace
}  // namespace purlwick
