/*
 * Takes removed pieces off the board. OnPieceRemoved breaks the connectors and marks the piece as
 * vanishing, then either starts Vanish or parks the piece in waiting_ until OnLastCatIn or
 * OnCrateBroken pulls it out. Vanish collapses the node, drops the view and clears the mark. A
 * finished inner layer shares the same Collapse, but on copies of its sprites, so the piece itself
 * stays.
 */
#include "puzzle/view/binder/piece_removal.h"

#include "engine/text/world_text.h"
#include "framework/audio/audio_const.h"
#include "platform/ab/ab_test_manager.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr float kCollapseSeconds = 0.22f;
constexpr float kEndAlpha = 0.5f;
// A broken crate's node carries its splinters for a while.
constexpr float kCrateLingerSeconds = 0.85f;
constexpr Vec2 kShrinkAway{0.2f, 0.2f};

// Gives the scale factor that flattens the shorter side: a piece 1 wide and 3 high gets {0, 1} and
// closes sideways. A square one loses its height.
Vec2 SquashOf(const PieceModel& piece) {
  const Footprint footprint(piece.Locals());
  return footprint.Height() > footprint.Width() ? Vec2{0, 1} : Vec2{1, 0};
}

void PlayRemovalSound() {
  const int choice = AbTestManager::Data()->sound_piece_remove;
  // The choices 1 to 3 become PIECE_REMOVE_1 plus 0 to 2, so those three ids must stay
  // consecutive. Other values play nothing.
  if (choice >= 1 && choice <= 3) PlayBoardSound(AudioConst::PIECE_REMOVE_1 + choice - 1);
}

// Scales the node by `factor` about the middle of the piece, fading it, and discards it.
Task<> Collapse(Ref<Node> node, const PieceModel* piece, float cell_size, Vec2 factor) {
  // The alpha pointer reaches into a component, so the owner is tested before each write. `start`
  // reads through `alpha` as it is initialised and must stay declared after it.
  struct Fading {
    Owner owner;
    float* alpha;
    float start = *alpha;
  };
  std::vector<Fading> parts;
  for (SpriteRenderer* sprite : node->GetComponentsInChildren<SpriteRenderer>())
    parts.push_back({sprite, &sprite->color.a});
  for (WorldText* text : node->GetComponentsInChildren<WorldText>())
    parts.push_back({text, &text->style.color.a});

  const Vec2 scale = node->LocalScale();
  const Vec2 middle = ToPieceSpace(Footprint(piece->Locals()).BoundsCenter(), cell_size);
  const Vec2 pin = node->TransformPoint(middle);
  co_await EachFrame(node, kCollapseSeconds, [&](float t) {
    const float eased = EaseValue(Ease::OutCubic, t);
    node->SetLocalScale(Lerp(scale, scale * factor, eased));
    // Scaling works about the node's pivot and would drag the middle along. With the middle 1 to
    // the right of the pivot, half scale brings it to 0.5, and this moves the node 0.5 right to
    // put it back on the pin.
    node->SetPosition(node->Position() + pin - node->TransformPoint(middle));
    for (const Fading& part : parts) {
      if (part.owner) *part.alpha = Lerp(part.start, kEndAlpha, eased);
    }
  });
  Discard(node.Get());
}

void CopySprite(const SpriteRenderer& source, Node& parent, int order) {
  const Node& original = source.GetNode();
  Node& node = parent.CreateChild(original.Name());
  node.SetPosition(original.Position());
  node.SetRotation(original.Rotation());
  // Dividing by the parent's world scale keeps the copy at the size of the original, however the
  // parent is scaled.
  node.SetLocalScale(original.LossyScale() / parent.LossyScale());
  auto& copy = node.AddComponent<SpriteRenderer>();
  SpriteRenderer::Fields([&](std::string_view, auto member) { copy.*member = source.*member; });
  // Set after the fields are copied, or the source's own order would overwrite it.
  copy.sortingOrder = order;
}

}  // namespace

void PieceRemoval::OnPieceRemoved(PieceModel& piece, MvpConsumeVisualSource source) {
  const int id = piece.Id();
  // Done before the view is looked up, so the rest of the group is updated even if this piece has
  // no view.
  BreakConnectors(piece);
  if (!uses_.views.pieces.Find(id)) return;
  uses_.carried_tools.SetPieceVanishing(id, true);
  uses_.magnet.RefreshSortingOrder(piece);
  uses_.flights.OnPieceRemoved(id);
  if (uses_.crates.AwaitsHammer(id) || uses_.flights.IsExpectedBy(id)) {
    // Only the pointer is kept, so the model has to live until Vanish has ended.
    waiting_[id] = {&piece, source};
  } else {
    board_.Start(Vanish({&piece, source}, 0));
  }
}

void PieceRemoval::BreakConnectors(const PieceModel& piece) {
  const auto break_those_of = [this](const PieceModel& member) {
    if (MvpPieceView* view = uses_.views.pieces.Find(member.Id())) view->BreakCombinedConnectorsVisual();
  };
  const std::span<PieceModel* const> members = piece.CombinedMembers();
  if (members.empty()) return break_those_of(piece);
  for (const PieceModel* member : members) break_those_of(*member);
  // The members are copied because the span may not outlast the group, which the engine lets go
  // before the next frame.
  board_.Start(RejoinNextFrame({members.begin(), members.end()}));
}

// The engine releases the group only after it has reported the removal.
Task<> PieceRemoval::RejoinNextFrame(std::vector<PieceModel*> members) {
  co_await NextFrame();
  for (const PieceModel* member : members) {
    MvpPieceView* view = uses_.views.pieces.Find(member->Id());
    if (view && !member->IsRemoved()) view->RefreshCombinedConnectors();
  }
}

void PieceRemoval::OnLastCatIn(int piece_id) {
  // Extracting gives an empty handle when the piece is not waiting, and a repeated call cannot
  // start a second collapse.
  if (auto removed = waiting_.extract(piece_id)) board_.Start(Vanish(removed.mapped(), 0));
}

void PieceRemoval::OnCrateBroken(int crate_id) {
  if (auto removed = waiting_.extract(crate_id)) board_.Start(Vanish(removed.mapped(), kCrateLingerSeconds));
}

Task<> PieceRemoval::Vanish(Removed removed, float after_seconds) {
  if (after_seconds > 0) co_await DelayRealtime(after_seconds);
  const PieceModel& piece = *removed.piece;
  // Looked up after the delay, since the view may have gone meanwhile. The two calls at the end
  // run regardless, so the vanishing mark never outlives the removal.
  if (MvpPieceView* view = uses_.views.pieces.Find(piece.Id())) {
    Node& node = view->GetNode();
    const bool finished = removed.source == MvpConsumeVisualSource::GoalPieceComplete;
    // A tween still running would write to the node against the collapse.
    Tween::KillAll(node);
    if (finished) view->SyncPosition(board_.cell_size, board_.origin);
    if (piece.IsCratePiece()) {
      uses_.glows.Release(node);
      node.SetLocalScale(1);
    }
    PlayRemovalSound();
    ++vanishing_;
    co_await Collapse(node, &piece, board_.cell_size,
                      finished || piece.IsCratePiece() ? SquashOf(piece) : kShrinkAway);
    --vanishing_;
  }
  uses_.views.pieces.Take(piece.Id());
  uses_.carried_tools.SetPieceVanishing(piece.Id(), false);
}

bool PieceRemoval::TryShedInnerLayer(const PieceModel& piece) {
  const MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (!view) return false;
  const std::vector<SpriteRenderer*> sprites = view->CollectActiveInnerRenderers();
  if (sprites.empty()) return false;

  // Orders are rebased on the lowest one, which keeps the sprites' stacking: 12 and 15 become
  // BoardFx and BoardFx + 3.
  const int lowest = std::ranges::min(sprites, {}, &SpriteRenderer::sortingOrder)->sortingOrder;
  Node& copy = view->GetNode().CreateChild(kInnerLayerNode);
  for (const SpriteRenderer* sprite : sprites) {
    CopySprite(*sprite, copy, sprite->sortingOrder - lowest + MvpSortingOrder::BoardFx);
  }
  board_.Start(ShedInnerLayer(copy, &piece));
  return true;
}

Task<> PieceRemoval::ShedInnerLayer(Ref<Node> copy, const PieceModel* piece) {
  co_await Collapse(copy, piece, board_.cell_size, SquashOf(*piece));
  board_.runtime->NotifyInnerLayerClearAnimationFinished(piece->Id());
}

}  // namespace purlwick
