// One piece on the board. Its origin is the centre of the model's anchor cell.
//
// It reads its model in nearly every call, so on a new runtime call Bind before anything else.
#pragma once

#include <functional>

#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/piece_connectors.h"
#include "puzzle/view/elements/piece_gates.h"
#include "puzzle/view/elements/piece_segment_view.h"
#include "puzzle/view/elements/piece_shape_view.h"
#include "puzzle/view/elements/shrinker_edge_effect.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {

class MvpPieceView : public Component {
 public:
  static constexpr Color LightHintHighlightColor = Color::FromBytes(255, 248, 48);

  // Builds everything afresh and fully opaque, at scale 1; highlights, the display override and a transient
  // order stay. Throws BoardTemplateError.
  void Bind(PieceModel& model, float cell_size, Vec2 origin, std::shared_ptr<Template> segment_view_template,
            std::shared_ptr<Template> piece_combine_template);
  PieceModel* Model() const { return model_; }
  void SyncPosition(float cell_size, Vec2 origin);
  // Edges count as inside, and so does whatever scale the view has now.
  bool ContainsWorldPointInOccupiedCell(Vec2 world, float cell_size) const;

  // --- Count and colours.

  void RefreshBadge();
  void SetConsumeDisplayStateOverride(int remaining_cats, bool should_render_inner_layer);
  void ClearConsumeDisplayStateOverride();
  void SetCrateObstacleVisualHidden(bool hidden);
  // The inner layer's sprites in every cell.
  std::vector<SpriteRenderer*> CollectActiveInnerRenderers() const;

  // --- Connectors.

  void RefreshCombinedConnectors();
  void BreakCombinedConnectorsVisual() { connectors_.Break(); }
  void SetCombinedConnectorSortingOverride(std::optional<int> order);

  // --- Highlights and sorting. A transient order wins over a raising highlight.

  void SetHighlight(bool highlight, bool raise_sorting_order);
  void SetLightHintHighlight(bool highlight);
  void SetPressedScale(bool pressed);
  void RefreshPressedScale();
  void SetTransientSortingOrderOverride(std::optional<int> order);
  void RefreshEffectiveSortingOrder();
  int CurrentSortingOrder() const { return sorting_order_; }

  // --- The shrinker.

  void BeginShrinkerToolVisualSorting();
  void EndShrinkerToolVisualSorting(bool keep_highlight);
  void BeginExperimentalShrinkerAnimationSorting();
  void EndExperimentalShrinkerAnimationSorting() { SetTransientSortingOrderOverride(std::nullopt); }
  // Leaves the piece raised. Calls back once, also when the pulse is killed, unless the board has gone.
  void PlayShrinkLaserHitPulseAnimation(std::function<void()> on_complete);
  void SetShrinkerEffectVisible(bool visible) { shrinker_effect_.SetVisible(visible); }
  void RefreshShrinkerEffect() { shrinker_effect_.Refresh(); }

  // --- The lock, which stays drawn while its keys are in the air.

  void SetHoldLockVisualUntilKeyFlyComplete(bool hold);
  void SetPendingKeyLockFlyDisplayCount(int count);
  void CompleteLockChainBreakVisual();

  // --- Where flights aim.

  Vec2 LockAnchorWorldPosition() const;
  Vec2 CountDisplayAnchorWorldPosition() const;
  Vec2 RemainingDisplayAnchorWorldPosition() const;
  Vec2 ResolveCrateHammerAnchorWorldPosition() const;
  Node& OverlayRoot() const;

  std::string GetStitchingDebugSummary() const;
  void DumpCurrentPieceStitchingDebug() const;

  std::shared_ptr<Template> pieceCellTemplate;
  PURLWICK_FIELDS(MvpPieceView, pieceCellTemplate)

 private:
  PieceDisplay Display() const { return {*model_, held_}; }
  int EffectiveSortingOrder() const;
  void BindOverlay(const Template* segment_view_template);
  void LayOutBadge(const Footprint& footprint);
  void SetHeldDisplay(std::optional<PieceDisplay::Override> held);
  void RefreshShape();
  void RefreshOverlay();
  void SortConnectors();

  PieceModel* model_ = nullptr;
  float cell_size_ = 1;
  std::optional<PieceDisplay::Override> held_;
  bool highlight_ = false;
  bool raised_ = false;
  bool light_hint_ = false;
  bool pressed_ = false;
  bool hidden_ = false;
  int sorting_order_ = MvpSortingOrder::Piece;
  std::optional<int> transient_order_;
  std::optional<int> connector_order_;

  Ref<PieceShapeView> shape_;
  Ref<PieceSegmentView> overlay_;
  PieceGates gates_;
  PieceConnectors connectors_;
  ShrinkerEdgeEffect shrinker_effect_;
};

}  // namespace purlwick
