/*
 * Carries an armed booster's use from the touch to the report. The magnet and the claw finish
 * within the call: ApplyThenPay runs the rules, then takes the unit and disarms. The shrinker
 * usually waits for its shot to land, so ApplyShrinkerOnVisualHit pays first and refunds on
 * failure, while in_progress_ keeps a second shot out. Both ways go through ApplyAndSettle, which
 * picks the moment to settle so that a winning use is still recorded. Bind must come first, and
 * Unbind cuts off animations that are still running.
 */
#include "puzzle/hud/boosters/tool_use_controller.h"

#include "base/debug_utility.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/ui/event_system.h"
#include "framework/storage/storage_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/cat_view.h"
#include "puzzle/view/elements/dispenser_view.h"
#include "puzzle/view/elements/piece_view.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {
namespace {

using enum PurlwickToolKind;
using Target = analyze::BoosterUse::TargetEnum;
using Result = analyze::BoosterUse::ResultEnum;
using TargetKind = PurlwickSessionToolTargetKind;

LevelBoosterReports* Page() { return HudHooks::Current().boosters(); }

// Announced before the rules run, because a win can be reported from inside them. AbandonUse takes
// the announcement back when the use comes to nothing.
void ExpectUse() {
  if (Page()) Page()->PrepareBoosterCountForUpcomingToolUse();
}

void AbandonUse() {
  if (Page()) Page()->ClearPendingBoosterCountForProgressReport();
}

bool IsUiInFront(Vec2 world, int sorting_order) {
  const std::optional<RaycastHit> hit = EventSystem::Raycast(WorldToScreenPoint(world));
  // A tie counts as in front: for a piece at order 10, UI at 10 blocks the touch and UI at 9 does
  // not.
  return hit && hit->sortingOrder >= sorting_order;
}

// A single complication is enough to have the piece reported as an obstacle instead of a hole.
bool IsPlainPiece(const PieceModel& piece) {
  return !piece.HasInnerLayer() && !piece.IsCombinedMember() && !piece.HasLock() &&
         piece.Constraint() == MovementConstraint::None && !piece.IsFrozen() && !piece.IsObstaclePiece() &&
         !piece.IsMysteryActive();
}

std::vector<Cell> BoardCellsOf(const PieceModel& piece) {
  std::vector<Cell> cells;
  // Locals are offsets from the piece's position: (1, 0) on a piece at (3, 2) is board cell (4,
  // 2).
  for (Cell local : piece.Locals()) cells.push_back(piece.Position() + local);
  return cells;
}

void LogFailure(const char* what, const std::exception& error) {
  DebugUtility::LogError(Format("[PurlwickToolUseController] {0}：{1}", what, error.what()));
}

// Swallows its own failure, so that a refund made while handling another error does not hide that
// error or escape into an animation's callback.
void RefundShrinker(PurlwickToolController& tools) {
  try {
    tools.RefundToolOnce(Shrinker);
  } catch (const std::exception& error) {
    LogFailure("缩小枪退款失败", error);
  }
}

}  // namespace

// What is reported of a use, taken before the booster changes its target.
struct PurlwickToolUseController::Use {
  static Use OnPiece(const PieceModel& piece, const PurlwickToolController& tools, Cell cell = {}) {
    // The kind and source are copied while the booster is armed, since disarming resets them to
    // None and stock. A shrunk piece is reported with area 1, whatever Area() gives.
    return {tools.ActiveTool(),
            tools.ActiveToolUseSource(),
            TargetKind::Piece,
            piece.Id(),
            IsPlainPiece(piece) ? Target::TargetHole : Target::TargetObstacle,
            piece.IsShrunk() ? 1 : piece.Area(),
            cell};
  }

  void Record() const {
    if (!Page()) return;
    Page()->RecordToolUsed(kind);
    Page()->RecordSessionReplayToolUse(kind, target_kind, target_id, cell, 0);
    Page()->RecordBoosterUse(kind, target, area, source, std::nullopt, Result::ResultSuccess);
  }

  PurlwickToolKind kind;
  PurlwickToolController::Source source;
  TargetKind target_kind;
  int target_id;
  Target::Member target;
  int area = 0;
  Cell cell{};
};

void PurlwickToolUseController::Bind(MvpLevelRuntime& runtime, float cell_size, Vec2 origin,
                                     Ref<MvpLevelViewBinder> view_binder) {
  Unbind();
  runtime_ = runtime;
  cell_size_ = cell_size;
  origin_ = origin;
  view_binder_ = view_binder;
}

void PurlwickToolUseController::Unbind() {
  // The shrinker's callbacks test this lifetime before they act, so a shot still flying over the
  // old board does nothing to the next one.
  binding_.Reset();
  runtime_ = nullptr;
  view_binder_ = nullptr;
  in_progress_ = false;
}

bool PurlwickToolUseController::TryUseActiveTool(Vec2 screen_position, PurlwickToolController* tools,
                                                 GameUIPanelBase* hud) {
  if (!runtime_ || !tools || !Camera::Main()) return false;
  const Vec2 world = ScreenToWorldPoint(screen_position);
  const PurlwickToolKind kind = tools->ActiveTool();
  // At most one branch runs, the one for the armed kind. With None armed the touch is not taken.
  const bool hit = (kind == Magnet && UseMagnet(world, *tools, hud)) ||
                   (kind == Claw && UseClaw(world, *tools)) ||
                   (kind == Shrinker && UseShrinker(world, *tools, hud));
  if (!hit) return false;
  ToolUseStarted.Emit();
  // The magnet and the claw are finished by now, so the end follows at once. A shrink in flight
  // still has in_progress_ set and ends through CompleteToolUseProgress.
  if (!in_progress_) ToolUseEnded.Emit();
  return true;
}

void PurlwickToolUseController::CompleteToolUseProgress() {
  // A shrink can be cleared both when it lands and when its animation ends; the exchange lets only
  // the first of them emit.
  if (std::exchange(in_progress_, false)) ToolUseEnded.Emit();
}

bool PurlwickToolUseController::UseMagnet(Vec2 world, PurlwickToolController& tools, GameUIPanelBase* hud) {
  const MvpPieceView* view = PickPiece(world);
  if (!view || !view_binder_) return false;
  PieceModel& piece = *view->Model();
  const std::optional<Vec2> button = hud ? hud->TryGetToolButtonWorldPosition(Magnet) : std::nullopt;
  // A local reference, so the batch can still be closed if view_binder_ is reset while the rules
  // run.
  const Ref<MvpLevelViewBinder> binder = view_binder_;
  // Prepared while the piece is still on the board, and closed below by a commit or a cancel.
  // Without a HUD button to fly to, the piece's own position serves. A refusal here counts as a
  // miss and costs nothing.
  if (!binder->PrepareMagnetPieceConsumeBatch(piece, button.value_or(view->GetNode().Position())))
    return false;

  ApplyThenPay(Use::OnPiece(piece, tools), tools, [&] {
    const bool applied = runtime_->TryApplyMagnetToPiece(piece);
    if (applied) {
      binder->CommitMagnetPieceConsumeBatch(piece.Id());
    } else {
      binder->CancelMagnetPieceConsumeBatch(piece.Id());
    }
    return applied;
  });
  return true;
}

bool PurlwickToolUseController::UseClaw(Vec2 world, PurlwickToolController& tools) {
  // The claw's targets rise through the HUD's dimming, but not through a popup.
  if (IsUiInFront(world, MvpSortingOrder::ToolOverlayCat)) return false;
  // Several colliders may overlap at the point. Each is tried as a cat, then as a dispenser, and
  // the first that fits takes the claw; a dispenser without a preview is passed over.
  for (const Collider* collider : OverlapPointAll(world)) {
    const Node& node = collider->GetNode();
    if (const auto* view = node.GetComponentInParent<MvpCatView>(); view && view->Model()) {
      CatModel& cat = *view->Model();
      ApplyThenPay({Claw, tools.ActiveToolUseSource(), TargetKind::Cat, cat.Id(), Target::TargetBall}, tools,
                   [&] { return runtime_->TryApplyClawToCat(cat); });
      return true;
    }
    const auto* view = node.GetComponentInParent<MvpDispenserView>();
    if (view && view->Model() && view->HasClawInteractablePreview()) {
      DispenserModel& box = *view->Model();
      const bool defer_follow_up = view_binder_ && MvpLevelViewBinder::IsExperimentalBoosterVisual();
      ApplyThenPay(
          {Claw, tools.ActiveToolUseSource(), TargetKind::Dispenser, box.Id(), Target::TargetObstacle}, tools,
          [&] { return runtime_->TryApplyClawToCardBox(box, defer_follow_up); });
      return true;
    }
  }
  return false;
}

void PurlwickToolUseController::ApplyThenPay(const Use& use, PurlwickToolController& tools,
                                             const std::function<bool()>& apply) {
  // The board it changed and the booster it cost are saved as one.
  const SaveTogether together;
  ExpectUse();
  // Stays false both when the rules refuse and when no unit could be taken. In either case the
  // booster stays armed and nothing is recorded.
  bool paid = false;
  ApplyAndSettle(apply, [&] {
    paid = tools.TryConsumeToolOnce(use.kind);
    if (paid) use.Record();
  });
  if (!paid) return AbandonUse();
  tools.ClearActiveTool();
}

// A win is saved and reported from inside the rules engine's call, and the page takes no records after that.
// So a use that removes the last goal piece is settled there and then.
bool PurlwickToolUseController::ApplyAndSettle(const std::function<bool()>& apply,
                                               const std::function<void()>& settle) {
  // Held locally because the rules call may end the level, and runtime_ could be cleared before
  // the lines after it run.
  const Ref<MvpLevelRuntime> runtime = runtime_;
  bool settled = false;
  const Connection winning = runtime->PieceRemoved.Connect([&](PieceModel&, MvpConsumeVisualSource) {
    // A removal that leaves one goal piece does nothing; the one that leaves none settles. The
    // exchange keeps further removals, and the line after the call, from settling twice.
    if (runtime->RemainingObjectivePieceCount() == 0 && !std::exchange(settled, true)) settle();
  });
  if (!apply()) return false;
  // The hints must follow the changed board, so they are rebuilt after any successful use, before
  // an ordinary one is settled.
  if (Page() && runtime) Page()->RebuildHintSessionAfterBoardMutation(*runtime);
  if (!settled) settle();
  return true;
}

bool PurlwickToolUseController::UseShrinker(Vec2 world, PurlwickToolController& tools, GameUIPanelBase* hud) {
  MvpPieceView* view = in_progress_ ? nullptr : PickPiece(world);
  const int level = tools.CurrentLevelOneBased();
  // Asked up front, so a piece that cannot be shrunk counts as a miss and no shot is fired at it.
  if (!view || !runtime_->CanApplyShrinkerToPiece(*view->Model(), level)) return false;

  const PieceModel& piece = *view->Model();
  const Use use = Use::OnPiece(piece, tools, ResolveClickedBoardCell(piece, world));
  const Owner board = binding_;
  const Ref<PurlwickToolController> controller = tools;
  // Captures by value, since it may run long after this function has returned, and tests the board
  // before touching anything.
  const auto shrink = [=, this] { return board && ApplyShrinkerOnVisualHit(use, level, controller); };
  const auto shrink_and_clear = [=, this] {
    // Runs even if the shrink fails or throws; otherwise in_progress_ would stay set and block
    // every later shrink.
    const Finally clear([&] {
      if (board) ClearShrinkerUse(controller);
    });
    shrink();
  };
  // Set before any visual starts, because the shrink may complete within the calls below, and
  // setting it afterwards would leave it stuck.
  in_progress_ = true;

  if (view_binder_ && MvpLevelViewBinder::IsExperimentalBoosterVisual() &&
      view_binder_->TryPlayExperimentalShrinkerToolVisual(
          *view, use.cell, shrink, Bound(board, [this] { CompleteToolUseProgress(); }))) {
    // This visual disarms at launch, so its hit only shrinks and its end only completes the
    // progress.
    view_binder_->ClearBoardSelectionHighlight();
    tools.ClearActiveTool();
    if (hud) hud->HideActiveToolTopHudImmediately();
  } else if (view_binder_ && view_binder_->TryPlayShrinkerToolVisual(
                                 *view, use.cell, BoardCellsOf(piece), shrink_and_clear,
                                 Bound(board, [=, this] { ClearShrinkerUse(controller); }))) {
    // The shot is on its way: the shrinker stays armed while it flies, and no press takes it back.
    tools.CommitActiveToolUse();
  } else {
    // With no visual to wait for, the shrink happens now, by the same steps as on a hit.
    shrink_and_clear();
  }
  return true;
}

// The shrinker is paid for first, and given back if the shrink does not happen.
bool PurlwickToolUseController::ApplyShrinkerOnVisualHit(const Use& use, int level,
                                                         Ref<PurlwickToolController> tools) {
  bool applied = false;
  const Finally abandon([&] {
    if (!applied) AbandonUse();
  });
  // Looked up again by id, as the piece may have left the board while the shot flew.
  PieceModel* piece = runtime_ ? runtime_->FindPiece(use.target_id) : nullptr;
  if (!piece || !tools) return false;
  const SaveTogether together;

  ExpectUse();
  const int stock = PurlwickToolConfig::GetCurrentCount(Shrinker);
  try {
    if (!tools->TryConsumeToolOnce(Shrinker)) return false;
  } catch (const std::exception& error) {
    // Only a unit that really went is given back: 3 before and 2 after the error means a refund, 3
    // and 3 means none.
    if (PurlwickToolConfig::GetCurrentCount(Shrinker) < stock) RefundShrinker(*tools);
    LogFailure("缩小枪库存预扣失败", error);
    return false;
  }

  const auto record = [&] {
    // Caught here because the outer handler would take a failed report for a failed shrink and
    // refund a booster that did its work.
    try {
      use.Record();
    } catch (const std::exception& error) {
      LogFailure("缩小枪已成功使用，但埋点记录失败", error);
    }
  };
  try {
    applied =
        ApplyAndSettle([&] { return runtime_->TryApplyShrinkerToPiece(*piece, use.cell, level); }, record);
  } catch (const std::exception& error) {
    LogFailure("缩小枪逻辑应用异常，已尝试退款", error);
  }
  // Covers a refusal and an exception alike; the unit was taken above in both cases.
  if (!applied) RefundShrinker(*tools);
  return applied;
}

void PurlwickToolUseController::ClearShrinkerUse(Ref<PurlwickToolController> tools) {
  // The player may have armed another booster meanwhile, and that one must stay armed.
  if (tools && tools->ActiveTool() == Shrinker) tools->ClearActiveTool();
  CompleteToolUseProgress();
}

MvpPieceView* PurlwickToolUseController::PickPiece(Vec2 world) const {
  MvpPieceView* top = view_binder_ ? view_binder_->PickPieceAt(world) : nullptr;
  return top && !IsUiInFront(world, top->CurrentSortingOrder()) ? top : nullptr;
}

Cell PurlwickToolUseController::ResolveClickedBoardCell(const PieceModel& piece, Vec2 world) const {
  // The origin is a cell's centre, so rounding finds the cell, and rows grow downwards. With size
  // 1 and origin (0, 0), a touch at (2.4, -1.3) gives cell (2, 1).
  const Cell under{RoundToInt((world.x - origin_.x) / cell_size_),
                   RoundToInt((origin_.y - world.y) / cell_size_)};
  if (piece.ContainsBoardCell(under)) return under;
  // A touch can hit the piece's view just outside its cells; the cell with the nearest centre is
  // taken then. The piece must have at least one cell.
  return std::ranges::min(BoardCellsOf(piece), {}, [&](Cell cell) {
    return (MvpCoordConverter::GridToWorld(cell, cell_size_, origin_) - world).SquaredLength();
  });
}

}  // namespace purlwick
