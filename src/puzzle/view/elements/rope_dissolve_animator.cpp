/*
 * Frays rope by writing shader values onto its sprites and tweening one of them, the reveal, from
 * 0 to 1. A layer is split into straight runs; Fray makes a tween for each, and PlayLayerDisappear
 * lines them up in a sequence with callbacks that switch off corners and caps. The values also act
 * as a switch: RopeRenderer draws with default paint while a sprite has none, so Reset returns to
 * plain drawing by clearing them.
 */
#include "puzzle/view/elements/rope_dissolve_animator.h"

#include "engine/render/draw_list.h"
#include "puzzle/view/elements/rope_layer.h"

namespace purlwick {
namespace {

using Renderers = std::vector<Ref<SpriteRenderer>>;
using Nodes = std::vector<Ref<Node>>;

// How far a run has frayed when the cap or corner at its far end goes.
constexpr float kHideProgress = 0.7f;

Renderers SpritesUnder(Node& root) {
  const std::vector<SpriteRenderer*> sprites = root.GetComponentsInChildren<SpriteRenderer>();
  return {sprites.begin(), sprites.end()};
}

// 0 frays both ways from the middle; otherwise it is the way in which the front travels.
float ResolveWipeDirection(float center, float min, float max) {
  // The middle has a tolerance of 5% of the length. For a run from 0 to 4, a center of 0 gives 1,
  // 4 gives -1, and 2.1 gives 0 because it lies within 0.2 of the middle. A run of no length also
  // gives 0.
  const float from_middle = center - (min + max) / 2;
  return std::abs(from_middle) <= 0.05f * (max - min) ? 0 : from_middle < 0 ? 1 : -1;
}

// The whip stays within the strand's own sprite.
void SetWhip(SpriteRenderer& strand, Vec2 perp, const RopeDissolve& look) {
  // The sprite's extent across the run, with a floor so that the limits below never shrink to
  // zero.
  const float thickness = std::max(Dot(strand.Bounds().Size(), perp), 0.05f);
  const Affine& axes = strand.GetNode().LocalToWorld();
  ShaderValues& values = strand.values;
  // At a thickness of 0.2, the default amplitude of 0.1 is cut to 0.07, and the default padding of
  // 0.55 to 0.1.
  values.Set("_RopeWhipAmplitude", std::clamp(look.whipAmplitude, -0.35f * thickness, 0.35f * thickness));
  values.Set("_RopePadding", std::clamp(look.whipPadding, 0.f, 0.5f * thickness));
  values.Set("_RopeWhipWidth", std::max(look.whipWidth, 1e-4f));
  values.Set("_RopeWhipFrequency", look.whipFrequency);
  // Tells the shader which of the sprite's own axes lies across the run, as a piece may be
  // rotated. An unrotated sprite in a horizontal run gives 1.
  values.Set("_RopeUvPerpAxis",
             std::abs(Dot(axes.yAxis, perp)) > std::abs(Dot(axes.xAxis, perp)) ? 1.f : 0.f);
}

// Without a `center` it frays from the middle.
Tween Fray(RopeLineGroup run, std::optional<float> center, const RopeDissolve& look) {
  static const ShaderProperty kReveal("_RopeReveal");
  const Vec2 axis = run.horizontal ? Vec2{1, 0} : Vec2{0, 1};
  // Every strand gets the limits of the whole run, so the front passes through the pieces as if
  // they were one. They are measured along the run's axis, which for a horizontal run means x
  // despite the shader names.
  const float min = Dot(run.Bounds().Min(), axis), max = Dot(run.Bounds().Max(), axis);
  const float wipe = center ? ResolveWipeDirection(*center, min, max) : 0;
  for (const Ref<SpriteRenderer>& strand : run.renderers) {
    ShaderValues& values = strand->values;
    values.Set("_RopeAxis", axis);
    values.Set("_RopeMinY", min);
    values.Set("_RopeMaxY", max);
    values.Set("_RopeCenterY", wipe == 0 ? (min + max) / 2 : std::clamp(*center, min, max));
    values.Set("_RopeWipeDirection", wipe);
    values.Set("_RopeSoftness", std::max(look.edgeSoftness, 1e-4f));
    // Set at once, so that a run waiting for its turn in a sequence is drawn from a known start.
    values.Set(kReveal, 0.f);
    SetWhip(*strand, {axis.y, axis.x}, look);
  }
  // Taken before the renderers are moved into the lambda, which leaves the run's list unusable.
  const Owner first = run.renderers.front()->GetNode();
  const auto reveal = [strands = std::move(run.renderers)](float progress) {
    for (const Ref<SpriteRenderer>& strand : strands) {
      if (strand) strand->values.Set(kReveal, progress);
    }
  };
  return Tween::Value(first, 0.f, 1.f, std::max(look.duration, 0.f), reveal).SetEase(Ease::InOutSine);
}

Tween::Callback Hiding(Nodes nodes) {
  return [nodes = std::move(nodes)] {
    for (const Ref<Node>& node : nodes) {
      if (node) node->SetActive(false);
    }
  };
}

// A cap that joins the run's renderers frays with it and stretches its bounds. A missing or
// inactive cap is passed over.
void AddCap(RopeLineGroup& run, const Node* cap) {
  SpriteRenderer* sprite = cap ? cap->GetComponent<SpriteRenderer>() : nullptr;
  if (sprite && sprite->IsActiveAndEnabled()) run.renderers.emplace_back(sprite);
}

}  // namespace

void RopeRenderer::Draw(DrawList& list) {
  if (values.Entries().empty()) list.SetPaint({});
  SpriteRenderer::Draw(list);
}

Tween RopeDissolveAnimator::PlayDisappear(Node& root, const RopeDissolve& look) {
  return root.Name().starts_with("Layer_") ? PlayLayerDisappear(root, look)
                                           : PlayDisappear(SpritesUnder(root), look);
}

Tween RopeDissolveAnimator::PlayDisappear(std::span<const Ref<SpriteRenderer>> renderers,
                                          const RopeDissolve& look) {
  RopeLineGroup all;
  for (const Ref<SpriteRenderer>& renderer : renderers) {
    if (renderer && renderer->IsActiveAndEnabled()) all.renderers.push_back(renderer);
  }
  // Bounds() reads the first renderer, so an empty group has to leave before it is measured.
  if (all.renderers.empty()) return {};
  all.horizontal = all.Bounds().width > all.Bounds().height;
  return Fray(std::move(all), std::nullopt, look);
}

Tween RopeDissolveAnimator::PlayLayerDisappear(Node& layer, const RopeDissolve& look) {
  std::vector<RopeLineGroup> runs = CollectLineGroups(layer);
  if (runs.empty()) return PlayDisappear(SpritesUnder(layer), look);

  // Each run starts at the corner before it, and the first at the corner after.
  const size_t count = runs.size();
  std::vector<std::optional<float>> centers(count);
  // A single run keeps its center empty, which makes Fray work from the middle.
  for (size_t i = 0; i < count && count > 1; ++i) centers[i] = runs[i].EndTowards(runs[i == 0 ? 1 : i - 1]);
  Node* start = layer.Find("Start");
  Node* end = layer.Find("End");
  AddCap(runs.front(), start);
  AddCap(runs.back(), end);
  // The first two runs both fray away from the corner between them, so it goes before either
  // starts.
  if (count > 1) Hiding(FindCornersBefore(layer, runs[1]))();

  const Tween sequence = Tween::Sequence(layer);
  for (size_t i = 0; i < count; ++i) {
    // A closed loop has no caps, but one more corner, before its first run.
    Nodes far_end = i == 0 ? FindCornersBefore(layer, runs[0]) : Nodes{};
    if (i > 0 && i + 1 < count) far_end = FindCornersBefore(layer, runs[i + 1]);
    if (i == 0) far_end.emplace_back(start);
    if (i + 1 == count) far_end.emplace_back(end);

    // Runs 0 and 1 start together and each later one follows a full duration after the last. With
    // four runs of 0.5 s the starts are 0, 0, 0.5 and 1, and the far ends vanish at 0.35, 0.35,
    // 0.85 and 1.35.
    const float at = i == 0 ? 0 : static_cast<float>(i - 1) * look.duration;
    sequence.Insert(at, Fray(runs[i], centers[i], look));
    sequence.InsertCallback(at + kHideProgress * look.duration, Hiding(std::move(far_end)));
  }
  return sequence;
}

// Clears the values alone and leaves the nodes' active flags as they are.
void RopeDissolveAnimator::Reset(Node& root) {
  for (SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>()) sprite->values.Clear();
}

}  // namespace purlwick
