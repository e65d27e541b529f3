/*
 * Lays out the count, the movement arrows and the lock over a piece, reading the bound model anew
 * at each refresh. Bind looks up the template's nodes once, resets what an earlier piece left
 * behind, then refreshes and sorts. Refresh works out one Footprint and hands it to the three
 * parts, which show, hide and place their own nodes. The display override, the lock hold and the
 * keys in flight are stored between refreshes and bend what the model says, so the drawing can lag
 * behind the rules while something is still flying.
 */
#include "puzzle/view/elements/piece_segment_view.h"

#include "base/debug_utility.h"

namespace purlwick {
namespace {

// Lengths are in cells.
constexpr float kCountBackgroundSize = 0.4f;
constexpr float kCountInset = 0.34f;
constexpr float kSmallCountFontSize = 0.3f;
constexpr float kTwoDigitCountFontSize = 0.245f;
constexpr float kLargeCountFontSize = 0.56f;
constexpr float kArrowThickness = 0.4f;
constexpr float kLockIconSize = 0.72f;
constexpr float kChainSpan = 0.94f;
constexpr float kHorizontalChainThickness = 0.14f;
constexpr float kVerticalChainThickness = 0.12f;

constexpr Color kCrateCountColor{0.55f, 0.33f, 0.14f};
constexpr Color kIceCountColor{0.52f, 0.84f, 1};

// A missing part is logged rather than thrown and leaves a null reference, so the code that uses
// these references has to test them.
template <class T>
Ref<T> FindOrReport(const Node& root, std::string_view path) {
  T* found = nullptr;
  if constexpr (std::same_as<T, Node>) {
    found = root.Find(path);
  } else {
    found = root.Find<T>(path);
  }
  if (!found) DebugUtility::LogError(Format("The SegmentView template lacks {0}", path), root.Path());
  return found;
}

void SetShown(const Component* part, bool shown) {
  if (part) part->GetNode().SetActive(shown);
}

}  // namespace

void PieceSegmentView::CacheVisualNodes() {
  // The lookups run on the first Bind only. All children start hidden, and the refresh methods
  // switch on those the model calls for.
  if (std::exchange(cached_, true)) return;
  const Node& root = GetNode();
  count_root_ = FindOrReport<Node>(root, "CountRoot");
  count_background_ = FindOrReport<SpriteRenderer>(root, "CountRoot/Background");
  count_text_ = FindOrReport<WorldText>(root, "CountRoot/TextRemaining");
  arrow_ = FindOrReport<SpriteRenderer>(root, "MovementArrow");
  stone_arrow_ = FindOrReport<SpriteRenderer>(root, "StoneArrow");
  lock_root_ = FindOrReport<Node>(root, "LockRoot");
  horizontal_chain_ = FindOrReport<SpriteRenderer>(root, "LockRoot/HorizontalChain");
  vertical_chain_ = FindOrReport<SpriteRenderer>(root, "LockRoot/VerticalChain");
  lock_icon_ = FindOrReport<SpriteRenderer>(root, "LockRoot/LockIcon");
  lock_text_ = FindOrReport<WorldText>(root, "LockRoot/LockText");
  for (Node& child : root.Children()) child.SetActive(false);
}

void PieceSegmentView::Bind(const PieceModel& model, float cell_size, int sorting_order) {
  // Only the address is kept, so the model must live until the next Bind or as long as this view
  // is used.
  model_ = &model;
  // A size of zero or less becomes 0.01, which keeps all the sizes derived from it positive.
  cell_size_ = std::max(cell_size, 0.01f);
  hold_lock_ = false;
  keys_in_flight_ = 0;
  CacheVisualNodes();

  // A piece that was vanishing when its board was restarted has faded.
  for (SpriteRenderer* sprite : GetNode().GetComponentsInChildren<SpriteRenderer>()) sprite->color.a = 1;
  for (WorldText* text : GetNode().GetComponentsInChildren<WorldText>()) text->style.color = Color::White();
  // Completing the pulse, instead of merely stopping it, leaves the number at scale 1 and not
  // somewhere in mid-swell.
  pulse_.Kill(/*complete=*/true);

  initialized_ = false;
  Refresh();
  SetSortingOrderValue(sorting_order);
  initialized_ = true;
}

void PieceSegmentView::Refresh() {
  // This also switches the node back on whenever there is a model, so an owner that wants the
  // overlay hidden must not refresh it, or must hide it again afterwards.
  GetNode().SetActive(model_ != nullptr);
  if (!model_) return;
  const Footprint footprint(model_->Locals());
  RefreshCount(footprint);
  RefreshArrows(footprint);
  RefreshLock(footprint);
}

void PieceSegmentView::SetSortingOrderValue(int order) {
  // The piece view puts gates from offset 6 and connectors at 7 by default. The arrows, chains and
  // lock icon therefore lie beneath both, and the count at 10 and 11 lies above the connectors.
  const std::pair<Renderer*, int> layers[] = {{arrow_.Get(), 4},
                                              {stone_arrow_.Get(), 4},
                                              {horizontal_chain_.Get(), 4},
                                              {vertical_chain_.Get(), 4},
                                              {lock_icon_.Get(), 5},
                                              {lock_text_.Get(), 6},
                                              {count_background_.Get(), 10},
                                              {count_text_.Get(), 11}};
  for (const auto& [renderer, offset] : layers) {
    if (renderer) renderer->sortingOrder = order + offset;
  }
}

// A large count stands alone in the middle of the piece; any other count sits on a small badge in
// a corner.
bool PieceSegmentView::HasLargeCount() const {
  return model_->IsCratePiece() || model_->IsMysteryActive() || model_->IsFrozen();
}

// The first state that applies decides, even if its number is zero: a crate with no hits left
// shows nothing, though it may also be frozen. The plain count of cats gives way to the lock, and
// also stays away while the lock is merely held on screen.
std::optional<int> PieceSegmentView::ShownCount() const {
  int count = 0;
  if (model_->IsCratePiece()) {
    count = model_->RemainingCrateHits();
  } else if (model_->IsMysteryActive()) {
    count = model_->MysteryCount();
  } else if (model_->IsFrozen()) {
    count = model_->RemainingIceCount();
  } else if (model_->CountsTowardObjective() && !model_->IsLocked() && !hold_lock_) {
    count = PieceDisplay{*model_, held_}.RemainingCats();
  }
  return count > 0 ? std::optional(count) : std::nullopt;
}

// The insets are in cells and grow with the cell size, while the small vector added at the end
// does not. At cell size 2 the inset of 0.34 becomes 0.68 along x, but the nudge stays at -0.02 or
// -0.05.
Vec2 PieceSegmentView::CountPosition(const Footprint& footprint, bool clear_of_gates) const {
  if (HasLargeCount()) return ToPieceSpace(footprint.Heart(), cell_size_);
  if (clear_of_gates) {
    return ToPieceSpace(ToVec2(footprint.TopRight()) + Vec2{kCountInset, -kCountInset}, cell_size_) +
           Vec2{-0.05f, -0.048f};
  }
  return ToPieceSpace(ToVec2(footprint.BottomRight()) + Vec2{kCountInset, kCountInset}, cell_size_) +
         Vec2{-0.02f, 0.02f};
}

void PieceSegmentView::RefreshCount(const Footprint& footprint) {
  // The root needs no test of its own: both parts are looked up beneath it, so finding them proves
  // that it exists.
  if (!count_background_ || !count_text_) return;
  const std::optional<int> count = ShownCount();
  count_root_->SetActive(count.has_value());
  if (!count) return;

  // The count keeps to the bottom-right corner like every other piece's, unless a gate runs along it there.
  using enum CatGateDirection;
  const bool gated_corner = HasAny(model_->CatGatesAt(footprint.BottomRight()), Bottom | Right);
  count_root_->SetLocalPosition(CountPosition(footprint, gated_corner));
  SetShown(count_background_.Get(), !HasLargeCount());
  count_background_->size = Vec2{1, 1} * kCountBackgroundSize * cell_size_;
  count_background_->color = model_->IsCratePiece() ? kCrateCountColor
                             : model_->IsFrozen()
                                 ? kIceCountColor
                                 : MvpViewColorPalette::GetColor(PieceDisplay{*model_, held_}.Color());
  // Two digits get a smaller font to fit the same badge. At cell size 2 a count of 9 is set at 0.6
  // and a count of 12 at 0.49.
  const float on_badge = *count < 10 ? kSmallCountFontSize : kTwoDigitCountFontSize;
  count_text_->style.fontSize = (HasLargeCount() ? kLargeCountFontSize : on_badge) * cell_size_;

  std::string text = std::to_string(*count);
  // A refresh that leaves the number unchanged stops here, so it can't restart a running pulse.
  if (text == count_text_->text) return;
  count_text_->SetText(std::move(text));
  if (initialized_ && HasLargeCount() && !model_->IsCratePiece()) PulseCount();
}

void PieceSegmentView::PulseCount() {
  Node& text = count_text_->GetNode();
  // A plain kill can leave the text half swollen, so the scale is put back before the new pulse
  // starts.
  pulse_.Kill();
  text.SetLocalScale(1);
  // One easing runs over both legs, so the number swells quickly and settles slowly.
  pulse_ = Tween::Value(text, 0.f, 1.f, 1, [text = Ref<Node>(text)](float progress) {
             constexpr float kPeakAt = 0.4f;
             // Progress 0.2 gives a swell of 0.5 and a scale of 1.25, 0.4 gives the peak of 1.5,
             // 0.7 is back at 1.25 and 1 ends at scale 1.
             const float swell = progress < kPeakAt ? progress / kPeakAt : InverseLerp(1, kPeakAt, progress);
             text->SetLocalScale(Lerp(1, 1.5f, swell));
           }).SetEase(Ease::OutBack);
}

void PieceSegmentView::RefreshArrows(const Footprint& footprint) {
  // The two arrows exclude each other: one needs a movement constraint, the other needs its
  // absence and a stone piece. Ice hides both.
  const bool free = model_->Constraint() == MovementConstraint::None;
  SetShown(arrow_.Get(), !free && !model_->IsFrozen());
  SetShown(stone_arrow_.Get(), free && !model_->IsFrozen() && model_->IsStonePiece());

  if (stone_arrow_ && stone_arrow_->GetNode().ActiveSelf()) {
    stone_arrow_->GetNode().SetLocalPosition(ToPieceSpace(footprint.Heart(), cell_size_));
  }
  if (arrow_ && arrow_->GetNode().ActiveSelf()) {
    const bool horizontal = model_->Constraint() == MovementConstraint::Horizontal;
    const Footprint::Run run = footprint.LongestRun(horizontal);
    // In an L or another uneven shape the centre of the bounds may lie over an empty cell, so
    // there the arrow is centred on the longest run of cells along its direction.
    const Vec2 center = footprint.IsFilledRectangle() ? footprint.BoundsCenter() : run.Center();
    // A run of three cells gives 2.58, while a single cell would give 0.86 and is lifted to 0.9.
    const float length = std::max(0.86f * static_cast<float>(run.Length()), 0.9f);
    if (const auto& sprite = horizontal ? horizontalArrowSprite : verticalArrowSprite)
      arrow_->sprite = sprite;
    arrow_->color = Color::White().WithAlpha(0.95f);
    arrow_->size = (horizontal ? Vec2{length, kArrowThickness} : Vec2{kArrowThickness, length}) * cell_size_;
    arrow_->GetNode().SetLocalPosition(ToPieceSpace(center, cell_size_));
  }
}

void PieceSegmentView::RefreshLock(const Footprint& footprint) {
  if (!lock_icon_ || !lock_text_ || !horizontal_chain_ || !vertical_chain_) return;
  // The hold keeps the lock drawn after the model has opened, until the last key lands and the
  // chains break.
  lock_root_->SetActive(model_->HasLock() && (model_->IsLocked() || hold_lock_));
  if (!lock_root_->ActiveSelf()) return;

  const bool wide = footprint.Width() > 1, tall = footprint.Height() > 1;
  // A straight piece carries its lock at the mean of its cells; one that extends both ways carries
  // it at the heart.
  const Vec2 anchor = ToPieceSpace(wide && tall ? footprint.Heart() : footprint.Mean(), cell_size_);
  lock_root_->SetLocalPosition(anchor);
  lock_icon_->sprite = SpriteFor(keySpriteEntries, model_->LockColor(), lock_icon_->sprite);
  lock_icon_->size = Vec2{1, 1} * kLockIconSize * cell_size_;

  // The chains are children of the lock root, so their positions are relative to the anchor. Each
  // is shifted along its own length only, to span the bounds while still passing under the icon.
  const Vec2 to_middle = ToPieceSpace(footprint.BoundsCenter(), cell_size_) - anchor;
  const Vec2 span = ToVec2({footprint.Width(), footprint.Height()}) * kChainSpan;
  const auto stretch = [&](SpriteRenderer& chain, bool shown, Vec2 position, Vec2 size) {
    chain.GetNode().SetActive(shown);
    chain.GetNode().SetLocalPosition(position);
    chain.size = size * cell_size_;
    chain.color = MvpViewColorPalette::GetColor(model_->LockColor());
  };
  // A 3 by 1 piece gets just the horizontal chain, 2.82 cells long. A single cell is neither wide
  // nor tall and gets both, as does a 2 by 2 piece.
  stretch(*horizontal_chain_, wide || !tall, {to_middle.x, 0}, {span.x, kHorizontalChainThickness});
  stretch(*vertical_chain_, tall || !wide, {0, to_middle.y}, {kVerticalChainThickness, span.y});

  // Keys still in the air are counted as missing: with one key left in the model and two in flight
  // the lock shows 3.
  const int keys = model_->RemainingKeys() + keys_in_flight_;
  SetShown(lock_text_.Get(), keys > 0);
  lock_text_->SetText(std::to_string(keys));
}

// The lock disappears at once, but a count that was waiting for the hold to end appears only with
// the next refresh.
void PieceSegmentView::CompleteLockChainBreak() {
  hold_lock_ = false;
  if (lock_root_) lock_root_->SetActive(false);
}

Vec2 PieceSegmentView::LockAnchorWorldPosition() const {
  return (lock_root_ ? *lock_root_ : GetNode()).Position();
}

Vec2 PieceSegmentView::CountDisplayAnchorWorldPosition() const {
  return (count_root_ ? *count_root_ : GetNode()).Position();
}

// Aims at whichever number is on screen: the lock's while the model is locked, otherwise the
// count's. If neither is showing, the lock's anchor serves, or this node if the template has no
// lock root.
Vec2 PieceSegmentView::RemainingDisplayAnchorWorldPosition() const {
  if (model_ && model_->IsLocked() && lock_text_ && lock_text_->IsActiveAndEnabled()) {
    return lock_text_->GetNode().Position();
  }
  return count_root_ && count_root_->ActiveInHierarchy() ? count_root_->Position()
                                                         : LockAnchorWorldPosition();
}

// Worked out from the model instead of read from the count's node, so it doesn't depend on the
// count having been laid out. Gates are ignored here, and without a model the result is this
// node's origin.
Vec2 PieceSegmentView::ResolveCrateHammerAnchorWorldPosition() const {
  return GetNode().TransformPoint(model_ ? CountPosition(Footprint(model_->Locals()), false) : Vec2{});
}

}  // namespace purlwick
