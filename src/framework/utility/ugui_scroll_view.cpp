// Set-up, geometry, scrolling and normal mode. Reuse mode is in ugui_scroll_view_reuse.cpp.
#include "framework/utility/ugui_scroll_view.h"

#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"

namespace purlwick {
namespace {

// Compared with a squared length, so it stands for a difference of 0.01 units and PlaceItem needs
// no square root.
constexpr float kSquaredSizeTolerance = 0.0001f;

// Invisible, but takes drags on the list's empty parts.
Node& CreateDragArea(Node& parent, std::string name) {
  Node& node = parent.CreateChild(std::move(name));
  node.AddComponent<Image>().color.a = 0;
  return node;
}

ScrollView& CreateScrollRect(Node& root, Vec2 size) {
  Node& node = CreateDragArea(root, "UGUIScrollView");
  node.SetSize(size);
  return node.AddComponent<ScrollView>();
}

}  // namespace

UGUIScrollView::UGUIScrollView(Node& root, Vec2 viewSize, UGUIScrollDirection direction)
    : UGUIScrollView(CreateScrollRect(root, viewSize), direction) {}

// With a null scroll view the viewport and content stay null too. Geometry then counts the
// viewport as 0 long, and the methods that move or fill the list return early.
UGUIScrollView::UGUIScrollView(Ref<ScrollView> scrollRect, UGUIScrollDirection direction)
    : scroll_(scrollRect), direction_(direction) {
  if (!scroll_) return;
  scroll_->FindParts();
  // A viewport is made only when the content is missing as well. A scroll view that has a content
  // keeps its own arrangement, and Viewport() is asked for the node to use.
  if (!scroll_->viewport && !scroll_->content) {
    scroll_->viewport = CreateDragArea(scroll_->GetNode(), "Viewport");
    scroll_->viewport->Stretch();
    scroll_->viewport->AddComponent<RectMask>();
  }
  viewport_ = scroll_->Viewport();
  if (!scroll_->content) scroll_->content = viewport_->CreateChild("Content");
  content_ = scroll_->content;
  Configure();
  RefreshLayout();
}

void UGUIScrollView::Configure() {
  if (!scroll_) return;
  scroll_->horizontal = IsHorizontal();
  scroll_->vertical = IsVertical();
  scrolls_ = scroll_->onValueChanged.Connect([this](Vec2 position) {
    // True while UpdateLiveItems places and binds items. A scroll event raised by that work is
    // dropped, so it neither starts a second pass nor reaches the listener.
    if (updating_) return;
    UpdateLiveItems();
    // The copy lets the callback replace or clear on_scroll_, through SetScrollUpdateCallback or
    // Dispose, without destroying the function that is running.
    if (const auto callback = on_scroll_) callback(position);
  });
}

void UGUIScrollView::Dispose() {
  scroll_tween_.Kill();
  scrolls_.Disconnect();
  DisableItemReuse();
  on_scroll_ = nullptr;
  items_.clear();
}

void UGUIScrollView::SetDirection(UGUIScrollDirection direction) {
  // Setting the same direction again does nothing, and a running scroll goes on. After a real
  // change RefreshLayout reads the position along the new axis, so the old axis's offset is not
  // carried over.
  if (std::exchange(direction_, direction) == direction) return;
  scroll_tween_.Kill();
  Configure();
  RefreshLayout();
}

void UGUIScrollView::SetLayout(Vec2 itemSize, float spacing, float startPadding, float endPadding) {
  item_size_ = itemSize;
  spacing_ = std::max(spacing, 0.f);
  start_padding_ = std::max(startPadding, 0.f);
  end_padding_ = std::max(endPadding, 0.f);
  // This also lays the list out, through SetItemSizeGetter, so it has to follow the four
  // assignments.
  ClearItemSizeGetter();
}

void UGUIScrollView::SetItemSizeGetter(SizeOf getItemSize) {
  size_of_ = std::move(getItemSize);
  RefreshLayout();
}

// Stops dragging only. SetIndex, ScrollToIndex and the position setters move the content directly
// and still work while this is off.
void UGUIScrollView::SetScrollable(bool scrollable) {
  if (!scroll_) return;
  scroll_->SetEnabled(scrollable);
  scroll_->horizontal = scrollable && IsHorizontal();
  scroll_->vertical = scrollable && IsVertical();
}

// Each side falls back on its own: with a fixed size of 200 x 50, a size function that returns {0,
// 80} gives 200 x 80.
Vec2 UGUIScrollView::GetItemSize(int index) const {
  const Vec2 size = size_of_ ? size_of_(index) : Vec2{};
  return {size.x > 0 ? size.x : item_size_.x, size.y > 0 ? size.y : item_size_.y};
}

// Adds up all items before the index, so the cost grows with it and the size function runs for
// each. With padding 10, items of 100 and spacing 5, index 2 starts at 10 + 105 + 105 = 220. An
// index past the end is treated as Count(), and a negative one gives the padding.
float UGUIScrollView::GetItemStartPosition(int index) const {
  float start = start_padding_;
  for (int i = 0; i < std::min(index, Count()); ++i) start += GetItemSize(i)[Axis()] + spacing_;
  return start;
}

// The start position for Count() includes a spacing after the last item, which is taken off here.
// Three items of 100 with spacing 5 and paddings of 10 give 325 - 5 + 10 = 330. An empty list is
// just its two paddings long.
float UGUIScrollView::GetContentLength() const {
  return GetItemStartPosition(Count()) - (Count() > 0 ? spacing_ : 0) + end_padding_;
}

float UGUIScrollView::ContentSize(int axis) const {
  if (axis == Axis()) return GetContentLength();
  return content_ ? content_->Size()[axis] : 0;
}

void UGUIScrollView::RefreshLayout() {
  if (!content_) return;
  // Taken before the content changes and put back clamped at the end, so a list that got shorter
  // is pulled back to its new end. In a viewport of 400, position 600 becomes 300 when the content
  // shrinks to 700.
  const float position = GetScrollAxisPosition();
  // A vertical content hangs from the viewport's top edge and a horizontal one from its left edge.
  // Both stretch across the other axis, where a size delta of 0 means the viewport's own extent.
  content_->SetAnchors(IsVertical() ? Vec2{0, 1} : Vec2{0, 0}, IsVertical() ? Vec2{1, 1} : Vec2{0, 1});
  content_->SetPivot(IsVertical() ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
  content_->SetSizeDelta(IsVertical() ? Vec2{0, GetContentLength()} : Vec2{GetContentLength(), 0});

  float start = start_padding_;
  // In reuse mode items_ is empty and this loop does nothing; MoveContent then places the live
  // items through UpdateLiveItems.
  for (int i = 0; i < std::ssize(items_); ++i) {
    if (items_[i]) PlaceItem(*items_[i], i, start);
    start += GetItemSize(i)[Axis()] + spacing_;
  }
  MoveContent(ClampContentAxisPosition(position), /*notify=*/false);
}

void UGUIScrollView::PlaceItem(Node& item, int index, float start) const {
  const Vec2 size = GetItemSize(index), anchor = IsVertical() ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
  if ((item.SizeDelta() - size).SquaredLength() > kSquaredSizeTolerance) item.SetSizeDelta(size);
  item.SetAnchors(anchor, anchor);
  item.SetPivot(anchor);
  item.SetAnchoredPosition(IsVertical() ? Vec2{0, -start} : Vec2{start, 0});
}

float UGUIScrollView::GetScrollAxisPosition() const {
  if (!content_) return 0;
  // The y axis points up, so the content's y grows as the list scrolls down, while its x falls as
  // the list scrolls right. The sign makes both grow from 0; MoveContent does the reverse.
  return IsVertical() ? content_->AnchoredPosition().y : -content_->AnchoredPosition().x;
}

void UGUIScrollView::MoveContent(float position, bool notify) {
  if (!content_) return;
  content_->SetAnchoredPosition(IsVertical() ? Vec2{0, position} : Vec2{-position, 0});
  // Live items come first, so that the callback finds the items of the new position through
  // GetItem.
  UpdateLiveItems();
  if (const auto callback = notify ? on_scroll_ : nullptr)
    callback(scroll_ ? scroll_->NormalizedPosition() : Vec2{});
}

void UGUIScrollView::SetScrollAxisPositionUnclamped(float position) {
  // Otherwise the tween's next step would overwrite this position. The tween itself calls
  // MoveContent and so does not stop itself.
  scroll_tween_.Kill();
  MoveContent(position, /*notify=*/true);
}

// Brings the item's start to the viewport's start, as far as the content allows: with content 1000
// and viewport 400, an item at 800 leaves the list at 600.
void UGUIScrollView::SetIndex(int index) {
  if (IsValidIndex(index)) SetScrollAxisPosition(GetItemStartPosition(index));
}

void UGUIScrollView::ScrollToIndex(int index, float duration, Ease ease, std::function<void()> onComplete) {
  if (!IsValidIndex(index)) return;
  if (duration <= 0) {
    SetIndex(index);
    if (onComplete) onComplete();
    return;
  }
  scroll_tween_.Kill();
  const float goal = ClampContentAxisPosition(GetItemStartPosition(index));
  scroll_tween_ =
      Tween::Value(this, GetScrollAxisPosition(), goal, duration,
                   [this](float at) { MoveContent(ClampContentAxisPosition(at), /*notify=*/true); })
          .SetEase(ease)
          .SetLink(content_)
          .OnComplete(std::move(onComplete));
}

// Skips null and nodes already listed, and leaves the layout to the caller, so that SetItems lays
// out once for the whole batch.
void UGUIScrollView::Adopt(Ref<Node> item) {
  if (!item || !content_ || std::ranges::count(items_, item) > 0) return;
  item->SetParent(content_.Get());
  item->SetActive(true);
  items_.push_back(item);
}

Node* UGUIScrollView::CreateItem(const ItemSource& source) {
  // Reuse mode ends even when the source turns out to be empty and nothing is created.
  DisableItemReuse();
  if (!source || !content_) return nullptr;
  Node& item = Instantiate(*source, content_.Get());
  AddItem(item);
  return &item;
}

void UGUIScrollView::AddItem(Ref<Node> item) {
  DisableItemReuse();
  Adopt(item);
  RefreshLayout();
}

void UGUIScrollView::SetItems(const std::vector<Ref<Node>>& items) {
  DisableItemReuse();
  items_.clear();
  for (const Ref<Node>& item : items) Adopt(item);
  RefreshLayout();
}

void UGUIScrollView::RefreshNormalItems(int count, const ItemSource& source, const Bind& onRefreshItem) {
  DisableItemReuse();
  if (!content_) return;
  scroll_tween_.Kill();
  // Surplus nodes are destroyed from the end, so the others keep their indices: going from 5 to 3
  // removes 4, then 3. Kept nodes are bound again whatever source they came from. Without a source
  // the list cannot grow and may stay shorter than count.
  for (; Count() > std::max(count, 0); items_.pop_back()) {
    if (items_.back()) items_.back()->Destroy();
  }
  while (source && Count() < count) items_.push_back(Instantiate(*source, content_.Get()));
  RefreshLayout();
  // The size is read again on each pass and the node held by its own Ref, because onRefreshItem
  // may change items_.
  for (int i = 0; i < std::ssize(items_); ++i) {
    const Ref<Node> item = items_[i];
    if (item) item->SetActive(true);
    if (item && onRefreshItem) onRefreshItem(i, *item);
  }
}

void UGUIScrollView::RefreshItems(int count, ItemSource source, Bind onRefreshItem, bool useItemReuse,
                                  int bufferItemCount, Recycle onRecycleItem, SizeOf getItemSize) {
  // Set directly rather than through SetItemSizeGetter, which would lay out the old items with the
  // new sizes. Both branches lay out later. A null function clears the previous one.
  size_of_ = std::move(getItemSize);
  if (useItemReuse) {
    SetReuseItems(count, std::move(source), std::move(onRefreshItem), bufferItemCount,
                  std::move(onRecycleItem));
  } else {
    RefreshNormalItems(count, source, onRefreshItem);
  }
}

// Leaves reuse mode as well. With destroy false the nodes stay under the content, hidden, but the
// list no longer knows them.
void UGUIScrollView::ClearItems(bool destroy) {
  scroll_tween_.Kill();
  for (; !items_.empty(); items_.pop_back()) {
    if (const Ref<Node> item = items_.back()) destroy ? item->Destroy() : item->SetActive(false);
  }
  DisableItemReuse(destroy);
  RefreshLayout();
}

Node* UGUIScrollView::GetItem(int index) const {
  if (!IsValidIndex(index)) return nullptr;
  if (!reuse_) return items_[index].Get();
  const auto found = live_.find(index);
  return found == live_.end() ? nullptr : found->second.node.Get();
}

int UGUIScrollView::GetIndex(Ref<Node> item) const {
  if (!item) return -1;
  // Only one of live_ and items_ is filled at a time, so both can be searched without asking for
  // the mode.
  for (const auto& [index, instance] : live_) {
    if (instance.node == item) return index;
  }
  const auto found = std::ranges::find(items_, item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

}  // namespace purlwick
