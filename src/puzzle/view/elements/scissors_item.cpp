/*
 * Runs the scissors from appearance to removal as one coroutine. Play dresses and places the node,
 * works out where the rope should break, then waits in turn for the first clip, the flight and the
 * second clip before it calls back. The target comes from the rope's layers by way of NearestLayer
 * and BreakPoint, with simpler positions to fall back on.
 */
#include "puzzle/view/elements/scissors_item.h"

#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "framework/audio/audio_manager.h"
#include "puzzle/view/elements/rope_layer.h"

namespace purlwick {
namespace {

// Stands in for the clip's length when there is no animator, and is passed along as the fallback
// when there is one.
constexpr float kClipFallbackSeconds = 0.6f;
constexpr float kFlySeconds = 0.35f;
constexpr float kLingerSeconds = 2;
constexpr float kScaleInCells = 1.35f;
constexpr int kSortingOrder = 3400;
// From the cut to the scissors' own origin, on the board.
constexpr Vec2 kTargetOffset{0.15f, -0.22f};

// Falls back on the closest index when the wanted layer is absent. With layers 0 and 2 and 1
// wanted, the earlier child wins, since a later one must be strictly closer. Null when the rope
// has no layers.
const Node* NearestLayer(const Node& rope, int wanted) {
  const Node* nearest = nullptr;
  for (const Node& child : rope.Children()) {
    const std::optional<int> index = RopeLayerIndex(child);
    if (index && (!nearest || std::abs(*index - wanted) < std::abs(*RopeLayerIndex(*nearest) - wanted))) {
      nearest = &child;
    }
  }
  return nearest;
}

// The layer's first corner, or the middle of a straight one.
std::optional<Vec2> BreakPoint(const Node& layer) {
  const std::vector<RopeLineGroup> runs = CollectLineGroups(layer);
  if (runs.empty()) return std::nullopt;
  if (runs.size() == 1) return runs[0].Bounds().Center();
  if (const auto corners = FindCornersBefore(layer, runs[1]); !corners.empty())
    return corners.front()->Position();
  // With no corner node, the break lies halfway between the facing ends: (4, 0) and (4.2, 0.2)
  // give (4.1, 0.1).
  return (runs[0].PointAt(runs[0].EndTowards(runs[1])) + runs[1].PointAt(runs[1].EndTowards(runs[0]))) / 2;
}

}  // namespace

Vec2 ScissorsItem::ResolveRopeBreakTargetWorld(const Node* rope_root, int layer_index, const Node* board,
                                               Vec2 fallback) {
  // The layer's break point is preferred, then the rope's own position, then the fallback.
  Vec2 point = rope_root ? rope_root->Position() : fallback;
  if (const Node* layer = rope_root ? NearestLayer(*rope_root, layer_index) : nullptr) {
    point = BreakPoint(*layer).value_or(point);
  }
  return point + (board ? board->LocalToWorld().ApplyToVector(kTargetOffset) : kTargetOffset);
}

void ScissorsItem::PrepareForBoard(const Cut& cut) {
  Node& node = GetNode();
  node.SetActive(true);
  node.SetPosition(cut.start_world);
  node.SetRotation(0);
  // A cell size of zero or less counts as 1, so the scissors never vanish or flip. A cell of 0.8
  // gives a scale of 1.08.
  node.SetLocalScale((cut.cell_size > 0 ? cut.cell_size : 1) * kScaleInCells);
  for (Renderer* renderer : node.GetComponentsInChildren<Renderer>()) renderer->sortingOrder = kSortingOrder;

  const auto pair = std::ranges::find(blades, cut.color, &Blades::color);
  // A color without an entry leaves the icons with the sprites they have.
  if (pair == blades.end()) return;
  if (leftIcon) leftIcon->sprite = pair->left;
  if (rightIcon) rightIcon->sprite = pair->right;
}

float ScissorsItem::PlayClip(std::string_view name) {
  Animator* animator = GetNode().GetComponentInChildren<Animator>();
  if (!animator) return kClipFallbackSeconds;
  animator->Rebind();
  animator->Play(name);
  return animator->ClipLength(name, kClipFallbackSeconds);
}

// The cut is taken by value because the coroutine reads it after its waits, when a caller's own
// object might be gone.
Task<> ScissorsItem::Play(Cut cut) {
  PrepareForBoard(cut);
  // Fixed before the first wait, so changes to the rope during the clip do not shift the target.
  const Vec2 target =
      ResolveRopeBreakTargetWorld(cut.rope_root.Get(), cut.layer_index, GetNode().Parent(), cut.start_world);
  co_await Delay(PlayClip("scissorsltem_come01"));
  co_await Tween::Move(GetNode(), target, kFlySeconds).SetEase(Ease::InOutSine);

  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::ELEMENT_ROPE);
  co_await Delay(PlayClip("scissorsltem_come02"));
  // The rope breaks before completion is reported. If both clips last the fallback 0.6 s, this
  // comes about 0.6 + 0.35 + 0.6 = 1.55 s after the start.
  if (cut.on_break_rope) cut.on_break_rope();
  if (cut.on_complete) cut.on_complete();

  co_await Delay(kLingerSeconds);
  GetNode().Destroy();
}

}  // namespace purlwick
