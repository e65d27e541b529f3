/*
 * Places a pinata's node on its cell and swaps its body child for an effect child and back. Bind
 * stores the cell geometry and passes on to Refresh, which can later be called alone and reuses
 * that geometry. Scale and sorting order are both derived from guide_highlight_, so a refresh
 * keeps the highlight but ends the effect.
 */
#include "puzzle/view/elements/pinata_view.h"

#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {
namespace {

constexpr float kGuideHighlightScale = 1.06f;

}  // namespace

void MvpPinataView::Awake() {
  // Once a model is bound, the base scale has been taken and the node may already be enlarged, so
  // reading it again could bake the highlight in.
  if (!model_) base_scale_ = GetNode().LocalScale();
  HideConsumeEffect();
}

void MvpPinataView::Bind(CatModel& model, float cell_size, Vec2 origin) {
  cell_size_ = cell_size;
  origin_ = origin;
  Refresh(model);
}

void MvpPinataView::Refresh(CatModel& model) {
  model_ = &model;
  if (base_scale_ == Vec2{}) base_scale_ = GetNode().LocalScale();
  GetNode().SetPosition(MvpCoordConverter::GridToWorld(model.Position(), cell_size_, origin_));
  ApplyGuideHighlight();
  HideConsumeEffect();
}

void MvpPinataView::SetGuideHighlight(bool active) {
  if (std::exchange(guide_highlight_, active) != active) ApplyGuideHighlight();
}

void MvpPinataView::ApplyGuideHighlight() {
  // Starts from the base rather than the current scale, so repeated calls do not compound: a base
  // of 1 gives 1.06 each time.
  GetNode().SetLocalScale(base_scale_ * (guide_highlight_ ? kGuideHighlightScale : 1));
  const Node* effect = GetNode().Find("Effect");
  for (Renderer* renderer : GetNode().GetComponentsInChildren<Renderer>()) {
    if (effect && renderer->GetNode().IsChildOf(*effect)) continue;
    renderer->sortingOrder = guide_highlight_ ? MvpSortingOrder::ToolOverlayCat : MvpSortingOrder::Cat;
  }
}

void MvpPinataView::ShowEffect(bool shown) {
  if (Node* body = GetNode().Find("Body")) body->SetActive(!shown);
  if (Node* effect = GetNode().Find("Effect")) effect->SetActive(shown);
}

std::optional<float> MvpPinataView::TryGetTopScreenY() const {
  if (!Camera::Main()) return std::nullopt;
  std::optional<float> top;
  for (const Renderer* renderer : GetNode().GetComponentsInChildren<Renderer>()) {
    // An empty optional compares below any value, so the first enabled renderer sets the top even
    // where y is negative.
    if (renderer->Enabled()) top = std::max<std::optional<float>>(top, renderer->Bounds().Max().y);
  }
  const Vec2 position = GetNode().Position();
  return WorldToScreenPoint({position.x, top.value_or(position.y)}).y;
}

}  // namespace purlwick
