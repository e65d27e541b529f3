// Reuse mode: which indices have an item, and where those come from and go.
#include <limits>

#include "framework/utility/ugui_scroll_view.h"

namespace purlwick {

void UGUIScrollView::SetReuseItems(int count, ItemSource source, Bind onBindItem, int bufferItemCount,
                                   Recycle onRecycleItem) {
  SetMixedReuseItems(
      count, [source](int) { return source; }, nullptr, std::move(onBindItem), bufferItemCount,
      std::move(onRecycleItem));
}

void UGUIScrollView::SetMixedReuseItems(int count, std::function<ItemSource(int)> getItemTemplate,
                                        std::function<bool(int)> canReuseItem, Bind onBindItem,
                                        int bufferItemCount, Recycle onRecycleItem) {
  scroll_tween_.Kill();
  // Normal items are hidden and forgotten, not destroyed, unlike the reused items of an earlier
  // set-up.
  for (const Ref<Node>& item : std::exchange(items_, {})) {
    if (item) item->SetActive(false);
  }
  DropReusedItems(/*destroy=*/true);
  if (!getItemTemplate) getItemTemplate = [](int) { return ItemSource(); };
  reuse_ = std::make_shared<Reuse>(Reuse{std::max(count, 0), std::max(bufferItemCount, 0),
                                         std::move(getItemTemplate), std::move(canReuseItem),
                                         std::move(onBindItem), std::move(onRecycleItem)});
  // Creates and binds the first items, so onBindItem can run before this method returns.
  RefreshLayout();
}

// Items past the new end are destroyed, not pooled. Those that stay in view are placed but not
// bound again; RebindVisibleReuseItems does that.
void UGUIScrollView::SetReuseItemCount(int count) {
  if (!reuse_) return;
  reuse_->count = std::max(count, 0);
  RefreshLayout();
}

void UGUIScrollView::DisableItemReuse(bool destroy) {
  // Outside reuse mode this returns before touching the tween, so the normal-mode methods can call
  // it freely. Clearing reuse_ also ends an UpdateLiveItems loop that is still running further up
  // the stack.
  if (!std::exchange(reuse_, nullptr)) return;
  scroll_tween_.Kill();
  DropReusedItems(destroy);
}

// Live and idle items go the same way, and both containers are emptied before a node is touched.
// The recycle callback is not called here.
void UGUIScrollView::DropReusedItems(bool destroy) {
  for (const auto& [index, instance] : std::exchange(live_, {})) idle_.push_back(instance);
  for (const Instance& instance : std::exchange(idle_, {})) {
    if (instance.node) destroy ? instance.node->Destroy() : instance.node->SetActive(false);
  }
}

void UGUIScrollView::RebindVisibleReuseItems() {
  const std::shared_ptr<Reuse> reuse = reuse_;
  if (!reuse) return;
  scroll_tween_.Kill();
  // A node is worth pooling only if some reusable index still asks for its source; otherwise
  // ShowItem could never hand it out again. Scans up to all indices for each retired item.
  const auto still_pooled = [&](const ItemSource& source) {
    for (int i = 0; i < reuse->count; ++i) {
      if (reuse->MayReuse(i) && reuse->sourceOf(i) == source) return true;
    }
    return false;
  };
  // Works on a copy, because RetireItem takes entries out of live_. What remains in it are the
  // items whose template is still right.
  std::map<int, Instance> kept = live_;
  std::erase_if(kept, [&](const auto& entry) {
    const auto& [index, instance] = entry;
    if (instance.source == reuse->sourceOf(index)) return false;
    RetireItem(*reuse, index, still_pooled(instance.source));
    return true;
  });
  // Fills the emptied indices through ShowItem, which binds them, so only the kept items are left
  // to bind below.
  RefreshLayout();
  for (const auto& [index, instance] : kept) {
    // The layout or an earlier bind may have retired or replaced this item, so it is bound only if
    // it is still the one shown at its index.
    if (reuse->bind && instance.node && GetItem(index) == instance.node.Get())
      reuse->bind(index, *instance.node);
  }
}

// Both ends are included. An item that only touches the viewport's edge is in view.
std::pair<int, int> UGUIScrollView::LiveRange() const {
  // With items of 100, spacing 10, no padding, a viewport of 250 and position 220, items 2 to 4
  // are in view: item 1 ends at 210 and item 5 starts at 550. A buffer of 1 makes the range 1 to
  // 5, if the list is that long.
  const float position = GetScrollAxisPosition(), view = ViewportSize();
  int first = -1, last = -1, nearest = 0;
  float start = start_padding_, nearest_distance = std::numeric_limits<float>::max();
  for (int i = 0; i < Count(); ++i) {
    const float end = start + GetItemSize(i)[Axis()];
    if (start <= position + view && position <= end) {
      if (first < 0) first = i;
      last = i;
    }
    if (std::abs(start - position) < nearest_distance) {
      nearest_distance = std::abs(start - position);
      nearest = i;
    }
    start = end + spacing_;
  }
  // Nothing is in view when the viewport lies wholly in padding or a gap, so the item with the
  // nearest start stands in. An empty list gives last = -1, a range that the caller's loop never
  // enters.
  if (first < 0) first = last = nearest;
  return {std::max(first - reuse_->buffer, 0), std::min(last + reuse_->buffer, Count() - 1)};
}

void UGUIScrollView::UpdateLiveItems() {
  const std::shared_ptr<Reuse> reuse = reuse_;
  // The flag is tested last, so that an early return for another reason does not set it. Bind and
  // recycle callbacks may move the list, and the nested call then returns here.
  if (!reuse || !content_ || std::exchange(updating_, true)) return;
  const Finally done([this] { updating_ = false; });

  const auto [first, last] = LiveRange();
  // By key, since a callback may change the map.
  for (auto at = live_.begin(); at != live_.end();) {
    const int index = at->first;
    const bool listed = IsValidIndex(index);
    // An index past the end goes for good, even if it may not be reused. One that is merely out of
    // range is pooled, or stays live if it may not be reused.
    if (!listed || ((index < first || index > last) && reuse->MayReuse(index)))
      RetireItem(*reuse, index, listed);
    at = live_.upper_bound(index);
  }

  float start = GetItemStartPosition(first);
  // A callback may change the mode or the count, so both are checked before each item. The start
  // is carried along instead of being summed afresh for each index.
  for (int index = first; index <= last && reuse == reuse_ && IsValidIndex(index); ++index) {
    if (Node* item = GetItem(index)) {
      PlaceItem(*item, index, start);
    } else {
      ShowItem(*reuse, index, start);
    }
    start += GetItemSize(index)[Axis()] + spacing_;
  }
}

void UGUIScrollView::ShowItem(const Reuse& reuse, int index, float start) {
  const ItemSource source = reuse.sourceOf(index);
  if (!source) return;
  // Pooled nodes can be destroyed from outside, which leaves null references that the search below
  // must not pick.
  std::erase_if(idle_, [](const Instance& instance) { return !instance.node; });
  const auto pooled =
      reuse.MayReuse(index) ? std::ranges::find(idle_, source, &Instance::source) : idle_.end();
  Node& item = pooled != idle_.end() ? *pooled->node : Instantiate(*source, content_.Get());
  if (pooled != idle_.end()) idle_.erase(pooled);

  item.SetActive(false);
  item.SetParent(content_.Get());
  // Registered before the bind, so GetItem and GetIndex already know the item inside the callback.
  // It stays inactive until it is placed and bound.
  live_[index] = {item, source};
  PlaceItem(item, index, start);
  PlaceAmongSiblings(index, item);
  if (reuse.bind) reuse.bind(index, item);
  item.SetActive(true);
}

void UGUIScrollView::RetireItem(const Reuse& reuse, int index, bool pool) {
  // Taken out of the map before the recycle callback, which therefore no longer finds the item in
  // the list. The extracted entry keeps the instance alive until the end.
  const auto entry = live_.extract(index);
  if (!entry || !entry.mapped().node) return;
  const Instance& instance = entry.mapped();
  Node& item = *instance.node;
  if (reuse.recycle) reuse.recycle(item);
  item.SetActive(false);
  if (pool && instance.source) {
    idle_.push_back(instance);
  } else {
    item.Destroy();
  }
}

// Live items are kept in index order, so that overlapping ones always stack the same way.
void UGUIScrollView::PlaceAmongSiblings(int index, Node& item) const {
  // Moved to the end first, so that taking the next live item's sibling index pushes that one back
  // by one. With 3, 4 and 6 live, item 5 lands just before 6; the highest index simply stays last.
  item.SetAsLastSibling();
  for (auto next = live_.upper_bound(index); next != live_.end(); ++next) {
    if (next->second.node) return item.SetSiblingIndex(next->second.node->SiblingIndex());
  }
}

}  // namespace purlwick
