/*
 * Shows one map segment by binding its numbered slots to consecutive levels and choosing the
 * scenery around them. The constructor finds the nodes once; Bind then sets each slot's state,
 * stars and click, and RefreshSegmentVisual picks the layout and fits the top edge to the last
 * level. Sprite requests carry the slot's revision, so a result for an earlier binding can be told
 * from the present one. An item can be bound repeatedly, as Bind first removes the old listeners
 * and puts moved scenery back.
 */
#include "features/journey/ui/journey_preset_item.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/format.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {
namespace {

// The first match in depth-first order, the root included, hidden nodes too.
Node* FindDescendant(Node& root, std::string_view name) {
  Node* found = nullptr;
  root.Visit([&](Node& node) {
    if (!found && node.Name() == name) found = &node;
  });
  return found;
}

Node* FindPrefixed(Node& root, std::string_view prefix) {
  Node* found = nullptr;
  root.Visit([&](Node& node) {
    if (!found && node.Name().starts_with(prefix)) found = &node;
  });
  return found;
}

void SetActive(Node* node, bool active) {
  // Skips nodes already in the wanted state, so rebinding does not switch them needlessly.
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}

template <class T>
Ref<T> ComponentOf(Node* node) {
  return node ? Ref<T>(node->GetComponent<T>()) : nullptr;
}

}  // namespace

JourneyPresetItem::JourneyPresetItem(Node& root, JourneyThemeSprites sprites, UIPanelBase& panel)
    : root_(&root), sprites_(std::move(sprites)), panel_(&panel) {
  for (int n = 1; n <= MaxLevelSlotCount; ++n) {
    Node* node = FindDescendant(root, Format("Item{0}", n));
    // Slots must be numbered without a gap: Item1, Item2 and Item4 give two slots.
    if (!node) break;
    Slot slot;
    slot.root = node;
    slot.button = ComponentOf<Button>(FindDescendant(*node, "BrnClick"));
    slot.background = node->GetComponent<Image>();
    if (slot.background) slot.default_sprite = slot.background->sprite;
    slot.completed_text = ComponentOf<Label>(FindDescendant(*node, "TextCai"));
    slot.current_text = ComponentOf<Label>(FindDescendant(*node, "TextOrange"));
    slot.gray_text = ComponentOf<Label>(FindDescendant(*node, "TextGray"));
    slot.stars = FindPrefixed(*node, "JourneyStar");
    slots_.push_back(std::move(slot));
  }
  for (int p = 0; p < LayoutPresetCount; ++p)
    presets_[p] = FindDescendant(root, Format("LayoutPreset{0}", p + 1));
  bottom_preset_ = FindDescendant(root, "BottomPreset");
  top_edge_ = FindDescendant(root, "Image1");
  bottom_edge_ = FindDescendant(root, "Image2");
  // Measured here, before RefreshSegmentVisual moves the edge. With the edge at 500 and the last
  // slot at 420 the rise is 80, and a road ending at a slot at 100 later puts the edge at 180.
  if (top_edge_ && !slots_.empty())
    top_edge_rise_ = top_edge_->LocalPosition().y - slots_.back().root->LocalPosition().y;
}

JourneyLevelState JourneyPresetItem::ResolveState(int64_t level, int current, int64_t max_level,
                                                  bool period_completed) {
  // The current level counts as completed in one case, when it is the last level and the period is
  // done; there is no later level to move on to.
  if (level < current || (level == current && level == max_level && period_completed))
    return JourneyLevelState::Completed;
  return level == current ? JourneyLevelState::Current : JourneyLevelState::Locked;
}

int JourneyPresetItem::PositiveModulo(int64_t value, int modulo) {
  // The remainder takes the sign of the value in C++: -1 % 3 is -1, which becomes 2 and can index
  // an array.
  const int64_t m = value % modulo;
  return static_cast<int>(m < 0 ? m + modulo : m);
}

void JourneyPresetItem::ClearButtonListeners() {
  for (const Slot& slot : slots_) UGUIUtil::UnbindButton(slot.button, this);
}

void JourneyPresetItem::Dispose() {
  ClearButtonListeners();
  // The flag blocks new background requests, and the raised revisions make the conditions of
  // earlier ones fail.
  disposed_ = true;
  for (Slot& slot : slots_) {
    slot.visible = false;
    ++slot.revision;
  }
}

void JourneyPresetItem::Bind(int64_t first_level, int current, int64_t max_level, int /*period_id*/,
                             bool is_preview, bool period_completed, std::function<int(int)> get_star_count,
                             std::function<void(int)> on_enter_level) {
  // Must come before the slots get new levels, or a reused button would still enter its old level.
  ClearButtonListeners();
  // Leading slots without a level shift the rest: with one hidden slot and first level 1, index 0
  // stays hidden and index 1 gets level 1.
  const int hidden = std::clamp(LeadingHiddenSlots(first_level), 0, LevelCount());
  for (int i = 0; i < LevelCount(); ++i) {
    Slot& slot = slots_[i];
    const int64_t level = first_level + i - hidden;
    // The upper limit keeps the cast to int below from overflowing.
    const bool shown =
        i >= hidden && level <= max_level && level >= 1 && level <= std::numeric_limits<int>::max();
    SetActive(slot.root.Get(), shown);
    if (!shown) {
      HideSlot(slot);
      if (slot.button) SetActive(&slot.button->GetNode(), false);
      continue;
    }
    const int id = static_cast<int>(level);
    slot.level = id;
    const JourneyLevelState state = ResolveState(level, current, max_level, period_completed);
    // Without a getter there are no stars, and the count is held to the three the row can show.
    const int stars = std::clamp(get_star_count ? get_star_count(id) : 0, 0, 3);
    ApplyLevelVisual(slot, id, state, stars);
    if (slot.button) {
      const bool unlocked = id <= current;
      SetActive(&slot.button->GetNode(), unlocked);
      slot.button->interactable = unlocked;
      if (unlocked && on_enter_level)
        UGUIUtil::BindButton(slot.button, this, [on_enter_level, id] { on_enter_level(id); });
    }
  }
  RefreshSegmentVisual(first_level, max_level, is_preview);
}

void JourneyPresetItem::ApplyLevelVisual(Slot& slot, int level, JourneyLevelState state, int stars) {
  // Set before the background request, whose condition requires a visible slot.
  slot.visible = true;
  RefreshBackground(slot, state);
  const std::string number = ToText(level);
  const std::pair<Ref<Label>, JourneyLevelState> texts[] = {
      {slot.completed_text, JourneyLevelState::Completed},
      {slot.current_text, JourneyLevelState::Current},
      {slot.gray_text, JourneyLevelState::Locked}};
  for (const auto& [text, when] : texts) {
    if (!text) continue;
    // All three labels get the number, and the state decides which one is shown.
    UGUIUtil::SetText(text, number);
    SetActive(&text->GetNode(), state == when);
  }
  if (!slot.stars) return;
  const bool lit_row = state != JourneyLevelState::Locked;
  SetActive(slot.stars.Get(), lit_row);
  if (!lit_row) return;
  for (int n = 1; n <= 3; ++n) {
    // Each place has a lit and a grey star, with one of the two active: two stars light 1 and 2
    // and leave 3 grey.
    SetActive(FindDescendant(*slot.stars, Format("LightStart{0}", n)), stars >= n);
    SetActive(FindDescendant(*slot.stars, Format("GrayStart{0}", n)), stars < n);
  }
}

void JourneyPresetItem::HideSlot(Slot& slot) {
  slot.visible = false;
  // Makes the condition of a request still under way fail, so it does not replace the default
  // sprite restored below.
  ++slot.revision;
  if (slot.background) slot.background->SetSprite(slot.default_sprite);
}

void JourneyPresetItem::RefreshBackground(Slot& slot, JourneyLevelState state) {
  if (!slot.background || disposed_ || !panel_) return;
  const int revision = ++slot.revision;
  const std::string& name = state == JourneyLevelState::Completed ? sprites_.completed
                            : state == JourneyLevelState::Current ? sprites_.current
                                                                  : sprites_.locked;
  const Ref<Image> image = slot.background;
  // The condition keeps this address, so slots_ must not grow or be reallocated after
  // construction.
  Slot* const target = &slot;
  TextureManager::Instance().SetScopedSprite(sprites_.atlas, name, image, panel_->GetAssetScope(), false,
                                             {this, nullptr, [this, target, image, revision] {
                                                // A sprite is still wanted while the item is in use,
                                                // the image exists, the slot is visible and no newer
                                                // request or hiding has raised the revision.
                                                return !disposed_ && image && target->visible &&
                                                       target->revision == revision;
                                              }});
}

void JourneyPresetItem::RefreshSegmentVisual(int64_t first_level, int64_t max_level, bool is_preview) {
  // Goes first because the last binding may have moved scenery out of its preset; hiding that
  // preset would then leave it on screen.
  PutSceneryBack();
  SetActive(bottom_preset_.Get(), false);
  for (const Ref<Node>& preset : presets_) SetActive(preset.Get(), false);
  Node* layout = nullptr;
  if (first_level == 1) {
    layout = bottom_preset_.Get();
  } else {
    // Neighbouring segments step through the presets in turn. With six slots, first levels 6, 12
    // and 18 give 0, 1 and 2 before the modulo.
    const int p = PositiveModulo((first_level - 6) / std::max(1, LevelCount()), LayoutPresetCount);
    layout = presets_[p].Get();
  }
  SetActive(layout, true);
  SetActive(bottom_edge_.Get(), first_level == 1);
  const int hidden = LeadingHiddenSlots(first_level);
  // Counts just the slots that can hold a level: six slots, one hidden and first level 1 end at 1
  // + 5 - 1 = 5.
  const int64_t last_shown = first_level + std::max(0, LevelCount() - hidden) - 1;
  const bool holds_last = !is_preview && first_level <= max_level && last_shown >= max_level;
  SetActive(top_edge_.Get(), holds_last);
  if (!holds_last || !top_edge_ || slots_.empty()) return;
  // The road ends at the last level's node, wherever it lies in the segment.
  const int last_slot =
      static_cast<int>(std::clamp<int64_t>(max_level - first_level + hidden, 0, LevelCount() - 1));
  const Vec2 at = top_edge_->LocalPosition();
  // With first level 18, last level 20 and no hidden slots, the road ends at slot index 2, and the
  // edge keeps its measured rise above that slot.
  const float y = slots_[last_slot].root->LocalPosition().y + top_edge_rise_;
  top_edge_->SetLocalPosition({at.x, y});
  HoldScenery(layout ? FindDescendant(*layout, "Deco") : nullptr,
              y - top_edge_->Size().y * top_edge_->Pivot().y);
}

void JourneyPresetItem::HoldScenery(Node* scenery, float rim) {
  if (!scenery || !scenery->Parent()) return;
  // The old parent and index are recorded before anything moves, and also when the scenery is
  // merely hidden, so PutSceneryBack can restore either case.
  held_scenery_ = {scenery, scenery->Parent(), scenery->SiblingIndex()};
  // An edge whose lower rim is below the segment's middle hides the scenery; otherwise it moves
  // out of the preset to be placed right after the edge.
  if (rim < root_->LocalRect().Center().y) {
    SetActive(scenery, false);
    return;
  }
  scenery->SetParent(root_.Get());
  scenery->SetSiblingIndex(top_edge_->SiblingIndex() + 1);
}

void JourneyPresetItem::PutSceneryBack() {
  // Emptying the record first makes a second call do nothing.
  HeldScenery held = std::exchange(held_scenery_, {});
  if (!held.node || !held.parent) return;
  if (held.node->Parent() != held.parent.Get()) {
    held.node->SetParent(held.parent.Get());
    held.node->SetSiblingIndex(held.index);
  }
  SetActive(held.node.Get(), true);
}

Node* JourneyPresetItem::GetLevelBlock(int level) const {
  for (const Slot& slot : slots_)
    if (slot.level == level && slot.root && slot.root->ActiveInHierarchy()) return slot.root.Get();
  return nullptr;
}

}  // namespace purlwick
