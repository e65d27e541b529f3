// A card box or a tower, with the head of its queue as live cats. It never changes its model.
//
// It shows the model's queue, or an override while the model has run ahead of the animation. It is *busy*
// while a cat walks forward, while a preview is out as a flying cat and during a hold; changes asked for
// then wait their turn, unless they are forced.
#pragma once

#include <functional>
#include <optional>

#include "puzzle/view/elements/dispenser_body.h"
#include "puzzle/view/elements/preview_slot.h"

namespace purlwick {

struct QueueDisplay {
  static QueueDisplay Of(const DispenserModel& dispenser) {
    return {dispenser.QueueCount(), dispenser.TryPeek(), dispenser.TryPeekAt(1)};
  }
  bool IsEmpty() const { return count < 1 || !top; }
  QueueDisplay Normalized() const { return IsEmpty() ? QueueDisplay{} : *this; }

  int count = 0;
  CatModel* top = nullptr;
  CatModel* second = nullptr;
};

class MvpDispenserView : public Component {
 public:
  using Callback = std::function<void()>;

  struct DetachedCat {
    Ref<Node> node;
    Ref<MvpCatView> view;  // null for a preview that is only sprites
  };

  // Drops whatever was under way. Throws std::invalid_argument without a template, and BoardTemplateError.
  void Bind(DispenserModel& model, float cell_size, Vec2 origin,
            std::shared_ptr<Template> cat_preview_template);
  DispenserModel* Model() const { return model_; }
  void SyncPosition(float cell_size, Vec2 origin);
  void RefreshQueue(bool play_appear_scale);
  // Whether it is busy.
  bool IsQueueConsumeTransitionRunning() const { return walking_ || detached_index_ || holding_; }

  // --- The override.

  void SetQueueDisplayOverride(QueueDisplay queue, bool play_appear_scale);
  // The callback of a walk that this cuts short is not called by it.
  void ForceSetQueueDisplayOverride(QueueDisplay queue, bool play_appear_scale);
  void ClearQueueDisplayOverride();
  void ClearConsumedQueueDisplayImmediately();
  void HideDisplayedCatAtQueueIndex(int queue_index);
  // Counts down now, and leaves the cats as they are until the display is completed.
  void HoldConsumeFollowUpVisual(QueueDisplay next);

  // --- A cat leaves. These two answer true when they call back later; otherwise they already have.

  // The top cat vanishes and the second walks up, for at least half a second.
  bool PlayQueueConsumeTransition(QueueDisplay next, float seconds, Callback on_completed);
  // Fills the place of a detached cat; without one, as above.
  bool CompleteDetachedConsumeQueueDisplay(QueueDisplay next, float seconds, Callback on_completed);
  // Hands the visible preview at index 0 or 1 over for good, keeping its place in the world.
  std::optional<DetachedCat> TryDetachDisplayedCatForConsume(int queue_index, Node* fly_parent);
  bool HasDetachedConsumePreviewAt(int queue_index) const { return detached_index_ == queue_index; }
  // There is one callback at a time: a new one replaces one that has not been called.
  void AssignQueueFollowUpCompleted(Callback callback) { follow_up_ = std::move(callback); }
  void InvokeQueueFollowUpCompleted();

  // --- Highlights. Those by cat answer whether that cat is shown here.

  void SetClawHighlight(bool highlight);
  bool HasClawInteractablePreview() const;
  bool TrySetLightHintCatOutline(int cat_id, bool active);
  bool TrySetSelectionHighlight(int cat_id, bool active, Color outline_color);
  void ClearSelectionHighlights();
  // Card boxes only.
  void PlayColorPulse(ElementColor color);
  void SetColorPressedState(ElementColor color, bool has_star, bool pressed);

  // --- Where things are, in the world.

  bool HasDisplayedCat(int cat_id) const;
  CatModel* TryGetDisplayCatById(int cat_id) const;
  std::optional<Vec2> TryGetDisplayedCatWorldPosition(int cat_id) const;
  std::optional<Vec2> TryGetTopPreviewAnchorWorldPosition() const { return AnchorPosition(kTop); }
  std::optional<Vec2> TryGetSecondPreviewAnchorWorldPosition() const { return AnchorPosition(kSecond); }
  std::optional<Rect> TryGetPlacementBounds() const;

  // The count plate for each colour of top cat.
  std::vector<CatDisplaySpriteEntry> keySpriteEntries;
  PURLWICK_FIELDS(MvpDispenserView, keySpriteEntries)

 private:
  enum Place { kTop, kSecond };

  // What was asked for while it was busy: an override, or with no queue the end of one.
  struct Deferred {
    std::optional<QueueDisplay> queue;
    bool play_appear_scale = true;
  };

  bool IsCardBox() const { return model_->Type() == DispenserType::CardBox; }
  QueueDisplay Displayed() const;
  CatModel* DisplayedAt(int place) const { return place == kTop ? Displayed().top : Displayed().second; }
  bool IsHighlighted(int place) const { return claw_highlight_ && place == kTop; }
  std::optional<Vec2> AnchorPosition(Place place) const;

  void MakeSlot(Place place);
  void RemakeSlots();
  void EnsureMissingPreviewSlots();
  void ShowInSlot(Place place, CatModel* cat, bool pop_in);
  void GreetTopCat(CatModel& cat);
  void RefreshBody();
  void ApplySortingOrders();

  void CancelTransition();
  void StartWalk(QueueDisplay next, float seconds);
  void FinishWalk(QueueDisplay next);
  Task<> HoldWhileTopAppears(float seconds);
  void EndTransition();

  DispenserModel* model_ = nullptr;
  std::shared_ptr<Template> cat_template_;
  DispenserBody body_;
  PreviewSlot slots_[2];
  bool pressed_[2] = {};
  bool claw_highlight_ = false;

  std::optional<QueueDisplay> override_;
  std::optional<Deferred> deferred_;
  bool walking_ = false;
  bool holding_ = false;
  std::optional<int> detached_index_;
  // Owns the end of the running transition.
  Lifetime transition_;
  Callback follow_up_;
  Routine walk_replay_;
  float top_appear_seconds_ = 0;
};

}  // namespace purlwick
