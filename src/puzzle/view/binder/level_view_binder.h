// The board on screen: a component on the board's root node, which the level page binds to each new rules
// engine. It builds a view for everything on the board and turns the engine's events into animations; it
// changes no rule. This class is only the front: BoardSession lists the collaborators that do the work.
//
// Before the first Bind every operation does nothing and every question is answered "no".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/signal.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "puzzle/rules/board_types.h"
#include "puzzle/rules/tool_kind.h"
#include "puzzle/view/binder/template_set.h"

namespace purlwick {

class BoardLockRegions;
class BoardPraise;
class CatModel;
class ColorCompletePresenter;
class MvpLevelRuntime;
class MvpPieceView;
class PieceModel;
struct BoardSession;
struct PurlwickSingleEventTargetExclusion;

struct LightHintPositions {
  Vec2 piece;
  Vec2 cat;
};

class MvpLevelViewBinder : public Component {
 public:
  using TemplateSet = BoardTemplateSet;
  using Callback = std::function<void()>;

  MvpLevelViewBinder();
  ~MvpLevelViewBinder() override;

  // Drops whatever was playing, without its completions. With `reuse_board_views` and an unchanged layout
  // the cells, pieces, cats and dispensers keep their nodes. The views point at the engine's models, so the
  // binder shares it until the next Bind. Throws for a null engine, a bad template or a broken rope.
  void Bind(std::shared_ptr<MvpLevelRuntime> runtime, float cell_size, Vec2 origin,
            const TemplateSet& templates, bool reuse_board_views, int level_max_actual_motivate_area,
            bool suppress_color_complete);

  // --- The board.

  bool HasPendingVisuals() const;
  std::string GetPendingVisualDebugSummary() const;
  Vec2 GetCellWorldPosition(Cell cell) const;
  // Null for a piece under a crate, and once a removed piece has vanished.
  MvpPieceView* TryGetPieceView(const PieceModel& piece) const;
  // The piece drawn on top at a point of the world, counting only the cells it occupies. A piece on its way
  // out keeps its view while it vanishes, and another may have moved in under it: it is never picked. UI in
  // front is the caller's to judge.
  MvpPieceView* PickPieceAt(Vec2 world) const;
  void SyncPieceViewToRuntimePosition(const PieceModel& piece);
  bool ArePieceViewsAtRuntimePositions(std::span<const int> piece_ids, std::string& error) const;
  // For the camera's fit: floor, walls and contents; and the dispensers, which may stand outside those.
  std::optional<Rect> TryGetBoardContentBounds() const;
  std::optional<Rect> TryGetDispenserPlacementBounds() const;
  // After the lock-region mode has changed the engine's floor.
  void RefreshMapHoleBoardLayers();
  // For tuning the celebration of a finished colour. Null before the first Bind.
  ColorCompletePresenter* ColorComplete() const;

  // --- Cats.

  // Ends when all have exploded, or the board is bound anew.
  Task<> PlayBombExplosionsAsync(std::vector<CatModel*> cats);
  // Brings an exploded cat back.
  void RefreshBombCat(CatModel& cat);
  void PlayCollectChipDestoryYs(const CatModel& cat, Callback on_complete);

  // --- Dragging. The offsets are from the cell that the group is snapped to: as drawn, and as wanted.

  void SetPieceColorPressedState(const PieceModel& piece, bool pressed);
  void UpdateDragCellTopPreview(std::span<PieceModel* const> dragged_pieces, Vec2 current_offset_world,
                                Vec2 target_offset_world, ElementColor piece_color);
  void ClearDragCellTopPreview();
  // True when a cat on the board or in a dispenser's preview took it.
  bool SetBallSelectionHighlight(int cat_id, bool active, Color outline_color, float board_scale);
  void ClearBallSelectionHighlight();
  void ClearBoardSelectionHighlight();

  // --- The light hint's pairs, which outlast a Bind. An id below 1 stands for "any".

  bool TryShowLightHintTargets(int piece_id, int cat_id);
  bool RemoveLightHintTargets(int piece_id, int cat_id);
  void ClearLightHintPresentation();
  bool IsLightHintTarget(int piece_id, int cat_id) const;
  bool CanShowLightHintCat(int cat_id) const;
  // In the order they were shown.
  std::vector<PurlwickSingleEventTargetExclusion> CopyLightHintTargets() const;
  std::optional<LightHintPositions> TryGetLightHintTargetWorldPositions(int piece_id, int cat_id) const;

  // --- Guides.

  void SetCollectChipHighlightActive(bool active);
  std::optional<float> TryGetHighestCollectChipTopScreenY() const;
  void SetPinataGuideHighlightActive(bool active);
  bool HasPinataGuideTarget() const;
  std::optional<float> TryGetPinataTopScreenY() const;

  // --- Boosters.

  // Whether boosters play their timelines rather than their items.
  static bool IsExperimentalBoosterVisual();
  bool IsExperimentalClawTimelinePlaying() const;
  bool IsExperimentalMagentTimelinePlaying() const;
  // Marks what the armed booster can be used on; None clears.
  void SetToolHighlightActive(PurlwickToolKind active_tool);

  // Prepare, apply the magnet in the engine, then commit; or cancel, if the engine refused.
  bool PrepareMagnetPieceConsumeBatch(PieceModel& piece, Vec2 tool_start_world);
  void CommitMagnetPieceConsumeBatch(int piece_id);
  void CancelMagnetPieceConsumeBatch(int piece_id);
  void PlayMagnetItemUse(Vec2 start_world, PieceModel& target_piece);

  // Both refuse a piece that is being shrunk already. `on_shrink_complete` is to apply the shrink.
  // Exactly one of the two callbacks is called.
  bool TryPlayShrinkerToolVisual(MvpPieceView& piece_view, Cell clicked_board_cell,
                                 std::vector<Cell> preview_cells, Callback on_shrink_complete,
                                 Callback on_cancelled);
  // `on_shrink_settled` is called once, however the timeline ends.
  bool TryPlayExperimentalShrinkerToolVisual(MvpPieceView& piece_view, Cell clicked_board_cell,
                                             std::function<bool()> on_shrink_complete,
                                             Callback on_shrink_settled);
  void PlayShrinkerCellTopPreview(std::span<const Cell> occupied_cells, ElementColor piece_color);

  // --- The HUD's parts of the board (board_hooks.h). Null before the first Bind.

  BoardLockRegions* PieceLockController() const;
  BoardPraise* Praise() const { return praise_.get(); }
  void StartMotivateIdleTimer();

  // An eaten cat's chip, or a pinata, should fly to the HUD from this point in the world.
  Signal<CatModel&, Vec2> CollectChipConsumeFlyRequested;
  Signal<CatModel&, Vec2> PinataConsumeFlyRequested;
  // Lock cells have opened and the board has been redrawn: hints worked out before are stale.
  Signal<MvpLevelRuntime&> PieceLockCellsChanged;

  void LateUpdate() override { FreeRetiredSessions(); }

 protected:
  void OnDestroy() override { EndSession(); }

 private:
  void AddHudParts();
  void EndSession();
  void FreeRetiredSessions();

  std::shared_ptr<BoardSession> session_;
  // An ended session is kept until the next frame: it may be on the stack, and its views are not gone yet.
  std::vector<std::shared_ptr<BoardSession>> retired_;
  std::unique_ptr<BoardPraise> praise_;
};

}  // namespace purlwick
