// A column or row of items in a ScrollView. In normal mode every item is a node; in reuse mode only
// those in view, and a buffer around them, are. The view that makes one owns it, and with it its callbacks.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/signal.h"
#include "engine/animation/tween.h"
#include "engine/scene/template.h"

namespace purlwick {

class ScrollView;

enum class UGUIScrollDirection { Vertical, Horizontal };

// What items are copies of: a node or a loaded template. Empty when given null.
class ItemSource {
 public:
  ItemSource() = default;
  ItemSource(std::nullptr_t) {}
  ItemSource(Ref<Node> node) : node_(node) {}
  ItemSource(Node* node) : node_(node) {}
  ItemSource(Node& node) : node_(node) {}
  ItemSource(std::shared_ptr<Template> source) : node_(source ? &source->Root() : nullptr), asset_(source) {}

  explicit operator bool() const { return static_cast<bool>(node_); }
  const Node& operator*() const { return *node_; }
  bool operator==(const ItemSource& other) const { return node_ == other.node_; }

 private:
  Ref<const Node> node_;
  std::shared_ptr<Template> asset_;
};

class UGUIScrollView : public Tracked {
 public:
  static constexpr float DefaultScrollDuration = 0.25f;

  using Bind = std::function<void(int index, Node& item)>;
  using Recycle = std::function<void(Node& item)>;
  // A side of 0 or less stands for the fixed size's.
  using SizeOf = std::function<Vec2(int index)>;

  // Makes a viewport and a content if the scroll view has none. The second makes the scroll view too.
  UGUIScrollView(Ref<ScrollView> scrollRect, UGUIScrollDirection direction);
  UGUIScrollView(Node& root, Vec2 viewSize, UGUIScrollDirection direction);
  UGUIScrollView(const UGUIScrollView&) = delete;
  UGUIScrollView& operator=(const UGUIScrollView&) = delete;
  // Destroys the reused items, and leaves normal ones in the scene.
  void Dispose();

  void SetDirection(UGUIScrollDirection direction);
  // Also clears the size function.
  void SetLayout(Vec2 itemSize, float spacing = 0, float startPadding = 0, float endPadding = 0);
  void SetItemSizeGetter(SizeOf getItemSize);
  void ClearItemSizeGetter() { SetItemSizeGetter(nullptr); }
  void SetScrollable(bool scrollable);
  // Hears the normalised position after each scroll.
  void SetScrollUpdateCallback(std::function<void(Vec2)> callback) { on_scroll_ = std::move(callback); }

  // ---- Normal mode

  Node* CreateItem(const ItemSource& source);
  void AddItem(Ref<Node> item);
  // Forgets the old items without touching them.
  void SetItems(const std::vector<Ref<Node>>& items);
  void RefreshNormalItems(int count, const ItemSource& source, const Bind& onRefreshItem);

  // ---- Reuse mode

  void SetReuseItems(int count, ItemSource source, Bind onBindItem, int bufferItemCount = 1,
                     Recycle onRecycleItem = nullptr);
  // An index that may not be reused keeps its item once it has had one.
  void SetMixedReuseItems(int count, std::function<ItemSource(int)> getItemTemplate,
                          std::function<bool(int)> canReuseItem, Bind onBindItem, int bufferItemCount = 1,
                          Recycle onRecycleItem = nullptr);
  void SetReuseItemCount(int count);
  // After a change of what the indices show: replaces items of the wrong template and binds the rest again.
  void RebindVisibleReuseItems();
  void DisableItemReuse(bool destroy = true);

  // ---- Either mode

  void RefreshItems(int count, ItemSource source, Bind onRefreshItem, bool useItemReuse = false,
                    int bufferItemCount = 1, Recycle onRecycleItem = nullptr, SizeOf getItemSize = nullptr);
  // The list keeps the data, and reads it when it binds.
  template <class T>
  void RefreshItems(std::vector<T> data, ItemSource source,
                    std::function<void(int, Node&, const std::type_identity_t<T>&)> onRefreshItem,
                    bool useItemReuse = false, int bufferItemCount = 1, Recycle onRecycleItem = nullptr,
                    std::function<Vec2(int, const std::type_identity_t<T>&)> getItemSize = nullptr) {
    const int count = static_cast<int>(data.size());
    const auto rows = std::make_shared<std::vector<T>>(std::move(data));
    const auto bind = [=](int index, Node& item) {
      if (index < count && onRefreshItem) onRefreshItem(index, item, (*rows)[index]);
    };
    const auto size = [=](int index) { return index < count ? getItemSize(index, (*rows)[index]) : Vec2{}; };
    RefreshItems(count, std::move(source), bind, useItemReuse, bufferItemCount, std::move(onRecycleItem),
                 getItemSize ? SizeOf(size) : nullptr);
  }
  void ClearItems(bool destroy = true);

  int Count() const { return reuse_ ? reuse_->count : static_cast<int>(items_.size()); }
  int ActiveItemCount() const { return static_cast<int>(reuse_ ? live_.size() : items_.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  // Null, and -1, for what the list does not hold now.
  Node* GetItem(int index) const;
  int GetIndex(Ref<Node> item) const;

  // ---- Position, which grows from 0 as the list scrolls towards its end

  // These ignore an invalid index. A scroll that any other move interrupts never completes.
  void SetIndex(int index);
  void ScrollToIndex(int index, std::function<void()> onComplete = nullptr) {
    ScrollToIndex(index, DefaultScrollDuration, std::move(onComplete));
  }
  void ScrollToIndex(int index, float duration, std::function<void()> onComplete = nullptr) {
    ScrollToIndex(index, duration, Ease::OutCubic, std::move(onComplete));
  }
  void ScrollToIndex(int index, float duration, Ease ease, std::function<void()> onComplete = nullptr);
  float GetScrollAxisPosition() const;
  float GetMaxScrollAxisPosition() const { return std::max(GetContentLength() - ViewportSize(), 0.f); }
  float ClampContentAxisPosition(float position) const {
    return std::clamp(position, 0.f, GetMaxScrollAxisPosition());
  }
  void SetScrollAxisPosition(float position) {
    SetScrollAxisPositionUnclamped(ClampContentAxisPosition(position));
  }
  void SetScrollAxisPositionUnclamped(float position);

  // ---- Geometry

  Vec2 GetItemSize(int index) const;
  float GetItemStartPosition(int index) const;
  float GetContentLength() const;
  float GetContentWidth() const { return ContentSize(0); }
  float GetContentHeight() const { return ContentSize(1); }

  ScrollView* ScrollRect() const { return scroll_.Get(); }
  Node* Viewport() const { return viewport_.Get(); }
  Node* Content() const { return content_.Get(); }
  UGUIScrollDirection Direction() const { return direction_; }
  bool IsVertical() const { return direction_ == UGUIScrollDirection::Vertical; }
  bool IsHorizontal() const { return !IsVertical(); }
  bool UseItemReuse() const { return reuse_ != nullptr; }
  bool UseVariableItemSize() const { return size_of_ != nullptr; }
  Vec2 ItemSize() const { return item_size_; }
  float Spacing() const { return spacing_; }
  float StartPadding() const { return start_padding_; }
  float EndPadding() const { return end_padding_; }
  float TopPadding() const { return IsVertical() ? start_padding_ : 0; }
  float BottomPadding() const { return IsVertical() ? end_padding_ : 0; }
  float LeftPadding() const { return IsVertical() ? 0 : start_padding_; }
  float RightPadding() const { return IsVertical() ? 0 : end_padding_; }

 private:
  // Shared, so that a callback that changes the mode can finish.
  struct Reuse {
    int count;
    int buffer;
    std::function<ItemSource(int)> sourceOf;
    std::function<bool(int)> canReuse;
    Bind bind;
    Recycle recycle;

    bool MayReuse(int index) const { return !canReuse || canReuse(index); }
  };
  struct Instance {
    Ref<Node> node;
    ItemSource source;
  };

  int Axis() const { return IsVertical() ? 1 : 0; }
  float ViewportSize() const { return viewport_ ? viewport_->Size()[Axis()] : 0; }
  float ContentSize(int axis) const;
  void Configure();
  void RefreshLayout();
  void MoveContent(float position, bool notify);
  void PlaceItem(Node& item, int index, float start) const;
  void Adopt(Ref<Node> item);

  void UpdateLiveItems();
  std::pair<int, int> LiveRange() const;
  void ShowItem(const Reuse& reuse, int index, float start);
  void RetireItem(const Reuse& reuse, int index, bool pool);
  void PlaceAmongSiblings(int index, Node& item) const;
  void DropReusedItems(bool destroy);

  Ref<ScrollView> scroll_;
  Ref<Node> viewport_;
  Ref<Node> content_;
  Connection scrolls_;
  Tween scroll_tween_;
  std::function<void(Vec2)> on_scroll_;

  UGUIScrollDirection direction_;
  Vec2 item_size_;
  SizeOf size_of_;
  float spacing_ = 0;
  float start_padding_ = 0;
  float end_padding_ = 0;

  std::vector<Ref<Node>> items_;
  std::shared_ptr<Reuse> reuse_;
  std::map<int, Instance> live_;
  std::deque<Instance> idle_;  // oldest first
  bool updating_ = false;
};

}  // namespace purlwick
