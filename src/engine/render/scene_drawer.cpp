/*
 * Flattens the scene's hierarchy into entries sorted by group, order and place, then draws them
 * into one list. Sorting groups are entries too, and DrawGroup recurses into them where they stand
 * among their neighbours. Build must sort before it draws, as DrawGroup finds a group's entries by
 * binary search.
 */
#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <tuple>

#include "base/guard.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"

namespace purlwick {
namespace {

// Places count up from 0, so no sorting group can have this one.
constexpr int kTopLevel = -1;

}  // namespace

const DrawList& SceneDrawer::Build() {
  if (hierarchy_version_ != Scene::HierarchyVersion()) {
    hierarchy_version_ = Scene::HierarchyVersion();
    entries_.clear();
    Collect(Scene::Root(), kTopLevel);
  }
  // Orders are read through their pointers, so a changed one shows here without a new walk. Places
  // are unique, which settles equal orders even though the sort is not stable.
  const auto key = [](const Entry& entry) { return std::tuple(entry.group, *entry.order, entry.place); };
  if (!std::ranges::is_sorted(entries_, {}, key)) std::ranges::sort(entries_, {}, key);

  list_.Begin(Screen::Size(), WorldToScreen());
  DrawGroup(kTopLevel);
  list_.End();
  return list_;
}

void SceneDrawer::Collect(const Node& node, int group) {
  const auto add = [&](const int& order, Renderer* renderer) {
    entries_.push_back({group, &order, static_cast<int>(entries_.size()), renderer});
  };
  if (const auto* sorting = node.GetComponent<SortingGroup>(); sorting && sorting->IsActiveAndEnabled()) {
    add(sorting->sortingOrder, nullptr);
    // The group's own entry stays in the outer group; the node's renderers and children, added
    // after this, sort inside the new one.
    group = entries_.back().place;
  }
  for (const auto& component : node.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* renderer = dynamic_cast<Renderer*>(component.get())) add(renderer->sortingOrder, renderer);
  }
  for (const Node& child : node.Children()) {
    if (child.ActiveSelf()) Collect(child, group);
  }
}

void SceneDrawer::DrawGroup(int group) {
  for (const Entry& entry : std::ranges::equal_range(entries_, group, {}, &Entry::group)) {
    if (!entry.renderer) {
      DrawGroup(entry.place);
    } else if (!Guarded([&] { DrawRenderer(*entry.renderer); })) {
      list_.ResetState();
    }
  }
}

void SceneDrawer::DrawRenderer(Renderer& renderer) {
  if (renderer.maskInteraction == MaskInteraction::None) return renderer.Emit(list_);
  SpriteMask* mask = (renderer.mask ? *renderer.mask : renderer.GetNode()).GetComponentInParent<SpriteMask>();
  list_.BeginMask(renderer.maskInteraction == MaskInteraction::VisibleOutside);
  if (mask && mask->IsActiveAndEnabled()) mask->EmitShape(list_);
  list_.EndMask();
  // Emit sets the transform and paint again, which EmitShape has replaced.
  renderer.Emit(list_);
  list_.PopMask();
}

}  // namespace purlwick
