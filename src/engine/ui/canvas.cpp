/*
 * Flattens the nodes below a canvas into a list of entries and draws from that, walking the
 * hierarchy again only when its version or a sorting override changes. An entry's descendants
 * follow it directly, so drawing recurses over index ranges and hands view and alpha down, while
 * clips, masks and grey are switched on the draw list around each range. Apart from drawing, Fit
 * keeps the outermost canvases over the screen unless they are set in the world.
 */
#include "engine/ui/canvas.h"

#include "engine/render/draw_list.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace purlwick {
namespace {

std::vector<Canvas*>& EnabledCanvases() {
  // Allocated once and not destroyed, so a canvas that goes away during static destruction can
  // still take itself out.
  static auto& canvases = *new std::vector<Canvas*>();
  return canvases;
}

// Overriding moves a subtree from one canvas's list to another's without touching the hierarchy.
uint64_t sorting_changes = 0;

// The offset holds the centre still: x = 100 scaled by 0.9 gives 90, and 100 * 0.1 adds the
// missing 10.
Affine ScaledAbout(Vec2 center, float scale) { return {{scale, 0}, {0, scale}, center * (1 - scale)}; }

void DrawGraphic(DrawList& list, Graphic& graphic, const Affine& to_screen, Color tint) {
  list.SetTransform(to_screen);
  list.SetPaint({.blend = graphic.blend,
                 .fill = graphic.grey ? Fill::Grey : Fill::Textured,
                 .material = graphic.material.get(),
                 .values = graphic.values.Entries().empty() ? nullptr : &graphic.values});
  graphic.Draw(list, tint);
}

}  // namespace

float CanvasScaler::ScaleFactor() const {
  const Vec2 ratio = Screen::Size() / referenceResolution;
  // Blends the two ratios by their powers. A screen of 1080 by 2400 against 1080 by 1920 gives 1
  // at match 0, 1.25 at match 1 and about 1.118 at 0.5.
  return std::pow(ratio.x, 1 - matchWidthOrHeight) * std::pow(ratio.y, matchWidthOrHeight);
}

void CanvasScaler::OnEnable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->Fit();
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  Fit();
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

void Canvas::FitAll() {
  // By index: resizing runs callbacks, which may switch canvases on and off.
  for (size_t i = 0; i < EnabledCanvases().size(); ++i) EnabledCanvases()[i]->Fit();
}

void Canvas::Fit() {
  if (worldSpace || Outer()) return;
  Node& node = GetNode();
  const float factor = ScaleFactor();
  // Written this way round so that NaN is turned away as well as zero; the size below is divided
  // by the factor.
  if (!(factor > 0)) return;
  Affine to_parent = WorldToScreen().Inverse();
  if (node.Parent()) to_parent = node.Parent()->WorldToLocal() * to_parent;
  // Size and scale cancel out to cover the screen: 1080 pixels at a factor of 1.5 make 720 units
  // of 1.5 pixels each.
  node.SetSize(Screen::Size() / factor);
  node.SetLocalScale(Vec2{to_parent.xAxis.x, to_parent.yAxis.y} * factor);
  node.SetLocalPosition(to_parent.Apply(Screen::Size() * node.Pivot()));
}

Canvas* Canvas::Outer() const {
  const Node* parent = GetNode().Parent();
  return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

Canvas& Canvas::Root() {
  Canvas* outer = Outer();
  return outer ? outer->Root() : *this;
}

void Canvas::SetOverrideSorting(bool overrides) {
  if (std::exchange(overrideSorting_, overrides) != overrides) ++sorting_changes;
}

void Canvas::SortAt(int order) {
  SetOverrideSorting(true);
  sortingOrder = order;
}

int Canvas::EffectiveSortingOrder() const {
  // Outer() is not null here, because a canvas without one sorts by itself. The recursion ends at
  // the outermost canvas at the latest.
  return SortsByItself() ? sortingOrder : Outer()->EffectiveSortingOrder();
}

float Canvas::ScaleFactor() {
  const CanvasScaler* scaler = Root().GetComponent<CanvasScaler>();
  return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1;
}

void Canvas::Rebuild() {
  entries_.clear();
  outer_groups_.clear();
  if (!SortsByItself()) return;
  for (const Node* above = GetNode().Parent(); above; above = above->Parent()) {
    const Canvas* canvas = above->GetComponent<Canvas>();
    // The entries are still empty at this point, so a canvas below a disabled one draws nothing.
    if (canvas && !canvas->Enabled()) return;
    const CanvasGroup* group = above->GetComponent<CanvasGroup>();
    if (group && group->Enabled()) outer_groups_.push_back(group);
  }
  Collect(GetNode());
}

void Canvas::Collect(Node& node) {
  Entry entry{&node};
  for (const auto& owned : node.Components()) {
    Component* component = owned.get();
    if (const auto* canvas = dynamic_cast<Canvas*>(component)) {
      // Leaves out the node with its whole subtree. An overriding canvas collects these nodes in
      // its own list, so taking them here too would draw them twice.
      if (canvas != this && (canvas->overrideSorting_ || !canvas->Enabled())) return;
    } else if (!component->IsActiveAndEnabled()) {
      continue;
    } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
      entry.graphic = graphic;
    } else if (auto* control = dynamic_cast<Selectable*>(component)) {
      entry.control = control;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      entry.group = group;
    } else if (auto* mask = dynamic_cast<Mask*>(component)) {
      entry.mask = mask;
    } else if (dynamic_cast<RectMask*>(component)) {
      entry.clips = true;
    }
  }
  // A mask takes its shape from the graphic, and DrawEntry dereferences the graphic wherever a
  // mask is set.
  if (!entry.graphic) entry.mask = nullptr;

  // Kept as an index because the recursion below grows the vector, which may move its elements.
  const size_t index = entries_.size();
  const bool matters = entry.graphic || entry.control || entry.group || entry.clips;
  if (matters) entries_.push_back(entry);
  for (Node& child : node.Children()) {
    if (child.ActiveSelf()) Collect(child);
  }
  // With a parent at 0 and two childless children at 1 and 2, the parent's end is 3 and the
  // children's are 2 and 3. A node that doesn't matter gets no entry, and its children count
  // towards the nearest ancestor that has one.
  if (matters) entries_[index].end = entries_.size();
}

void Canvas::Draw(DrawList& list) {
  const uint64_t version = Scene::HierarchyVersion() + sorting_changes;
  if (std::exchange(built_version_, version) != version) Rebuild();

  float alpha = 1;
  // Only the list of groups is cached. Their alpha is read at every draw, so a fade needs no
  // rebuild.
  for (const CanvasGroup* group : outer_groups_) {
    alpha *= Clamp01(group->alpha);
    if (group->ignoreParentGroups) break;
  }
  DrawRange(list, 0, entries_.size(), list.WorldToScreen(), alpha);
}

void Canvas::DrawRange(DrawList& list, size_t begin, size_t end, const Affine& view, float alpha) const {
  // Jumps from sibling to sibling, as DrawEntry draws the descendants in between.
  for (size_t i = begin; i < end; i = entries_[i].end) DrawEntry(list, i, view, alpha);
}

void Canvas::DrawEntry(DrawList& list, size_t index, Affine view, float alpha) const {
  const Entry& entry = entries_[index];
  const Node& node = *entry.node;
  if (entry.group) alpha = (entry.group->ignoreParentGroups ? 1 : alpha) * Clamp01(entry.group->alpha);
  if (const float press = entry.control ? entry.control->PressScale() : 1; press != 1) {
    // Scaling the view and not the node carries the press to the entries below, which are drawn
    // with the same view.
    view = view * ScaledAbout(node.WorldRect().Center(), press);
  }
  const Affine to_screen = view * node.LocalToWorld();
  // Only the control that turns grey on turns it off again. A disabled control inside another
  // would otherwise bring the colours back before the outer one is done.
  const bool greys =
      entry.control && entry.control->greyWhenDisabled && !entry.control->interactable && !list.IsGrey();
  if (greys) list.SetGrey(true);

  if (entry.graphic && (!entry.mask || entry.mask->showGraphic)) {
    const Color tint = entry.graphic->color.WithAlpha(entry.graphic->color.a * alpha);
    if (tint.a > 0) DrawGraphic(list, *entry.graphic, to_screen, tint);
  }
  if (entry.end == index + 1) {
    if (greys) list.SetGrey(false);
    return;
  }

  if (entry.clips) list.PushClip(to_screen.Bounds(node.LocalRect()));
  if (entry.mask) {
    list.BeginMask(entry.mask->inverted);
    // Drawn in white, so the graphic's own colour and the faded alpha don't enter into the mask.
    DrawGraphic(list, *entry.graphic, to_screen, Color::White());
    list.EndMask();
  }
  DrawRange(list, index + 1, entry.end, view, alpha);
  // Undone in the reverse of the order in which they were set up.
  if (entry.mask) list.PopMask();
  if (entry.clips) list.PopClip();
  if (greys) list.SetGrey(false);
}

Vec2 ScreenToLocalPoint(const Node& node, Vec2 screen) {
  return (WorldToScreen() * node.LocalToWorld()).Inverse().Apply(screen);
}

Rect ScreenRect(const Node& node) { return (WorldToScreen() * node.LocalToWorld()).Bounds(node.LocalRect()); }

bool ContainsScreenPoint(const Node& node, Vec2 screen) {
  // The bounds rule out a node scaled to nothing, for which every point maps to the pivot.
  return ScreenRect(node).Contains(screen) && node.LocalRect().Contains(ScreenToLocalPoint(node, screen));
}

}  // namespace purlwick
