/*
 * Drives one child node as a preview of a cat, either through its cat view or, when the node has
 * none, through plain sprites. The constructor settles which of the two it is, and the other
 * methods branch on view_. Whether a cat counts as arriving in Show depends on visible_ and
 * cat_id_, which Hide clears and Prepare sets in part. Release empties the slot, after which its
 * methods do nothing.
 */
#include "puzzle/view/elements/preview_slot.h"

#include "engine/scene/collider.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr float kHighlightScale = 1.06f;
constexpr float kPressedScale = 1.12f;
constexpr float kPulseLegSeconds = 0.16f;

}  // namespace

PreviewSlot::PreviewSlot(Node& parent, std::string_view name, const Template& cat_template, Style style)
    : root_(parent.Find(name)), style_(style) {
  for (Node& child : parent.Children()) {
    if (&child != Root() && child.GetComponentInChildren<MvpCatView>()) Discard(&child);
  }
  if (!root_) root_ = Instantiate(cat_template, &parent);
  // A node found by name may still be tweening, which would overwrite the transform reset below.
  KillTweens();
  root_->SetName(std::string(name));
  root_->SetActive(true);
  root_->SetLocalPosition({});
  root_->SetLocalRotation(0);
  root_->SetLocalScale(1);
  // Touches are the dispenser's.
  if (auto* collider = root_->GetComponent<CircleCollider>()) collider->SetEnabled(false);

  view_ = root_->GetComponent<MvpCatView>();
  if (view_) {
    view_->ConfigureSpinPresentation(style.facing, true, true, false);
  } else {
    sprites_.Attach(*root_);
    sprites_.RequireMarkers(*root_);
  }
  // Show and Prepare use Body() without a check, so a template that lacks one is refused here.
  if (!Body()) throw BoardTemplateError(*root_, "body");
  Hide();
}

Renderer* PreviewSlot::Body() const { return view_ ? view_->GetBodySortingRenderer() : sprites_.body.Get(); }

bool PreviewSlot::Show(CatModel* cat, bool highlight, bool pop_in) {
  if (!root_) return false;
  if (!cat) {
    Hide();
    return false;
  }
  // Must be worked out before the node is activated and the new id stored, since it compares
  // against the old state.
  const bool arrives = !IsVisible() || cat_id_ != cat->Id();
  if (arrives) SetSelected(false);
  root_->SetActive(true);
  root_->SetLocalScale(style_.scale * (highlight ? kHighlightScale : 1));
  cat_id_ = cat->Id();
  visible_ = true;
  if (!view_) {
    ShowSprites(*cat, highlight);
    return false;
  }

  // Read first and handed back to the view, so that dressing the cat keeps the slot's sorting
  // order.
  const int order = Body()->sortingOrder;
  view_->ConfigureSpinPresentation(style_.facing, true, true, false);
  if (!arrives) {
    view_->RefreshPreviewPreserveAnimation(cat, order);
    return false;
  }
  if (pop_in) view_->PrepareSpinBallAppearScaleStart();
  view_->RefreshPreview(cat, order);
  if (pop_in) view_->PlaySpinBallAppearScale();
  return pop_in;
}

void PreviewSlot::ShowSprites(const CatModel& cat, bool highlight) {
  sprites_.Dress(cat, {});
  sprites_.SetVisible(true);
  sprites_.body->color =
      highlight ? MvpViewColorPalette::GetDispenserPreviewHighlightColor(cat.Color()) : Color{};
}

// Hide clears the id, so it is stored afterwards. As visible_ stays false, Shows() already answers
// true for this cat, yet the next Show still treats it as arriving and can pop it in. Without a
// view just the id and scale are set, and Show does the dressing.
void PreviewSlot::Prepare(CatModel* cat) {
  Hide();
  if (!root_ || !cat) return;
  cat_id_ = cat->Id();
  root_->SetLocalScale(style_.scale);
  if (view_) view_->RefreshPreviewHidden(cat, Body()->sortingOrder);
}

void PreviewSlot::Hide() {
  if (!root_) return;
  SetSelected(false);
  visible_ = false;
  cat_id_.reset();
  if (view_) {
    view_->SetBodyVisible(false);
  } else {
    sprites_.SetVisible(false);
  }
}

// Tweens, selection and markers are dealt with while the references still stand, because the final
// assignment drops them without touching the node.
void PreviewSlot::Release() {
  KillTweens();
  SetSelected(false);
  sprites_.HideMarkers();
  *this = {};
}

void PreviewSlot::SetSortingOrder(int order) {
  if (view_) {
    view_->SetAllSortingOrders(order);
  } else if (sprites_.body) {
    sprites_.body->sortingOrder = order;
    sprites_.SetMarkerSortingOrder(order + 1);
  }
}

void PreviewSlot::SetSelected(bool selected, Color outline) {
  selected_ = selected;
  if (view_) view_->SetSelectionHighlight(selected, outline);
}

float PreviewSlot::RestingScale(bool highlight) const {
  return style_.scale * (highlight && !selected_ ? kHighlightScale : 1);
}

void PreviewSlot::ApplyScale(bool highlight, bool pressed) {
  if (root_) root_->SetLocalScale(RestingScale(highlight) * (pressed && !selected_ ? kPressedScale : 1));
}

void PreviewSlot::Pulse(bool highlight) {
  if (!IsVisible()) return;
  // A copy, taken before the tweens are killed, keeps the pulse on the node that was visible even
  // if root_ changes meanwhile.
  const Ref<Node> root = root_;
  const float rest = RestingScale(highlight);
  // This may end a walk, and with it change what the slot holds.
  KillTweens();
  root->SetLocalScale(rest);
  Tween::Sequence(root)
      .Append(Tween::Scale(root, rest * kPressedScale, kPulseLegSeconds).SetEase(Ease::OutSine))
      .Append(Tween::Scale(root, rest, kPulseLegSeconds).SetEase(Ease::InOutSine));
}

void PreviewSlot::KillTweens() const {
  if (root_) Tween::KillAll(root_);
}

}  // namespace purlwick
