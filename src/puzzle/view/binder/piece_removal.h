// How a piece leaves: it stays until its last cat is in, or its crate has been struck, then collapses along
// its shorter side. A finished inner layer goes the same way.
#pragma once

#include <map>

#include "base/task.h"
#include "puzzle/rules/piece_model.h"

namespace purlwick {

class BoardContext;
class CarriedTools;
class CatFlights;
class CratePresenter;
class EntityViews;
class GlowEffects;
class MagnetBatches;
class Node;

class PieceRemoval {
 public:
  static constexpr char kInnerLayerNode[] = "InnerLayerClearFx";

  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    GlowEffects& glows;
    CatFlights& flights;
    CarriedTools& carried_tools;
    CratePresenter& crates;
    MagnetBatches& magnet;
  };

  PieceRemoval(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  void OnPieceRemoved(PieceModel& piece, MvpConsumeVisualSource source);
  void OnLastCatIn(int piece_id);
  void OnCrateBroken(int crate_id);
  // Tells the engine when the layer has gone. False, doing nothing, when there is none to show going.
  bool TryShedInnerLayer(const PieceModel& piece);

  int Waiting() const { return static_cast<int>(waiting_.size()); }
  int Vanishing() const { return vanishing_; }

 private:
  struct Removed {
    const PieceModel* piece;
    MvpConsumeVisualSource source;
  };

  void BreakConnectors(const PieceModel& piece);
  Task<> RejoinNextFrame(std::vector<PieceModel*> members);
  Task<> Vanish(Removed removed, float after_seconds);
  Task<> ShedInnerLayer(Ref<Node> copy, const PieceModel* piece);

  BoardContext& board_;
  Uses uses_;
  std::map<int, Removed> waiting_;
  int vanishing_ = 0;
};

}  // namespace purlwick
