/*
 * Shows a long list with few nodes, by keeping only items near the viewport and reusing the rest.
 * Fill drives it: it works out the range in view, recycles what fell outside and calls Show for
 * the first index that is missing. Show asks the provider, which takes a copy through NewItem, and
 * then replaces the guessed extent with the real one. SumExtents turns extents into start
 * positions, the content's length and the places of shown items. Init has to come first, since
 * Fill does nothing without an owner, and filling_ keeps a provider from starting a second Fill
 * inside the first.
 */
#include "engine/ui/recycling_list.h"

#include <stdexcept>

#include "base/format.h"
#include "base/guard.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_view.h"

namespace purlwick {
namespace {

// Keeps a run of empty items from all being in view at once.
constexpr float kSmallestExtent = 1;

// Pins the node to the leading edge of its parent, leaving the other axis as it was authored.
void AnchorAtStart(Node& node, int axis) {
  Vec2 min = node.AnchorMin(), max = node.AnchorMax();
  // Y grows upwards, so the leading edge is anchor 1 vertically and 0 sideways.
  min[axis] = max[axis] = axis ? 1 : 0;
  node.SetAnchors(min, max);
}

}  // namespace

void RecyclingList::Awake() {
  for (const ItemTemplate& item : items) {
    if (item.node) item.node->SetActive(false);
  }
}

ScrollView& RecyclingList::Scroll() const { return GetNode().GetOrAddComponent<ScrollView>(); }
Node& RecyclingList::Content() const { return *Scroll().content; }
// A view that scrolls both ways, or neither, counts as vertical.
int RecyclingList::Axis() const { return Scroll().horizontal && !Scroll().vertical ? 0 : 1; }
float RecyclingList::ViewportSize() const { return Scroll().Viewport().Size()[Axis()]; }

float RecyclingList::ScrollPosition() const {
  // Grows towards the list's end: the content moves up, which is positive y, or left, which is
  // negative x.
  return Axis() ? Content().AnchoredPosition().y : -Content().AnchoredPosition().x;
}

void RecyclingList::ScrollBy(float distance) {
  Scroll().ShiftContent(Axis() ? Vec2{0, distance} : Vec2{-distance, 0});
}

void RecyclingList::Init(Owner owner, int count, Provider provider) {
  ScrollView& scroll = Scroll();
  scroll.FindParts();
  if (!scroll.content) scroll.content = scroll.Viewport().CreateChild("Content");
  Node& content = Content();
  content.SetAnchors(Axis() ? Vec2{0, 1} : Vec2{0, 0}, Axis() ? Vec2{1, 1} : Vec2{0, 1});
  // With the pivot on the leading edge, a change of length extends the far end and leaves the
  // scroll position alone.
  content.SetPivot(Axis() ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
  content.SetOffsets({}, {});
  owner_ = owner;
  provider_ = std::move(provider);
  for (size_t kind = 0; kind < items.size(); ++kind) {
    if (!items[kind].node) continue;
    // Copies from an earlier Init count too: with a preload of 5 and 3 already there, two are
    // made.
    const auto pooled = std::ranges::count(instances_, kind, &Instance::kind);
    for (auto made = pooled; made < items[kind].preload; ++made) Copy(kind).node->SetActive(false);
  }
  SetItemCount(count);
}

RecyclingList::Instance& RecyclingList::Copy(size_t kind) {
  Node& copy = Instantiate(*items[kind].node, &Content());
  AnchorAtStart(copy, Axis());
  // The reference points into instances_, so it holds only until that vector next changes.
  return instances_.emplace_back(Instance{copy, kind, false});
}

RecyclingList::Instance* RecyclingList::FindInstance(const Node& item) {
  const auto found = std::ranges::find(instances_, &item, [](const Instance& it) { return it.node.Get(); });
  return found == instances_.end() ? nullptr : &*found;
}

const RecyclingList::Instance* RecyclingList::FindInstance(const Node& item) const {
  return const_cast<RecyclingList*>(this)->FindInstance(item);
}

bool RecyclingList::IsFirstUse(const Node& item) const {
  const Instance* instance = FindInstance(item);
  return instance && !instance->used;
}

void RecyclingList::SetItemPadding(const Node& item, float padding) {
  if (Instance* instance = FindInstance(item)) instance->padding = padding;
}

const RecyclingList::ItemTemplate* RecyclingList::FindTemplate(std::string_view name) const {
  const auto found = std::ranges::find_if(
      items, [&](const ItemTemplate& item) { return item.node && item.node->Name() == name; });
  return found == items.end() ? nullptr : &*found;
}

Node& RecyclingList::NewItem(std::string_view templateName) {
  const ItemTemplate* source = FindTemplate(templateName);
  if (!source) throw std::runtime_error(Format("{0} has no item \"{1}\"", GetNode().Path(), templateName));
  const size_t kind = source - items.data();

  // Drops copies whose node is gone, so that the free one found below can be dereferenced.
  std::erase_if(instances_, [](const Instance& instance) { return !instance.node; });
  auto free =
      std::ranges::find_if(instances_, [&](const Instance& it) { return it.kind == kind && !it.inUse; });
  Instance& instance = free == instances_.end() ? Copy(kind) : *free;
  instance.inUse = true;
  // Undoes a SetItemPadding from the copy's previous use.
  instance.padding = source->padding;
  Node& item = *instance.node;
  item.SetActive(true);
  return item;
}

float RecyclingList::ItemSizeWithPadding(const Node& item) const {
  const Instance* instance = FindInstance(item);
  return ItemSize(item) + (instance ? instance->padding : 0);
}

void RecyclingList::SetItemCount(int count, bool backToStart) {
  count = std::max(count, 0);
  // Spacers and separators are the exception in a list, and smaller than its rows.
  float guess = kSmallestExtent;
  for (const ItemTemplate& item : items) {
    // With templates of 80 plus 10 padding and 20 plus 0, each unseen item is guessed at 90, so
    // 100 items start out 9000 long.
    if (item.node) guess = std::max(guess, ItemSize(*item.node) + item.padding);
  }
  Recycle(0, backToStart ? 0 : count);
  if (backToStart) extents_.clear();
  // Without backToStart, sizes already measured are kept and only added items get the guess.
  extents_.resize(count, guess);
  SumExtents();

  const float last = std::max(0.f, starts_.back() - ViewportSize());
  if (backToStart) Scroll().StopMovement();
  ScrollBy((backToStart ? 0 : std::min(ScrollPosition(), last)) - ScrollPosition());
  Fill();
}

void RecyclingList::RefreshShownItems() {
  if (filling_ || !owner_) return;
  {
    filling_ = true;
    const Finally done([this] { filling_ = false; });
    // One at a time, so that each row gets its own node back and keeps its place among its siblings.
    std::vector<int> indices;
    // Collected beforehand, because Show writes to shown_ and the provider may change it as well.
    for (const auto& [index, item] : shown_) indices.push_back(index);
    for (const int index : indices) {
      const auto own = std::ranges::find(instances_, shown_[index], &Instance::node);
      const Ref<Node> before = shown_[index];
      if (own != instances_.end()) {
        own->inUse = false;
        // NewItem takes the first free copy of a kind, so moving this one to the front gets it
        // picked again: freeing C in A, B, C gives C, A, B.
        std::rotate(instances_.begin(), own, own + 1);
      }
      Show(index, -1);
      // Reached when the provider chose another template or gave no item; the old node would
      // otherwise stay visible.
      if (before && before != shown_[index]) before->SetActive(false);
    }
  }
  // Has to wait until the scope above has cleared filling_, or it would return at once.
  Fill();
}

void RecyclingList::MoveToItem(int index, float offset) {
  if (extents_.empty()) return;
  index = std::clamp(index, 0, ItemCount() - 1);
  Scroll().StopMovement();
  // Showing items replaces guessed sizes, which can move the list's end.
  for (int pass = 0; pass < 3 && index < ItemCount(); ++pass) {
    const float last = std::max(0.f, starts_.back() - ViewportSize());
    // With a total of 1000 and a viewport of 300, last is 700: an item starting at 500 with offset
    // 20 scrolls to 480, while one at 900 stops at 700.
    ScrollBy(std::clamp(starts_[index] - offset, 0.f, last) - ScrollPosition());
    Fill(index);
  }
}

Node* RecyclingList::ShownItem(int index) const {
  const auto found = shown_.find(index);
  return found == shown_.end() ? nullptr : found->second.Get();
}

void RecyclingList::ForEachShownItem(const std::function<void(int, Node&)>& visit) const {
  // Loops over a copy, so that visit may scroll or refresh the list without breaking the
  // iteration.
  for (const auto& [index, item] : std::map(shown_)) {
    if (item) visit(index, *item);
  }
}

void RecyclingList::SumExtents() {
  // Keeps the leading 0, so starts_ has one entry more than extents_ and ends with the total:
  // extents 50, 30, 20 give 0, 50, 80, 100.
  starts_.resize(1);
  for (const float extent : extents_) starts_.push_back(starts_.back() + extent);
  Vec2 size = Content().SizeDelta();
  size[Axis()] = starts_.back();
  Content().SetSizeDelta(size);
  for (const auto& [index, item] : shown_) {
    if (item && index < ItemCount()) Place(index, *item);
  }
}

// Items before `pinned` that turn out another size than guessed do not move it on screen.
void RecyclingList::Fill(int pinned) {
  if (filling_ || !owner_ || !Scroll().content) return;
  filling_ = true;
  const Finally done([this] { filling_ = false; });
  // By default the first shown item holds still, which matters when scrolling back brings in
  // unmeasured items before it.
  if (pinned < 0 && !shown_.empty()) pinned = shown_.begin()->first;

  // Each item that is shown may change which others are in view. The bound is for erratic providers.
  for (int steps = 2 * ItemCount(); steps >= 0 && owner_; --steps) {
    const float position = ScrollPosition();
    const auto ends = std::span(starts_).subspan(1);
    // The first item whose end lies past the near limit. For starts 0, 50, 80, 100, position 60,
    // viewport 20 and no margin, first is 1 and end is 2, so only the item from 50 to 80 is kept.
    const int first = static_cast<int>(std::ranges::upper_bound(ends, position - margin) - ends.begin());
    const auto beyond = std::ranges::lower_bound(starts_, position + ViewportSize() + margin);
    const int end = std::min(static_cast<int>(beyond - starts_.begin()), ItemCount());
    Recycle(first, end);

    int missing = first;
    while (missing < end && shown_.contains(missing)) ++missing;
    if (missing >= end) break;
    // Only one per step, since its real size can shift the range computed above.
    Show(missing, pinned);
  }
}

void RecyclingList::Show(int index, int pinned) {
  // Noted first, so that a provider that throws is not asked again every frame.
  shown_[index] = nullptr;
  Node* item = provider_(index);
  // Set after the provider returns, so IsFirstUse stays true throughout its first call.
  if (Instance* instance = item ? FindInstance(*item) : nullptr) instance->used = true;
  // The provider may have shortened the list, leaving index outside extents_.
  if (!item || index >= ItemCount()) return;
  shown_[index] = item;
  Place(index, *item);

  const float extent = std::max(ItemSizeWithPadding(*item), kSmallestExtent);
  // A guess of 90 that turns out to be 60 gives -30; if the item is before the pinned one,
  // scrolling by -30 cancels the shift of everything after it.
  const float growth = extent - std::exchange(extents_[index], extent);
  if (growth == 0) return;
  SumExtents();
  if (index < pinned) ScrollBy(growth);
}

void RecyclingList::Place(int index, Node& item) const {
  const Rect rect = item.LocalRect();
  Vec2 position = item.AnchoredPosition();
  // Offsets by the rect so that the item's edge, not its pivot, lands on the start: 40 high with a
  // central pivot and a start of 100 gives -120, which puts its top at -100.
  position[Axis()] = Axis() ? -starts_[index] - rect.Max().y : starts_[index] - rect.x;
  item.SetAnchoredPosition(position);
}

void RecyclingList::Recycle(int keepFrom, int keepTo) {
  // Null entries go as well, so an index that gave no item is asked for again once it comes back
  // into range.
  std::erase_if(shown_, [&](const auto& entry) {
    const auto& [index, item] = entry;
    if (index >= keepFrom && index < keepTo) return false;
    const auto instance = std::ranges::find(instances_, item, &Instance::node);
    if (instance != instances_.end()) instance->inUse = false;
    if (item) item->SetActive(false);
    return true;
  });
}

}  // namespace purlwick
