/*
 * Turns a segment's node tree into sorted lists once, at construction, then repaints them each
 * time Bind is called with a new range of levels. Order by height is what ties the parts together:
 * the k-th block from the bottom shows first_level + k, takes the k-th button, and a path piece
 * finds its level by counting the blocks below it. The lists are never rebuilt, so the tree's
 * shape and the order of its heights must hold for as long as the item lives. ClearButtonListeners
 * drops the taps that Bind attached, both on rebinding and on Dispose.
 */
#include "features/journey/ui/journey_item.h"

#include <algorithm>
#include <limits>

#include "base/format.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {
namespace {

bool IsLevelBlock(const Node& node) { return node.Name().starts_with("LevelBlock"); }

// A stable sort by height; segments hold a handful of blocks.
template <class T, class Key>
void SortByHeight(std::vector<T>& items, Key height) {
  // Insertion sort, lowest first: heights 30, 10, 20 become 10, 30, 20 and then 10, 20, 30. The
  // strict comparison leaves equal heights in the order they were visited.
  for (size_t i = 1; i < items.size(); ++i)
    for (size_t j = i; j > 0 && height(items[j]) < height(items[j - 1]); --j)
      std::swap(items[j], items[j - 1]);
}

}  // namespace

void JourneyItem::StateNodes::Show(MapState state) const {
  UGUIUtil::SetActive(cai, state == MapState::Cai);
  UGUIUtil::SetActive(light, state == MapState::Light);
  UGUIUtil::SetActive(gray, state == MapState::Gray);
}

JourneyItem::MapState JourneyItem::GetState(int64_t level, int current_level) {
  // With current level 12, level 11 gives Cai, 12 gives Light and 13 gives Gray.
  if (level < current_level) return MapState::Cai;
  return level == current_level ? MapState::Light : MapState::Gray;
}

JourneyItem::JourneyItem(Node& root) : root_(&root) { CacheNodes(); }

bool JourneyItem::IsStateHolder(Node& node, StateNodes* out) {
  // Looks at direct children only and needs all three variants; `out` is left untouched when one
  // is missing.
  StateNodes found{&node, nullptr, nullptr, nullptr};
  for (Node& child : node.Children()) {
    if (child.Name() == "Cai") found.cai = &child;
    if (child.Name() == "Light") found.light = &child;
    if (child.Name() == "Gray") found.gray = &child;
  }
  if (!found.cai || !found.light || !found.gray) return false;
  if (out) *out = found;
  return true;
}

float JourneyItem::HeightOf(const Node& node) const {
  // Measured in the root's own space, so heights compare alike wherever the list has scrolled the
  // segment.
  return root_->InverseTransformPoint(node.Position()).y;
}

void JourneyItem::CacheNodes() {
  std::vector<Ref<Button>> buttons;
  root_->Visit([&](Node& node) {
    if (node.Name() == "LevelBtn") {
      if (Button* button = node.GetComponent<Button>()) buttons.emplace_back(button);
    }
    if (!IsLevelBlock(node)) return;
    LevelNodes level;
    bool has_holder = false;
    node.Visit([&](Node& inner) {
      // The first holder found wins. The flag is tested first so that a later holder in the same
      // block cannot overwrite level.state.
      if (!has_holder && IsStateHolder(inner, &level.state)) has_holder = true;
      if (!level.start && inner.Name() == "Start") level.start = &inner;
      if (Label* text = inner.GetComponent<Label>()) level.texts.emplace_back(text);
    });
    // A block without a holder is dropped and takes no level number; the next block up gets it.
    if (!has_holder) return;
    level.root = &node;
    levels_.push_back(std::move(level));
  });
  SortByHeight(levels_, [this](const LevelNodes& level) { return HeightOf(*level.root); });
  SortByHeight(buttons, [this](const Ref<Button>& button) { return HeightOf(button->GetNode()); });
  // Pairs by rank, lowest with lowest. With 5 blocks and 4 buttons the top block keeps a null
  // button, which Bind allows for.
  for (size_t k = 0; k < std::min(levels_.size(), buttons.size()); ++k) {
    levels_[k].button = buttons[k];
    // Above the map's art.
    buttons[k]->GetNode().SetParent(root_.Get(), true);
    buttons[k]->GetNode().SetAsLastSibling();
  }
  // Path pieces: state holders outside every level block.
  root_->Visit([&](Node& node) {
    if (IsLevelBlock(node)) return;
    for (Node* up = node.Parent(); up && up != root_.Get(); up = up->Parent())
      if (IsLevelBlock(*up)) return;
    StateNodes piece;
    if (IsStateHolder(node, &piece)) paths_.push_back(piece);
  });
  SortByHeight(paths_, [this](const StateNodes& piece) { return HeightOf(*piece.root); });
}

void JourneyItem::ClearButtonListeners() {
  for (const LevelNodes& level : levels_) UGUIUtil::UnbindButton(level.button, this);
}

void JourneyItem::SetStars(const LevelNodes& level, int stars, bool unlocked) const {
  if (!level.start) return;
  // With 2 stars on an unlocked level, LightStart1, LightStart2 and GrayStart3 show. On a locked
  // level all six are off.
  const int lit = std::clamp(stars, 0, 3);
  for (int n = 1; n <= 3; ++n) {
    UGUIUtil::SetActive(UGUIUtil::FindChildObject(level.start, Format("LightStart{0}", n)),
                        unlocked && lit >= n);
    UGUIUtil::SetActive(UGUIUtil::FindChildObject(level.start, Format("GrayStart{0}", n)),
                        unlocked && lit < n);
  }
}

void JourneyItem::Bind(int64_t first_level, int current_level, int64_t max_visible_level, bool is_preview,
                       std::function<int(int)> get_star_count, std::function<void(int)> on_enter_level) {
  // A pooled segment is bound again for other levels, so taps that carry the old level ids go
  // first.
  ClearButtonListeners();
  for (size_t k = 0; k < levels_.size(); ++k) {
    LevelNodes& block = levels_[k];
    const int64_t level = first_level + static_cast<int64_t>(k);
    // The range is tested in 64 bits before the cast to int below. A preview ignores the visible
    // limit but not the range.
    const bool shown =
        level >= 1 && level <= std::numeric_limits<int>::max() && (is_preview || level <= max_visible_level);
    block.root->SetActive(shown);
    if (!shown) {
      // The button was moved out to the root, so hiding the block does not hide it. block.level
      // keeps its old number here, and GetLevelBlock's active test stops it from matching.
      if (block.button) block.button->GetNode().SetActive(false);
      continue;
    }
    const int id = static_cast<int>(level);
    block.level = id;
    block.state.Show(GetState(level, current_level));
    // The current level's node is the larger one: its stars ride higher, on its rim.
    if (block.start) {
      Vec2 at = block.start->AnchoredPosition();
      at.y = id == current_level ? CurrentStarHolderY : OtherStarHolderY;
      block.start->SetAnchoredPosition(at);
    }
    for (const Ref<Label>& text : block.texts) UGUIUtil::SetText(text, ToText(id));
    SetStars(block, get_star_count ? get_star_count(id) : 0, id <= current_level);
    if (block.button) {
      const bool reached = id <= current_level;
      block.button->GetNode().SetActive(reached);
      if (reached && on_enter_level)
        UGUIUtil::BindButton(block.button, this, [on_enter_level, id] { on_enter_level(id); });
    }
  }
  for (const StateNodes& piece : paths_) {
    const float y = HeightOf(*piece.root);
    // Counts the blocks below the piece, relying on levels_ being sorted. With first_level 5 and
    // two blocks below, the piece leads to level 7; above all the blocks it takes the first level
    // of the next segment.
    size_t b = 0;
    while (b < levels_.size() && HeightOf(*levels_[b].root) < y) ++b;
    piece.Show(GetState(first_level + static_cast<int64_t>(b), current_level));
  }
}

Node* JourneyItem::GetLevelBlock(int level) const {
  for (const LevelNodes& block : levels_)
    if (block.level == level && block.root && block.root->ActiveInHierarchy()) return block.root.Get();
  return nullptr;
}

}  // namespace purlwick
