// While a finger rests on a piece, outlines the cats that matter to it: those it can eat, or those that carry
// its key or break its crate. On a rope it outlines the cats with the right scissors. Of a dispenser only
// the first two cats show. The input controller owns it; it does nothing while its switch is off.
#pragma once

#include <optional>
#include <vector>

#include "base/ref.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class CatModel;
class MvpLevelRuntime;
class MvpLevelViewBinder;
class PieceModel;

class MvpBallHighlightController {
 public:
  static constexpr float BoardSelectionHighlightScale = 1.06f;
  static constexpr float DispenserSelectionHighlightScale = 1;
  static constexpr Color WhiteCatOutlineColor = Color::FromBytes(246, 93, 18);
  static constexpr Color NormalCatOutlineColor = Color::White();

  void Bind(MvpLevelRuntime& runtime, MvpLevelViewBinder& view_binder, float cell_size, Vec2 origin);
  void Unbind();

  void BeginPressForPiece(const PieceModel& piece, Vec2 world);
  // A press on no piece.
  void ShowForWorldPoint(Vec2 world);
  // Every frame while the finger is down.
  void TickPressedPiece();
  // The press is over.
  void Clear();

 private:
  bool IsReady() const;
  // The colour of the rope under the finger.
  std::optional<ElementColor> PressedRope() const;
  bool Matches(const CatModel& cat, bool on_board) const;
  void Show();
  void LightDispenserCats();
  void Light(const CatModel& cat, float scale);
  void ClearOutlines();
  void OnCatConsumed(const CatModel& cat, const PieceModel* eater);

  Ref<MvpLevelRuntime> runtime_;
  Ref<MvpLevelViewBinder> view_binder_;
  float cell_size_ = 1;
  Vec2 origin_;
  Lifetime binding_;

  const PieceModel* piece_ = nullptr;
  Cell pressed_cell_{};
  // The colour of the piece's layer when the outlines were chosen; nothing while they have yet to be.
  std::optional<ElementColor> shown_for_;
  std::vector<int> lit_;
};

}  // namespace purlwick
