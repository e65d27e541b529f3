/*
 * Shows one cat by combining a skeleton or sprite body with clips, an outline, a bomb countdown
 * and a highlight scale. Bind serves a cat on the grid and ShowPreview one in a queue; both set
 * the model and then call ApplyVisualState, which dresses the body, picks its idle, and resets
 * order, tints and outline. Highlights are kept as separate flags from which RefreshOutline and
 * RefreshScale work out the result. ResolveParts finds the parts once and has to come before they
 * are used.
 */
#include "puzzle/view/elements/cat_view.h"

#include "app/device/device_performance.h"
#include "base/time.h"
#include "engine/scene/collider.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {

// Not left to Awake: a cat may be dressed before it is ever active.
void MvpCatView::ResolveParts() {
  // Attaching again would take sprites already coloured for those of the template.
  if (std::exchange(resolved_, true)) return;
  skeleton_body_.Attach(GetNode(), bodies);
  sprite_body_.Attach(GetNode());
  outline_ = GetNode().GetComponentInChildren<CatOutline>();
}

void MvpCatView::Bind(CatModel& model, float cell_size, Vec2 origin) {
  ResolveParts();
  if (!skeleton_body_.Exists() && !sprite_body_.body) throw BoardTemplateError(GetNode(), "body");
  // A cell of 1 gives a radius of 0.28; a cell of 0.4 would give 0.112 and so gets 0.12.
  RequirePart<CircleCollider>(GetNode()).radius = std::max(0.28f * cell_size, 0.12f);
  sprite_body_.RequireMarkers(GetNode());

  SetModel(&model);
  // Comes before ApplyVisualState, which chooses the idle by the facing and puts the skins on, so
  // no refresh is asked for here.
  ConfigureSpinPresentation(CatSpinFacingDirection::Top, true, false, false);
  ApplyVisualState(MvpSortingOrder::Cat, Showing::Afresh);
  scaling_.ResetHighlightScaleImmediate(GetNode(), 1);
  SyncPosition(cell_size, origin);
}

void MvpCatView::SetModel(CatModel* cat) {
  model_ = cat;
  MvpAngryCatTimer* timer = cat ? cat->AngryTimer() : nullptr;
  countdown_.Bind(timer);
  animation_.SetBombTimer(timer);
}

void MvpCatView::SyncPosition(float cell_size, Vec2 origin) {
  if (model_) GetNode().SetPosition(MvpCoordConverter::GridToWorld(model_->Position(), cell_size, origin));
}

void MvpCatView::ShowPreview(CatModel* cat, int order, Showing showing) {
  ResolveParts();
  // A hint is for one cat, not for its place in the queue.
  if (cat != model_) light_hint_ = false;
  SetModel(cat);
  if (cat) {
    ApplyVisualState(order, showing);
  } else {
    SetBodyVisible(false);
  }
}

void MvpCatView::ApplyVisualState(int order, Showing showing) {
  const bool visible = showing != Showing::Hidden;
  if (skeleton_body_.Exists()) {
    // Needs a model: ShowPreview and SetToolHighlight check for one before they call.
    skeleton_body_.Dress(*model_);
    sprite_body_.SetVisible(false);
    Node* root = EnsureBodyRoot();
    if (SkeletonRenderer* skeleton = DressedSkeleton()) {
      animation_.ApplyBase(*skeleton, HoldsTool(), showing == Showing::AsBefore);
    }
    // The flag is tested last, so that a hidden show or one without a body leaves it set for a
    // later one.
    if (root && showing == Showing::Afresh && std::exchange(appear_on_next_show_, false)) {
      MvpCatAnimation::ApplySpinBallAppearScaleStart(*root);
    }
  } else {
    sprite_body_.Dress(*model_, sprites);
  }
  SetBodyVisible(visible);
  SetAllSortingOrders(order);
  ClearTints();
  RefreshOutline();
}

Node* MvpCatView::EnsureBodyRoot() {
  ResolveParts();
  if (!skeleton_body_.Exists()) return nullptr;
  Node* root = skeleton_body_.EnsureRoot();
  // The countdown hangs on the plain body, whichever body is shown, and waits until that has been
  // made.
  if (const Node* plain = skeleton_body_.PlainRoot()) countdown_.Attach(*plain);
  return root;
}

SkeletonRenderer* MvpCatView::DressedSkeleton() {
  if (!model_) return nullptr;
  skeleton_body_.ApplySkin();
  return skeleton_body_.Skeleton();
}

// ---- Facing and idling

void MvpCatView::ConfigureSpinPresentation(CatSpinFacingDirection facing, bool enable_ambient_idle,
                                           bool use_dispenser_preview_idle, bool refresh_current_skin) {
  ResolveParts();
  presentation_.facing = facing;
  presentation_.dispenser_preview = use_dispenser_preview_idle;
  SetAmbientIdleAnimationEnabled(enable_ambient_idle);
  // Each facing has its own skeleton, so the outline must be pointed at the new one afterwards.
  skeleton_body_.SetFacing(facing);
  RefreshOutline();
  if (!refresh_current_skin) return;
  if (SkeletonRenderer* skeleton = DressedSkeleton()) animation_.ApplyBase(*skeleton, HoldsTool(), false);
}

void MvpCatView::SetAmbientIdleAnimationEnabled(bool requested) {
  // Changes the presentation only; no routine is started or stopped here.
  presentation_.ambient_idle = requested && BoardEffectQualityPolicy::AllowsAmbientIdleSkeleton();
}

void MvpCatView::OnEnable() {
  // Time gathered before the view was disabled is dropped, and clearing was_showing_ makes the
  // next throttled frame pose the skeleton at once.
  unplayed_seconds_ = 0;
  was_showing_ = false;
  animation_.ResumeAmbient();
}

// On a slow device an idle skeleton moves every third frame, with the cats taking turns.
void MvpCatView::LateUpdate() {
  SkeletonRenderer* skeleton = skeleton_body_.Skeleton();
  if (!skeleton) return;
  const bool throttled = BoardEffectQualityPolicy::ThrottlesCatSkeletonMesh();
  skeleton->manualUpdate = throttled;
  const bool was_showing = std::exchange(was_showing_, throttled && skeleton->IsActiveAndEnabled());
  if (!was_showing_) {
    unplayed_seconds_ = 0;
    return;
  }
  // Skipped frames are added up and played together: with frames of 0.02 s and an interval of 3,
  // an idle moves by 0.06 s on every third frame.
  unplayed_seconds_ += Time::DeltaTime();
  // The node's id shifts the count, so that cats with different ids share out the frames.
  const bool its_turn =
      (Time::FrameCount() + GetNode().Id()) % BoardEffectQualityPolicy::LowIdleSkeletonMeshIntervalFrames ==
      0;
  // A skeleton that has just come into view is posed at once, and quick clips advance on every
  // frame.
  if (its_turn || !was_showing || RequiresFullRateSkeletonMesh(animation_.CurrentState())) {
    skeleton->AdvanceInScene(std::exchange(unplayed_seconds_, 0), skeleton->GetNode());
  }
}

// ---- Drawing

void MvpCatView::SetBodyVisible(bool visible) {
  ResolveParts();
  if (visible) EnsureBodyRoot();
  countdown_.SetVisible(visible);
  skeleton_body_.SetVisible(visible);
  // Showing leaves the sprites of a skeleton cat alone, but hiding reaches them too, as its key
  // may have been shown alone.
  if (!visible || !skeleton_body_.Exists()) sprite_body_.SetVisible(visible);
}

void MvpCatView::SetBodySortingOrder(int order) {
  ResolveParts();
  skeleton_body_.SetSortingOrder(order);
  if (sprite_body_.body) sprite_body_.body->sortingOrder = order;
  if (outline_) outline_->sortingOrder = order + 1;
  countdown_.SetSortingOrder(order + 1);
}

void MvpCatView::SetAllSortingOrders(int body, int markers) {
  SetBodySortingOrder(body);
  sprite_body_.SetMarkerSortingOrder(markers);
  // Has to follow SetBodySortingOrder, which puts the countdown at body + 1.
  countdown_.SetSortingOrder(markers);
}

void MvpCatView::SetKeyMarkerSortingOrder(int order) {
  ResolveParts();
  if (sprite_body_.key) sprite_body_.key->sortingOrder = order;
}

void MvpCatView::SetBodyTint(Color tint) {
  ResolveParts();
  skeleton_body_.SetTint(tint);
  if (sprite_body_.body) sprite_body_.body->color = tint;
}

void MvpCatView::SetKeyMarkerTint(Color tint) {
  ResolveParts();
  if (sprite_body_.key) sprite_body_.key->color = tint;
}

void MvpCatView::SetStarMarkerTint(Color tint) {
  ResolveParts();
  if (sprite_body_.star) sprite_body_.star->color = tint;
}

void MvpCatView::SetHandMarkerTint(Color tint) {
  ResolveParts();
  if (sprite_body_.hand) sprite_body_.hand->color = tint;
}

SpriteRenderer* MvpCatView::GetBodyRenderer() {
  ResolveParts();
  return sprite_body_.body.Get();
}

std::shared_ptr<Sprite> MvpCatView::GetDisplaySprite(ElementColor color) {
  // The template's sprite, used for a colour without its own, is known only after this.
  ResolveParts();
  return sprite_body_.DisplaySprite(sprites, color);
}

std::shared_ptr<Sprite> MvpCatView::GetKeySprite(ElementColor color) {
  ResolveParts();
  return sprite_body_.KeySprite(sprites, color);
}

std::shared_ptr<Sprite> MvpCatView::GetStarSprite(ElementColor color) {
  ResolveParts();
  return sprite_body_.StarSprite(sprites, color);
}

void MvpCatView::ClearTints() {
  SetBodyTint(Color::White());
  SetStarMarkerTint(MvpViewColorPalette::GetStarMarkerColor(false));
  SetHandMarkerTint(MvpViewColorPalette::GetHandMarkerColor(false));
  SetKeyMarkerTint(
      MvpViewColorPalette::GetKeyMarkerColor(model_ ? model_->KeyColor() : ElementColor{}, false));
}

Renderer* MvpCatView::GetBodySortingRenderer() {
  if (EnsureBodyRoot()) return skeleton_body_.Skeleton();
  return sprite_body_.body.Get();
}

void MvpCatView::PrepareKeyOnlyFlyVisual(ElementColor key_color) {
  const Renderer* body = GetBodySortingRenderer();
  animation_.Stop();
  skeleton_body_.SetVisible(false);
  // One above the body, so a body at 5 puts the key at 6; hiding the body does not change the
  // order it had.
  sprite_body_.ShowKeyAlone(key_color, sprites, (body ? body->sortingOrder : MvpSortingOrder::Cat) + 1);
}

// ---- Highlights

void MvpCatView::SetToolHighlight(bool active) {
  if (!model_) return;
  tool_highlight_ = active;
  ApplyVisualState(active ? MvpSortingOrder::ToolOverlayCat : MvpSortingOrder::Cat, Showing::Afresh);
  RefreshScale();
}

void MvpCatView::SetPressed(bool pressed) {
  pressed_ = pressed;
  RefreshScale();
}

void MvpCatView::SetSelectionHighlight(bool active, Color outline_color, float scale, bool update_scale) {
  selection_ = active ? std::optional(outline_color) : std::nullopt;
  RefreshOutline();
  // The old selection scale is kept but counts only while the cat is selected.
  if (!update_scale) return;
  selection_scale_ = active ? std::max(scale, 1.f) : 1;
  RefreshScale();
}

void MvpCatView::SetLightHintOutline(bool active) {
  light_hint_ = active;
  RefreshOutline();
}

void MvpCatView::RefreshOutline() {
  // A cat drawn by sprites has no skeleton, so its outline stays hidden.
  if (outline_) outline_->Show(skeleton_body_.Skeleton(), selection_, light_hint_);
}

void MvpCatView::RefreshScale() {
  // The largest request wins: pressed and selected at 1.1 gives 1.1, pressed and selected at 1
  // gives 1.03, and with none it snaps back to 1.
  const float scale = tool_highlight_ || pressed_ ? MvpCatAnimation::HighlightScale : 1;
  scaling_.ApplyHighlightScale(GetNode(), selection_ ? std::max(scale, selection_scale_) : scale);
}

// ---- Popping in

void MvpCatView::PlaySpinBallAppearScale() {
  if (Node* root = EnsureBodyRoot()) MvpCatAnimation::PlaySpinBallAppearScale(*root);
}

void MvpCatView::PrepareSpinBallAppearScaleStart() {
  // The flag waits for the next fresh show; a body already on screen also shrinks at once.
  appear_on_next_show_ = true;
  Node* root = skeleton_body_.Root();
  if (root && root->ActiveInHierarchy()) MvpCatAnimation::ApplySpinBallAppearScaleStart(*root);
}

void MvpCatView::CancelSpinBallAppearScale() {
  appear_on_next_show_ = false;
  skeleton_body_.ResetScales();
}

// ---- Clips

float MvpCatView::PlayPreviewWalkAnimation(const CatModel& cat) {
  SkeletonRenderer* skeleton = skeleton_body_.Skeleton();
  return skeleton ? animation_.PlayPreviewWalk(*skeleton, HasToolPresentation(cat)) : 0;
}

void MvpCatView::PlayConsumeAnimation(bool completes_level_objective) {
  SkeletonRenderer* skeleton = DressedSkeleton();
  if (!skeleton) return;
  animation_.PlayConsumeJump(*skeleton, HoldsTool(), completes_level_objective);
  countdown_.SetHiddenAfterJump();
}

float MvpCatView::PlayConsumeDropAnimation(int drop_cell_count) {
  SkeletonRenderer* skeleton = DressedSkeleton();
  return skeleton ? animation_.PlayConsumeDrop(*skeleton, HoldsTool(), drop_cell_count) : 0;
}

float MvpCatView::GetConsumeAnimationDurationSeconds() {
  const SkeletonRenderer* skeleton = model_ ? skeleton_body_.Skeleton() : nullptr;
  // No objective is assumed, so Jump05 counts only once it is being played.
  return skeleton ? animation_.ResolveCurrentConsumeDuration(*skeleton, HoldsTool(), false) : 0;
}

void MvpCatView::PlayDestoryYsAnimation(std::function<void()> on_complete) {
  if (SkeletonRenderer* skeleton = DressedSkeleton()) {
    animation_.PlayDestoryYs(*skeleton, std::move(on_complete));
  } else if (on_complete) {
    // Without a skeleton there is nothing to wait for, but the caller is still called back.
    on_complete();
  }
}

}  // namespace purlwick
