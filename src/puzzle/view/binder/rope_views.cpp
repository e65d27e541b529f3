/*
 * Builds the rope nodes, keeps their roots by rope id, and plays each cut. OnRopeChanged queues
 * Snip with the carried tools; Snip shows the scissors, then starts Fray to dissolve the strand.
 * When no active strand is left, Fray drops the root, tells the model and refreshes the floor's
 * markers.
 */
#include "puzzle/view/binder/rope_views.h"

#include "base/format.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/rope_builder.h"
#include "puzzle/view/elements/rope_dissolve_animator.h"
#include "puzzle/view/elements/scissors_item.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

bool HasStrands(const Node& rope) {
  for (const Node& strand : rope.Children()) {
    if (strand.ActiveSelf()) return true;
  }
  return false;
}

}  // namespace

void RopeViews::Build() {
  // The old roots went with the board's other children.
  roots_.clear();
  for (const RopeModel* rope : board_.runtime->Ropes()) {
    const CellSet cells(rope->Cells().begin(), rope->Cells().end());
    // The set drops repeated cells, so two different ones are needed before a path is built.
    if (rope->IsActive() && cells.size() >= 2) roots_[rope->Id()] = BuildRope(board_, *rope);
  }
}

// The count is read now, as later cuts may lower it before the scissors start. Cutting a rope of
// three leaves 2, which names Layer_2.
void RopeViews::OnRopeChanged(RopeModel& rope, CatModel& scissors_cat) {
  // Strands go from the top, so the number left is the index of the one just cut.
  uses_.carried_tools.Perform(
      &scissors_cat, std::bind_front(&RopeViews::Snip, this, &rope, rope.RemainingCount(), &scissors_cat));
}

Task<> RopeViews::Snip(RopeModel* rope, int layer, const CatModel* cat, CarriedTools::Origin origin) {
  if (const auto source = co_await board_.Load("ScissorsItem")) {
    Node& node = board_.Spawn(*source, Format("ScissorsItemFx_{0}_{1}", rope->Id(), layer));
    if (auto* scissors = node.GetComponentInChildren<ScissorsItem>()) {
      const CompletionSource<> snipped;
      const Routine playing = board_.Start(scissors->Play({
          .start_world = origin.jump.value_or(board_.WorldOf(cat->Position())),
          .rope_root = roots_[rope->Id()],
          .layer_index = layer,
          .color = cat->ScissorsColor(),
          .cell_size = board_.cell_size,
          .on_break_rope = [snipped] { snipped.SetResult(); },
          .on_complete = [] {},
      }));
      // Also ends if the animation finishes without reporting a break, so the strand still frays.
      co_await WhenAny(snipped, playing);
    } else {
      Discard(&node);
    }
  }
  // Reached without scissors too, if they fail to load or lack their component.
  board_.Start(Fray(rope, layer));
}

Task<> RopeViews::Fray(RopeModel* rope, int layer) {
  const Ref<Node> root = roots_[rope->Id()];
  if (const Ref<Node> strand = root ? root->Find(Format("Layer_{0}", layer)) : nullptr) {
    co_await RopeDissolveAnimator::PlayDisappear(*strand);
    Discard(strand.Get());
  }
  // Frays may overlap, and the last to finish clears up. A root already gone falls through as
  // well, so the model still hears.
  if (root && HasStrands(*root)) co_return;
  Discard(root.Get());
  rope->ClearPendingVisualRemoval();
  uses_.floor.RefreshRopeMarkers();
}

}  // namespace purlwick
