/*
 * Presents one piece by spreading its model's state over a cell shape, an overlay, gate markers
 * and connectors, and by settling the order they are drawn in. Bind wires up these parts and has
 * to come first. After that, callers set a flag or an override here and a refresh passes the
 * outcome on. The parts share two values: the held display, which stands in for the model's count
 * and inner layer, and sorting_order_, to which each part adds its own offset.
 */
#include "puzzle/view/elements/piece_view.h"

#include "base/debug_utility.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/collider.h"
#include "engine/text/world_text.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

using Palette = MvpViewColorPalette;

constexpr int kCatGateSortingOffset = 6;
constexpr int kConnectorSortingOffset = 7;
constexpr int kShrinkerAnimationSortingOffset = 300;
constexpr float kPressedScale = 1.04f;
constexpr float kHitPulseScale = 1.14f;
constexpr float kHitPulseUpSeconds = 0.16f;
constexpr float kHitPulseDownSeconds = 0.2f;
constexpr float kBadgeScaleFactor = 0.46f;
constexpr float kBadgeInsetFactor = 0.34f;
constexpr float kBadgeTextScale = 0.1f;
constexpr int kBadgeBackgroundSortingOffset = 3;
constexpr int kBadgeTextSortingOffset = 4;

}  // namespace

void MvpPieceView::Bind(PieceModel& model, float cell_size, Vec2 origin,
                        std::shared_ptr<Template> segment_view_template,
                        std::shared_ptr<Template> piece_combine_template) {
  Node& root = GetNode();
  // Set before the parts are built, because Display and BindOverlay read the model through this
  // pointer.
  model_ = &model;
  cell_size_ = cell_size;
  connector_order_.reset();
  pressed_ = false;
  RefreshPressedScale();

  const Footprint footprint(model.Locals());
  BoxCollider& collider = RequirePart<BoxCollider>(root);
  // The collider spans the whole bounding box, including cells that an L-shaped piece leaves
  // empty. ContainsWorldPointInOccupiedCell makes the exact test.
  collider.size = ToVec2({footprint.Width(), footprint.Height()}) * cell_size;
  collider.offset = ToPieceSpace(footprint.BoundsCenter(), cell_size);

  shape_ = RequirePart<PieceShapeView>(root, "ShapeRoot");
  shape_->Configure(pieceCellTemplate, cell_size);
  shape_->SetStructure(model.Locals());
  gates_.Build(root.Find("CatGates"), model, cell_size);
  shrinker_effect_.Bind(root.FindDeep("ShrinkerEffect"), model.Locals(), cell_size);
  BindOverlay(segment_view_template.get());
  LayOutBadge(footprint);

  // A root from an earlier Bind is used again, so binding repeatedly doesn't pile up nodes.
  Node* bridges = OverlayRoot().Find("CombinedRoot");
  connectors_.Bind(bridges ? *bridges : OverlayRoot().CreateChild("CombinedRoot"),
                   std::move(piece_combine_template), cell_size);
  connectors_.Rebuild(Display());

  // Comes after all the parts exist: it also gives the new shape its first proper look and the new
  // gate markers their colour, since it goes through RefreshShape.
  RefreshEffectiveSortingOrder();
  SyncPosition(cell_size, origin);
}

void MvpPieceView::BindOverlay(const Template* segment_view_template) {
  // The template is needed only when the piece has no segment view yet; an existing one is kept
  // and bound again.
  if (!OverlayRoot().Find("SegmentView") && segment_view_template) {
    Instantiate(*segment_view_template, &OverlayRoot()).SetName("SegmentView");
  }
  overlay_ = RequirePart<PieceSegmentView>(OverlayRoot(), "SegmentView");
  // Handed over before Bind, whose own refresh already needs it to show the right count.
  overlay_->SetConsumeDisplayStateOverride(held_);
  overlay_->Bind(*model_, cell_size_, sorting_order_);
  // The refresh inside Bind has switched the node on, so a hidden piece must switch it off again
  // here.
  overlay_->GetNode().SetActive(!hidden_);
}

// The count badge of an older design. Templates still carry it, so it is checked and laid out; the overlay
// has taken its place, so it is never shown.
void MvpPieceView::LayOutBadge(const Footprint& footprint) {
  Node& badge = RequireNode(GetNode(), "BadgeRoot");
  auto& background = RequirePart<SpriteRenderer>(badge, "BadgeBg");
  if (!background.sprite) throw BoardTemplateError(background.GetNode(), "a badge sprite");
  auto& text = RequirePart<WorldText>(badge, "BadgeText");
  badge.SetActive(false);
  badge.SetLocalPosition(
      ToPieceSpace(ToVec2(footprint.Max()) + Vec2{kBadgeInsetFactor, kBadgeInsetFactor}, cell_size_));
  badge.SetLocalScale(kBadgeScaleFactor * cell_size_);
  background.sortingOrder = sorting_order_ + kBadgeBackgroundSortingOffset;
  text.GetNode().SetLocalPosition({});
  text.GetNode().SetLocalScale(kBadgeTextScale);
  text.sortingOrder = sorting_order_ + kBadgeTextSortingOffset;
  text.SetText(std::to_string(model_->RemainingCats()));
}

Node& MvpPieceView::OverlayRoot() const { return RequireNode(GetNode(), "OverlayRoot"); }

void MvpPieceView::SyncPosition(float cell_size, Vec2 origin) {
  if (model_) GetNode().SetPosition(MvpCoordConverter::GridToWorld(model_->Position(), cell_size, origin));
}

bool MvpPieceView::ContainsWorldPointInOccupiedCell(Vec2 world, float cell_size) const {
  if (!model_ || cell_size <= 0) return false;
  const Vec2 point = GetNode().InverseTransformPoint(world);
  return std::ranges::any_of(model_->Locals(), [&](Cell cell) {
    const Vec2 offset = point - ToPieceSpace(ToVec2(cell), cell_size);
    // Taking the larger of the two distances makes the area a square: at cell size 2 an offset of
    // (1, 0.4) is inside and (1.1, 0) is not.
    return std::max(std::abs(offset.x), std::abs(offset.y)) <= cell_size / 2;
  });
}

void MvpPieceView::RefreshShape() {
  if (!shape_) return;
  shape_->GetNode().SetActive(!hidden_);
  // Nothing is lost by stopping here, as showing the piece again runs this method once more.
  if (hidden_) return;

  const PieceDisplay display = Display();
  const Color outer =
      model_->IsCratePiece() ? Palette::GetCrateBaseColor() : Palette::GetColor(model_->OuterColor());
  std::optional<Color> inner;
  if (display.ShowsInnerLayer()) inner = Palette::GetColor(display.Color());
  // Without a visible inner layer the body takes the outer colour. The light hint's colour wins
  // over the white of an ordinary highlight, a mystery hides the star, and ice takes the place of
  // stone.
  shape_->SetVisualState({.outerColor = outer,
                          .bodyColor = inner.value_or(outer),
                          .innerColor = inner,
                          .highlight = highlight_ || light_hint_,
                          .highlightColor = light_hint_ ? LightHintHighlightColor : Color::White(),
                          .starsOuter = model_->HasStar() && !model_->IsMysteryActive(),
                          .crate = model_->IsCratePiece(),
                          .mystery = model_->IsMysteryActive(),
                          .ice = model_->IsFrozen(),
                          .stone = model_->IsObstaclePiece() && !model_->IsFrozen(),
                          .sortingOrder = sorting_order_});
  gates_.SetColor(inner.value_or(outer));
}

void MvpPieceView::RefreshOverlay() {
  // Refreshing would switch the overlay's node on again, so a hidden piece is left alone.
  if (overlay_ && !hidden_) overlay_->Refresh();
}

// Updates the shape and the overlay; the old badge laid out in Bind isn't touched.
void MvpPieceView::RefreshBadge() {
  RefreshShape();
  RefreshOverlay();
}

void MvpPieceView::SetConsumeDisplayStateOverride(int remaining_cats, bool should_render_inner_layer) {
  SetHeldDisplay({{std::max(remaining_cats, 0), should_render_inner_layer}});
}

void MvpPieceView::ClearConsumeDisplayStateOverride() {
  if (held_) SetHeldDisplay(std::nullopt);
}

// The overlay holds its own copy of the override and must receive it before the refresh. The
// connectors are built from the same display, so they are redone as well.
void MvpPieceView::SetHeldDisplay(std::optional<PieceDisplay::Override> held) {
  held_ = held;
  if (overlay_) overlay_->SetConsumeDisplayStateOverride(held);
  RefreshBadge();
  RefreshCombinedConnectors();
}

void MvpPieceView::SetCrateObstacleVisualHidden(bool hidden) {
  if (std::exchange(hidden_, hidden) == hidden) return;
  if (overlay_) overlay_->GetNode().SetActive(!hidden);
  RefreshBadge();
}

// The pointers refer to the present cell views and go stale when the next Bind rebuilds the shape.
std::vector<SpriteRenderer*> MvpPieceView::CollectActiveInnerRenderers() const {
  std::vector<SpriteRenderer*> renderers;
  if (!shape_) return renderers;
  for (const Ref<PieceCellView>& cell : shape_->CellViews()) cell->CollectActiveInnerRenderers(renderers);
  return renderers;
}

void MvpPieceView::RefreshCombinedConnectors() {
  if (!model_) return;
  connectors_.Rebuild(Display());
  // Rebuilding may bring new connector sprites, so the order is applied again.
  SortConnectors();
}

void MvpPieceView::SetCombinedConnectorSortingOverride(std::optional<int> order) {
  connector_order_ = order;
  SortConnectors();
}

void MvpPieceView::SortConnectors() {
  // An override is used as it stands, without the offset; otherwise the connectors follow the
  // piece, just above where the gates start.
  connectors_.SetSortingOrder(connector_order_.value_or(sorting_order_ + kConnectorSortingOffset));
}

void MvpPieceView::SetHighlight(bool highlight, bool raise_sorting_order) {
  highlight_ = highlight;
  // Raising depends on the highlight, so switching the highlight off also lowers the piece,
  // whatever the second argument says.
  raised_ = highlight && raise_sorting_order;
  RefreshEffectiveSortingOrder();
}

void MvpPieceView::SetLightHintHighlight(bool highlight) {
  light_hint_ = highlight;
  RefreshEffectiveSortingOrder();
}

void MvpPieceView::SetPressedScale(bool pressed) {
  // Repeating the same state changes nothing, so it can't overwrite a scale that a running pulse
  // is animating.
  if (std::exchange(pressed_, pressed) != pressed) RefreshPressedScale();
}

void MvpPieceView::RefreshPressedScale() { GetNode().SetLocalScale(pressed_ ? kPressedScale : 1); }

void MvpPieceView::SetTransientSortingOrderOverride(std::optional<int> order) {
  if (std::exchange(transient_order_, order) != order) RefreshEffectiveSortingOrder();
}

int MvpPieceView::EffectiveSortingOrder() const {
  return transient_order_.value_or(raised_ ? MvpSortingOrder::ToolOverlayPiece : MvpSortingOrder::Piece);
}

// The parts store their own orders, so a new one has to be passed to each of them; the shape gets
// it as part of its look. Code that changes transient_order_ or raised_ must end up here for the
// change to be seen.
void MvpPieceView::RefreshEffectiveSortingOrder() {
  sorting_order_ = EffectiveSortingOrder();
  RefreshShape();
  if (overlay_) overlay_->SetSortingOrderValue(sorting_order_);
  gates_.SetSortingOrder(sorting_order_ + kCatGateSortingOffset);
  SortConnectors();
}

void MvpPieceView::BeginShrinkerToolVisualSorting() {
  // Assigned directly, since SetHighlight refreshes right afterwards and one pass over the parts
  // is enough.
  transient_order_ = MvpSortingOrder::ShrinkerActivePiece;
  SetHighlight(true, true);
}

void MvpPieceView::EndShrinkerToolVisualSorting(bool keep_highlight) {
  transient_order_.reset();
  SetHighlight(keep_highlight, keep_highlight);
}

void MvpPieceView::BeginExperimentalShrinkerAnimationSorting() {
  // An order already in place is kept. A second call therefore can't add another 300, and a piece
  // raised for the shrinker tool stays at the tool's order.
  if (!transient_order_)
    SetTransientSortingOrderOverride(EffectiveSortingOrder() + kShrinkerAnimationSortingOffset);
}

void MvpPieceView::PlayShrinkLaserHitPulseAnimation(std::function<void()> on_complete) {
  BeginShrinkerToolVisualSorting();
  Node& node = GetNode();
  Tween::KillAll(node);
  // The pulse is relative to the present scale. From 1 it peaks at 1.14, and from a pressed 1.04
  // at about 1.19, then returns to where it began.
  const Vec2 rest = node.LocalScale();
  // Any other pulse on this piece kills this one, and the shrinker's use must end all the same.
  Tween::Sequence(node)
      .Append(Tween::Scale(node, rest * kHitPulseScale, kHitPulseUpSeconds).SetEase(Ease::OutBack))
      .Append(Tween::Scale(node, rest, kHitPulseDownSeconds).SetEase(Ease::InOutSine))
      .OnKill(node.Parent() ? Owner(node.Parent()) : Owner::Forever(), std::move(on_complete));
}

void MvpPieceView::SetHoldLockVisualUntilKeyFlyComplete(bool hold) {
  if (!overlay_) return;
  overlay_->SetHoldLockVisualUntilKeyFlyComplete(hold);
  // The overlay only stores the flag, so the refresh is asked for here, and just for pieces with a
  // lock. The model needs no test, because Bind sets it before it sets the overlay.
  if (model_->HasLock()) RefreshOverlay();
}

void MvpPieceView::SetPendingKeyLockFlyDisplayCount(int count) {
  // Only stored: the number on the lock changes with the next overlay refresh. Set it before the
  // hold, which does refresh a piece that has a lock.
  if (overlay_) overlay_->SetPendingKeyLockFlyDisplayCount(count);
}

void MvpPieceView::CompleteLockChainBreakVisual() {
  if (overlay_) overlay_->CompleteLockChainBreak();
}

Vec2 MvpPieceView::LockAnchorWorldPosition() const {
  // Before the first Bind there is no overlay, and flights aim at the piece's own origin. The
  // other anchors do the same.
  return overlay_ ? overlay_->LockAnchorWorldPosition() : GetNode().Position();
}

Vec2 MvpPieceView::CountDisplayAnchorWorldPosition() const {
  return overlay_ ? overlay_->CountDisplayAnchorWorldPosition() : GetNode().Position();
}

Vec2 MvpPieceView::RemainingDisplayAnchorWorldPosition() const {
  return overlay_ ? overlay_->RemainingDisplayAnchorWorldPosition() : GetNode().Position();
}

Vec2 MvpPieceView::ResolveCrateHammerAnchorWorldPosition() const {
  return overlay_ ? overlay_->ResolveCrateHammerAnchorWorldPosition() : GetNode().Position();
}

std::string MvpPieceView::GetStitchingDebugSummary() const {
  return shape_ ? shape_->BuildDebugSummary() : "当前 Piece 尚未创建 PieceShapeView，无法打印拼装调试信息。";
}

void MvpPieceView::DumpCurrentPieceStitchingDebug() const {
  DebugUtility::Log(GetStitchingDebugSummary(), GetNode().Path());
}

}  // namespace purlwick
