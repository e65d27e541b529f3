/*
 * Draws a dispenser's queue as up to two preview cats on a body, and moves the queue up when a cat
 * leaves. What is shown comes from the override if one is set, otherwise from the model. A cat
 * leaves by being detached for its flight, after which the caller reports the next queue and the
 * second cat walks to the front. Ordinary changes to the override that arrive during such a
 * transition are kept and applied at its end, just before the caller's callback. The forced ones
 * cancel the transition instead.
 */
#include "puzzle/view/elements/dispenser_view.h"

#include "base/format.h"
#include "base/scheduler.h"
#include "engine/scene/collider.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr const char* kSlotNames[] = {"TopCatPreview", "SecondCatPreview"};
constexpr float kTowerPreviewScale = 1.23f;
constexpr float kMinWalkSeconds = 0.5f;
constexpr int kPreviewSortingStride = 2;

// A card box's cats look the way that it feeds, so they seem to have come from the other side.
PreviewSlot::Style StyleOf(const DispenserModel& dispenser) {
  if (dispenser.Type() != DispenserType::CardBox) return {.scale = kTowerPreviewScale};
  switch (dispenser.Facing()) {
    case DispenserDirection::Right: return {CatSpinFacingDirection::Left};
    case DispenserDirection::Down: return {CatSpinFacingDirection::Top};
    case DispenserDirection::Left: return {CatSpinFacingDirection::Right};
    default: return {CatSpinFacingDirection::Down};
  }
}

}  // namespace

void MvpDispenserView::Bind(DispenserModel& model, float cell_size, Vec2 origin,
                            std::shared_ptr<Template> cat_preview_template) {
  // Checked before anything is changed, so a failed call leaves the earlier binding as it was.
  if (!cat_preview_template) throw std::invalid_argument("catPreviewTemplate");
  model_ = &model;
  cat_template_ = std::move(cat_preview_template);
  CancelTransition();
  walk_replay_.Stop();
  follow_up_ = nullptr;
  override_.reset();

  BoxCollider* collider = GetNode().GetComponentInChildren<BoxCollider>();
  if (!collider) throw BoardTemplateError(GetNode(), "BoxCollider");
  // The touch area is a little smaller than the cell but never under 0.5: a cell of 1 gives 0.92,
  // while a cell of 0.5 would give 0.46 and gets 0.5.
  collider->size = Vec2{1, 1} * std::max(0.92f * cell_size, 0.5f);
  collider->offset = {};

  // The body goes before the slots, which hang on the anchors that it finds. On the first Bind it
  // also lists its own renderers, and preview cats made earlier would be counted among them.
  body_.Bind(GetNode(), model);
  RemakeSlots();
  SyncPosition(cell_size, origin);
  RefreshQueue(false);
}

void MvpDispenserView::SyncPosition(float cell_size, Vec2 origin) {
  if (model_) GetNode().SetPosition(MvpCoordConverter::GridToWorld(model_->Position(), cell_size, origin));
}

// ---- Drawing the queue

QueueDisplay MvpDispenserView::Displayed() const {
  // The override wins even when it is empty, which is how a dispenser can look emptied whatever
  // its model holds.
  return override_ ? *override_ : model_ ? QueueDisplay::Of(*model_) : QueueDisplay{};
}

void MvpDispenserView::MakeSlot(Place place) {
  Node* anchor = body_.Anchor(place);
  // A place without an anchor, such as a tower's second, gets an empty slot, so callers can treat
  // both places alike.
  slots_[place] =
      anchor ? PreviewSlot(*anchor, kSlotNames[place], *cat_template_, StyleOf(*model_)) : PreviewSlot();
}

void MvpDispenserView::RemakeSlots() {
  for (const Place place : {kTop, kSecond}) MakeSlot(place);
}

void MvpDispenserView::EnsureMissingPreviewSlots() {
  for (const Place place : {kTop, kSecond}) {
    if (!slots_[place].Root()) MakeSlot(place);
  }
}

void MvpDispenserView::RefreshQueue(bool play_appear_scale) {
  if (!model_) return;
  RefreshBody();
  // During a transition the slots belong to the walk or the hold, so just the body and the drawing
  // order are refreshed.
  if (!IsQueueConsumeTransitionRunning()) {
    const QueueDisplay queue = Displayed();
    // Cleared before the slots are shown, so that afterwards it is above 0 only if this refresh
    // greeted a new top cat. CompleteDetachedConsumeQueueDisplay relies on that.
    top_appear_seconds_ = 0;
    ShowInSlot(kTop, queue.top, play_appear_scale);
    ShowInSlot(kSecond, queue.second, play_appear_scale);
    if (queue.IsEmpty()) {
      body_.PlayEmptiedIfDue();
    } else {
      body_.NoteCats();
    }
  }
  ApplySortingOrders();
}

void MvpDispenserView::RefreshBody() {
  if (!model_) return;
  const QueueDisplay queue = Displayed();
  // With no key sprite for the top cat's colour, or no top cat, the plate keeps its present
  // sprite.
  body_.Show(queue.count, queue.top ? SpriteFor(keySpriteEntries, queue.top->Color(), nullptr) : nullptr,
             claw_highlight_);
}

void MvpDispenserView::ShowInSlot(Place place, CatModel* cat, bool pop_in) {
  // The cat is dereferenced here, so Show must answer false for a null one.
  if (slots_[place].Show(cat, IsHighlighted(place), pop_in) && place == kTop) GreetTopCat(*cat);
}

void MvpDispenserView::GreetTopCat(CatModel& cat) {
  const float walk = slots_[kTop].View()->PlayPreviewWalkAnimation(cat);
  // The longer of the walk and the pop-in counts, so that a wait of this length covers both.
  top_appear_seconds_ = std::max(walk, MvpCatAnimation::SpinBallAppearScaleDurationSeconds);

  // Another refresh in this frame would put the cat back to its idle, so the walk starts again in the next.
  walk_replay_.Stop();
  // The id is captured rather than the cat, and looked up again next frame. If by then the queue
  // or the slot shows another cat, nothing is replayed.
  walk_replay_ = After(this, 0, [this, id = cat.Id()] {
    const PreviewSlot& slot = slots_[kTop];
    const CatModel* shown = TryGetDisplayCatById(id);
    if (shown && slot.Shows(id) && slot.IsVisible()) slot.View()->PlayPreviewWalkAnimation(*shown);
  });
}

void MvpDispenserView::ApplySortingOrders() {
  if (!model_) return;
  const int front =
      claw_highlight_ ? MvpSortingOrder::ToolOverlayCat : MvpSortingOrder::DispenserTopCatPreview;
  // In a box that faces away, the second cat is the nearer one.
  const bool away = IsCardBox() && model_->Facing() == DispenserDirection::Up;
  slots_[away ? kSecond : kTop].SetSortingOrder(front);
  // The stride of 2 leaves the rear cat's outline, one above its body, still below the front cat.
  slots_[away ? kTop : kSecond].SetSortingOrder(front - kPreviewSortingStride);
}

// ---- The override

void MvpDispenserView::SetQueueDisplayOverride(QueueDisplay queue, bool play_appear_scale) {
  if (IsQueueConsumeTransitionRunning()) {
    // Only the latest change is kept: a second one during the same transition replaces the first.
    deferred_ = {queue, play_appear_scale};
    return;
  }
  deferred_.reset();
  override_ = queue.Normalized();
  EnsureMissingPreviewSlots();
  RefreshQueue(play_appear_scale);
}

void MvpDispenserView::ForceSetQueueDisplayOverride(QueueDisplay queue, bool play_appear_scale) {
  // Unlike SetQueueDisplayOverride, this doesn't wait. It drops the running transition and any
  // deferred change, then builds both slots anew, but leaves the follow-up callback for its caller
  // to invoke.
  CancelTransition();
  override_ = queue.Normalized();
  RemakeSlots();
  RefreshQueue(play_appear_scale);
}

void MvpDispenserView::ClearQueueDisplayOverride() {
  if (IsQueueConsumeTransitionRunning()) {
    // A deferred change without a queue means "clear the override", as EndTransition reads it.
    deferred_ = Deferred{};
    return;
  }
  deferred_.reset();
  // Without an override the model is already on show, so there is nothing to redraw.
  if (std::exchange(override_, std::nullopt)) RefreshQueue(true);
}

void MvpDispenserView::ClearConsumedQueueDisplayImmediately() { ForceSetQueueDisplayOverride({}, false); }

void MvpDispenserView::HideDisplayedCatAtQueueIndex(int queue_index) {
  if (queue_index == kTop || queue_index == kSecond) slots_[queue_index].Hide();
}

void MvpDispenserView::HoldConsumeFollowUpVisual(QueueDisplay next) {
  // Count and plate change at once, while the preview cats stay as they are until the transition
  // is played or cancelled.
  holding_ = true;
  override_ = next.Normalized();
  RefreshBody();
}

// ---- A cat leaves

void MvpDispenserView::CancelTransition() {
  transition_.Reset();
  walking_ = holding_ = false;
  detached_index_.reset();
  deferred_.reset();
}

void MvpDispenserView::InvokeQueueFollowUpCompleted() {
  // The callback is taken out before it runs, so it can start another transition with a follow-up
  // of its own, and it can't be called twice.
  if (const Callback callback = std::exchange(follow_up_, nullptr)) callback();
}

std::optional<MvpDispenserView::DetachedCat> MvpDispenserView::TryDetachDisplayedCatForConsume(
    int queue_index, Node* fly_parent) {
  if ((queue_index != kTop && queue_index != kSecond) || !slots_[queue_index].IsVisible())
    return std::nullopt;
  transition_.Reset();
  walking_ = false;
  deferred_.reset();
  detached_index_ = queue_index;

  PreviewSlot& slot = slots_[queue_index];
  // Node and view are read before the slot lets go of them. From here on the caller moves the cat,
  // and the remembered index tells CompleteDetachedConsumeQueueDisplay which place was left.
  const DetachedCat cat{slot.Root(), slot.View()};
  slot.Release();
  // World placement is kept so that the cat doesn't jump as it changes parent.
  cat.node->SetParent(fly_parent ? fly_parent : &GetNode(), /*keepWorldPlacement=*/true);
  cat.node->SetLocalRotation(0);
  cat.node->SetName(Format("CatConsumeFx_FromDispenser_{0}", model_->Id()));
  return cat;
}

bool MvpDispenserView::PlayQueueConsumeTransition(QueueDisplay next, float seconds, Callback on_completed) {
  follow_up_ = std::move(on_completed);
  holding_ = false;
  // A walk needs a cat still to show, a top slot to replace and a visible second cat to move.
  // Otherwise the next queue appears at once, the callback runs before this returns, and the
  // answer is false.
  if (!next.IsEmpty() && slots_[kTop].Root() && slots_[kSecond].IsVisible()) {
    StartWalk(next, seconds);
    return true;
  }
  ForceSetQueueDisplayOverride(next, true);
  InvokeQueueFollowUpCompleted();
  return false;
}

bool MvpDispenserView::CompleteDetachedConsumeQueueDisplay(QueueDisplay next, float seconds,
                                                           Callback on_completed) {
  if (!detached_index_ && !next.IsEmpty())
    return PlayQueueConsumeTransition(next, seconds, std::move(on_completed));
  follow_up_ = std::move(on_completed);
  // Only a departed top cat makes the second one move up. If the second left, or nothing remains,
  // the next queue is simply redrawn.
  const bool top_left = detached_index_ == kTop && !next.IsEmpty();

  if (top_left && slots_[kSecond].Root()) {
    // With no second cat in view, the new top one is first put in the second place, so that it has
    // somewhere to walk from.
    if (!slots_[kSecond].IsVisible()) ShowInSlot(kSecond, next.top, false);
    StartWalk(next, seconds);
    return true;
  }
  // A tower has no second place to walk from, so its next cat pops in where it stands.
  ForceSetQueueDisplayOverride(next, top_left && !IsCardBox());
  if (top_appear_seconds_ > 0) {
    // Marked as walking although nothing moves, so that changes are deferred until the new top cat
    // has finished appearing.
    walking_ = true;
    StartRoutine(transition_, HoldWhileTopAppears(top_appear_seconds_));
    return true;
  }
  InvokeQueueFollowUpCompleted();
  return false;
}

void MvpDispenserView::StartWalk(QueueDisplay next, float seconds) {
  // This leaves the follow-up callback alone, which the callers have already stored for the end of
  // this walk.
  CancelTransition();
  walking_ = true;
  override_ = next;
  RefreshBody();

  Discard(slots_[kTop].Root());
  // For a moment both slots refer to the same cat. MakeSlot must then give the second place a new
  // one, or both places would go on driving the walker.
  PreviewSlot& walker = slots_[kTop] = slots_[kSecond];
  walker.KillTweens();
  Node& node = *walker.Root();
  node.SetName(kSlotNames[kTop]);
  // Keeping the world placement leaves the cat where it stood, now as an offset from the top
  // anchor. Moving that offset to zero is the walk.
  node.SetParent(body_.Anchor(kTop), /*keepWorldPlacement=*/true);
  walker.ApplyScale(false, false);
  MakeSlot(kSecond);
  // The next second cat is only prepared here. FinishWalk shows it, popping in, once the walker
  // has arrived.
  slots_[kSecond].Prepare(next.second);
  ApplySortingOrders();

  if (MvpCatView* cat = walker.View()) {
    cat->CancelSpinBallAppearScale();
    cat->PlayPreviewWalkAnimation(*next.top);
  }
  // The board waits for as long as this view is busy, so the walk must end however its tween does.
  Tween::MoveLocal(node, {}, std::max(seconds, kMinWalkSeconds))
      .SetEase(Ease::Linear)
      .OnKill(transition_, [this, next] { FinishWalk(next); });
}

void MvpDispenserView::FinishWalk(QueueDisplay next) {
  EnsureMissingPreviewSlots();
  // A tween that was cut short may have left the cat midway, so it is set exactly on its anchor.
  slots_[kTop].Root()->SetLocalPosition({});
  ShowInSlot(kTop, next.top, false);
  ShowInSlot(kSecond, next.second, true);
  ApplySortingOrders();
  EndTransition();
}

Task<> MvpDispenserView::HoldWhileTopAppears(float seconds) {
  // The greeting walk is started again in the next frame, so the time is counted from there.
  co_await NextFrame();
  co_await Delay(seconds);
  EndTransition();
}

void MvpDispenserView::EndTransition() {
  // This is cleared before the deferred change is applied, or that change would be deferred again.
  // The callback comes last and so finds the new queue already on show.
  walking_ = false;
  if (const std::optional<Deferred> change = std::exchange(deferred_, std::nullopt)) {
    if (change->queue) {
      SetQueueDisplayOverride(*change->queue, change->play_appear_scale);
    } else {
      ClearQueueDisplayOverride();
    }
  }
  InvokeQueueFollowUpCompleted();
}

// ---- Highlights

void MvpDispenserView::SetClawHighlight(bool highlight) {
  claw_highlight_ = highlight;
  RefreshBody();
  for (const Place place : {kTop, kSecond}) {
    slots_[place].ApplyScale(IsHighlighted(place), pressed_[place]);
    // During a transition only the scale follows the highlight, as the cats in the slots are still
    // changing places.
    if (!IsQueueConsumeTransitionRunning()) ShowInSlot(place, DisplayedAt(place), place == kSecond);
  }
  ApplySortingOrders();
}

bool MvpDispenserView::HasClawInteractablePreview() const {
  return !IsQueueConsumeTransitionRunning() && Displayed().top;
}

bool MvpDispenserView::TrySetLightHintCatOutline(int cat_id, bool active) {
  for (const PreviewSlot& slot : slots_) {
    if (!slot.View() || !slot.Shows(cat_id)) continue;
    slot.View()->SetLightHintOutline(active);
    return true;
  }
  return false;
}

bool MvpDispenserView::TrySetSelectionHighlight(int cat_id, bool active, Color outline_color) {
  for (const Place place : {kTop, kSecond}) {
    if (!slots_[place].View() || !slots_[place].Shows(cat_id)) continue;
    slots_[place].SetSelected(active, outline_color);
    slots_[place].ApplyScale(IsHighlighted(place), pressed_[place]);
    return true;
  }
  return false;
}

void MvpDispenserView::ClearSelectionHighlights() {
  for (const Place place : {kTop, kSecond}) {
    slots_[place].SetSelected(false);
    slots_[place].ApplyScale(IsHighlighted(place), pressed_[place]);
  }
}

void MvpDispenserView::PlayColorPulse(ElementColor color) {
  if (!model_ || !IsCardBox()) return;
  for (const Place place : {kTop, kSecond}) {
    const CatModel* cat = DisplayedAt(place);
    // Matched by colour alone, whereas SetColorPressedState also compares the star.
    if (cat && cat->Color() == color) slots_[place].Pulse(IsHighlighted(place));
  }
}

void MvpDispenserView::SetColorPressedState(ElementColor color, bool has_star, bool pressed) {
  if (!model_ || !IsCardBox()) return;
  for (const Place place : {kTop, kSecond}) {
    const CatModel* cat = DisplayedAt(place);
    if (!cat || cat->Color() != color || cat->HasStar() != has_star) continue;
    // The state is stored as well as applied, because later highlight and selection changes
    // compute the scale afresh from it.
    pressed_[place] = pressed;
    slots_[place].ApplyScale(IsHighlighted(place), pressed);
  }
}

// ---- Where things are

bool MvpDispenserView::HasDisplayedCat(int cat_id) const {
  // This asks the slots, while TryGetDisplayCatById asks the queue. They can differ during a walk,
  // when the queue is already the next one but its second cat has yet to be shown.
  return slots_[kTop].Shows(cat_id) || slots_[kSecond].Shows(cat_id);
}

CatModel* MvpDispenserView::TryGetDisplayCatById(int cat_id) const {
  for (const Place place : {kTop, kSecond}) {
    if (CatModel* cat = DisplayedAt(place); cat && cat->Id() == cat_id) return cat;
  }
  return nullptr;
}

std::optional<Vec2> MvpDispenserView::TryGetDisplayedCatWorldPosition(int cat_id) const {
  for (const PreviewSlot& slot : slots_) {
    if (slot.View() && slot.Shows(cat_id)) return slot.View()->GetBodySortingRenderer()->Bounds().Center();
  }
  return std::nullopt;
}

std::optional<Vec2> MvpDispenserView::AnchorPosition(Place place) const {
  const Node* anchor = body_.Anchor(place);
  return anchor ? std::optional(anchor->Position()) : std::nullopt;
}

std::optional<Rect> MvpDispenserView::TryGetPlacementBounds() const {
  // The body alone gives the bounds when it is drawn. Otherwise they enclose every active, enabled
  // renderer below the node, preview cats included, and there are none if nothing is drawn.
  if (const Renderer* body = body_.BodyRenderer(); body && body->IsActiveAndEnabled()) return body->Bounds();
  std::optional<Rect> bounds;
  for (const Renderer* part : GetNode().GetComponentsInChildren<Renderer>(/*includeInactive=*/false)) {
    if (part->Enabled()) bounds = bounds ? bounds->Union(part->Bounds()) : part->Bounds();
  }
  return bounds;
}

}  // namespace purlwick
