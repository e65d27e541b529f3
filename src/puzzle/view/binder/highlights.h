// The marks that the page and the HUD ask for: a booster's targets, the cats that a held piece could eat, the
// pressed piece, and what a guide points at.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class BoardContext;
class EntityViews;
class MvpCatView;
class MvpDispenserView;
class MvpPieceView;
class PieceModel;

class Highlights {
 public:
  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
  };

  Highlights(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  void SetTool(PurlwickToolKind tool);
  // After views have appeared.
  void RefreshToolTargets() { SetTool(tool_); }
  bool IsToolTarget(MvpPieceView& piece) const;

  // The cat is leaving the board: taking a mark off it later would disturb its flight.
  void Forget(MvpCatView& cat);

  bool SetSelection(int cat_id, bool active, Color outline, float scale);
  void ClearSelection();
  // The outlines of all cats and the highlights of all pieces, whoever asked for them.
  void ClearBoard();
  void SetPressed(const PieceModel& piece, bool pressed) const;

  void SetChipGuide(bool active);
  // After the cat has gained or lost a chip.
  void RefreshChipGuide(MvpCatView& cat);
  std::optional<float> HighestChipScreenY() const;
  void SetPinataGuide(bool active);
  bool IsPinataGuideOn() const { return pinata_guide_; }
  std::optional<float> HighestPinataScreenY() const;

 private:
  void ClearToolTargets();
  void MarkClawTargets();
  bool Suits(const PieceModel& piece) const;

  BoardContext& board_;
  Uses uses_;
  PurlwickToolKind tool_ = PurlwickToolKind::None;
  std::vector<Ref<MvpPieceView>> target_pieces_;
  std::vector<Ref<MvpCatView>> target_cats_;
  std::vector<Ref<MvpDispenserView>> target_boxes_;
  std::set<int> selected_cats_;
  std::vector<Ref<MvpCatView>> chip_cats_;
  bool chip_guide_ = false;
  bool pinata_guide_ = false;
};

}  // namespace purlwick
