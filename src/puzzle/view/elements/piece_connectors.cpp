/*
 * Builds and removes the bridges that a piece draws towards the glued pieces beside it. Bind must
 * come first, as without a root the other calls do nothing. Rebuild starts from scratch each time,
 * looking at the four neighbours of every cell, while Break replaces the bridges with effects that
 * outlive them.
 */
#include "puzzle/view/elements/piece_connectors.h"

#include "engine/animation/particle_player.h"
#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr float kBreakEffectSeconds = 3;

bool ShowsConnectors(const PieceDisplay& piece) {
  if (piece.model.IsRemoved()) return false;
  // A held display decides alone, even for a piece that is no goal; otherwise only goal pieces can
  // run out of cats.
  if (piece.held) return piece.held->remaining_cats > 0;
  return !piece.model.IsGoalPiece() || piece.model.RemainingCats() > 0;
}

const PieceModel* GluedNeighborAt(const PieceModel& piece, Cell board_cell) {
  for (const PieceModel* member : piece.CombinedMembers()) {
    // The piece itself is left out, so edges between its own cells get no bridge.
    if (member != &piece && !member->IsRemoved() && member->ContainsBoardCell(board_cell)) return member;
  }
  return nullptr;
}

// The effect belongs to no piece, as the piece is usually about to go.
void SpawnBreakEffect(const Node* bridge, std::string name) {
  AssetManager* assets = AssetManager::InstanceOrNull();
  // Each connector has only one of its two bridges active, and Break asks for both; this check
  // leaves one effect per connector.
  if (!assets || !bridge || !bridge->ActiveSelf()) return;
  assets->LoadAsset<Template>(assets, PurlwickAssetUtility::GetLoadFolder(name), name + ".template",
                              [position = bridge->Position()](std::shared_ptr<Template> source) {
                                if (!source) return;
                                const Ref<Node> effect = Instantiate(*source);
                                effect->SetPosition(position);
                                ParticlePlayer::RestartAll(*effect);
                                Tween::DelayedCall(effect, kBreakEffectSeconds,
                                                   [effect] { effect->Destroy(); });
                              });
}

}  // namespace

void PieceConnectors::Bind(Node& root, std::shared_ptr<Template> connector, float cell_size) {
  root_ = root;
  template_ = std::move(connector);
  cell_size_ = cell_size;
}

void PieceConnectors::Rebuild(const PieceDisplay& piece) {
  if (!root_) return;
  // Clearing comes before the checks below, so a piece that has left its group loses its old
  // bridges.
  for (Node& connector : root_->Children()) Discard(&connector);
  if (!template_ || !piece.model.IsCombinedMember() || !ShowsConnectors(piece)) return;

  for (const Cell local : piece.model.Locals()) {
    for (const Cell direction : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      const PieceModel* other = GluedNeighborAt(piece.model, piece.model.Position() + local + direction);
      // Of pieces 3 and 5, only 3 draws the edge. The neighbour is wrapped without a held display,
      // so its model alone says whether it still shows connectors.
      if (other && other->Id() >= piece.model.Id() && ShowsConnectors({*other})) Add(local, direction);
    }
  }
}

void PieceConnectors::Add(Cell local, Cell direction) {
  Node& connector = Instantiate(*template_, root_.Get());
  connector.SetName("PieceCombine");
  // The middle of the step between the two cells: local (1,0) and direction (0,1) give (1, 0.5),
  // which at cell size 2 becomes (2, -1).
  connector.SetLocalPosition(ToPieceSpace(ToVec2(local) + ToVec2(direction) / 2, cell_size_));
  connector.SetLocalScale(cell_size_);
  // "Row" joins cells that lie one above the other, "Column" those side by side.
  if (Node* row = connector.Find("Row")) row->SetActive(direction.x == 0);
  if (Node* column = connector.Find("Column")) column->SetActive(direction.y == 0);
}

void PieceConnectors::SetSortingOrder(int order) {
  if (!root_) return;
  for (Renderer* bridge : root_->GetComponentsInChildren<Renderer>()) bridge->sortingOrder = order;
}

void PieceConnectors::Break() {
  if (!root_) return;
  bool broke = false;
  for (Node& connector : root_->Children()) {
    // Doomed connectors neither spark nor count towards the sound.
    if (connector.IsDoomed()) continue;
    // The effects read the bridges' state and position, so they must be asked for before the
    // connector is discarded.
    SpawnBreakEffect(connector.Find("Row"), "Effect_Purlwick_glow12");
    SpawnBreakEffect(connector.Find("Column"), "Effect_Purlwick_glow11");
    Discard(&connector);
    broke = true;
  }
  // One sound, however many bridges broke.
  if (broke && AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::COMBINED_UNLOCK);
}

}  // namespace purlwick
