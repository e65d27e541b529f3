/*
 * Reads the first touch each frame and routes it to an armed booster, a drag or the outlines.
 * Update settles gliding pictures, gives way to whatever forbids input, then lets an armed booster
 * take the touch; otherwise a held finger goes to HandleHeldFinger and a missing one to Release.
 * BeginPress picks the piece and shares it between the drag and the highlight, and pressed_
 * remembers it until ClearPressedState undoes its pressed look. Bind has to come before a touch
 * can do anything.
 */
#include "puzzle/page/input/input_controller.h"

#include "base/time.h"
#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "engine/ui/event_system.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/ui/touch_mask.h"
#include "platform/ab/ab_test_manager.h"
#include "player/message_ids.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/boosters/tool_use_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/input/ball_highlight_controller.h"
#include "puzzle/page/input/piece_drag.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick {
namespace {

// Null unless a booster is armed.
PurlwickToolController* ArmedTools() {
  PurlwickToolController* tools = PurlwickToolController::InstanceOrNull();
  return tools && tools->ActiveTool() != PurlwickToolKind::None ? tools : nullptr;
}

// On picking a piece up and on putting it down.
void PlayDragFeedback() {
  if (auto* vibration = ModuleManager::FindModule<VibrateModule>()) vibration->TryPlayDragDropVibrate();
  switch (AbTestManager::Data()->sound_drag) {
    case 0: AudioManager::Instance().PlaySound(AudioConst::GAME_HOLE_MOVE); break;
    case 1: AudioManager::Instance().PlaySound(AudioConst::GAME_HOLE_MOVE_NEW); break;
    default: break;
  }
}

}  // namespace

MvpInputController::MvpInputController()
    : drag_(std::make_unique<PieceDrag>()),
      highlight_(std::make_unique<MvpBallHighlightController>()),
      tool_use_(std::make_unique<PurlwickToolUseController>()) {}

MvpInputController::~MvpInputController() = default;

void MvpInputController::Awake() {
  MessageManager::Instance().RegisterMessage(MessageIdConfig::OpenPopUI, this,
                                             &MvpInputController::CancelDragIfNeeded);
  // A drag can end by itself in the middle of a step while the finger stays down. Dropping
  // pressed_ here means no pointer to the removed piece is kept; the finger then moves nothing
  // until a new press.
  drag_->Interrupted.Connect(this, [this] { ClearPressedState(); });
}

void MvpInputController::Bind(MvpLevelRuntime& runtime, float cell_size, Vec2 origin,
                              MvpLevelViewBinder& view_binder) {
  UnbindForClear();
  runtime_ = runtime;
  view_binder_ = view_binder;
  cell_size_ = cell_size;
  highlight_->Bind(runtime, view_binder, cell_size, origin);
  tool_use_->Bind(runtime, cell_size, origin, view_binder);
  drag_->Bind(runtime, view_binder, cell_size, origin);
}

void MvpInputController::UnbindForClear() {
  // Needs the runtime and binder that are about to go, so it comes first.
  ClearPressedState();
  drag_->Unbind();
  tool_use_->Unbind();
  highlight_->Unbind();
  runtime_ = nullptr;
  view_binder_ = nullptr;
}

bool MvpInputController::IsInputForbidden() const {
  const GameUIPanelBase* hud = GameUIPanelBase::Current();
  return (is_suspended && is_suspended()) || (hud && hud->IsToolGuideActive()) ||
         !ViewTouchMask::CanInputEvent() || IsBoosterRunning();
}

bool MvpInputController::IsBoosterRunning() const {
  if (tool_use_->IsToolUseInProgress()) return true;
  return view_binder_ && (view_binder_->IsExperimentalClawTimelinePlaying() ||
                          view_binder_->IsExperimentalMagentTimelinePlaying());
}

bool MvpInputController::AcceptsDrags() const {
  return IsActiveAndEnabled() && runtime_ && !IsInputForbidden() && !ArmedTools();
}

bool MvpInputController::IsOperationInProgress() const {
  return drag_->IsRunning() || drag_->IsGliding() || IsBoosterRunning();
}

bool MvpInputController::IsBoardInputBlockedAtScreenPosition(Vec2 screen) {
  const std::optional<RaycastHit> ui = EventSystem::Raycast(screen);
  // A sorting order of 174 lets the press through to PickPiece, 175 stops it here.
  return ui && ui->sortingOrder > kHighestBoardSortingOrder;
}

std::optional<DragPrediction> MvpInputController::TryGetMoveHintDragPredict() const {
  return drag_->Prediction();
}

void MvpInputController::CancelDragIfNeeded() {
  drag_->Cancel();
  ClearPressedState();
}

void MvpInputController::Update() {
  // Runs ahead of the checks so that released pieces reach their cells even while input is
  // forbidden.
  drag_->Glide(Time::DeltaTime());
  if (!runtime_ || !view_binder_) return;
  if (IsInputForbidden()) return CancelDragIfNeeded();

  const std::span<const Touch> touches = Input::Touches();
  if (PurlwickToolController* tools = ArmedTools()) {
    CancelDragIfNeeded();
    // A finger that merely stays down does not use the booster again.
    if (!touches.empty() && touches[0].phase == TouchPhase::Began) {
      tool_use_->TryUseActiveTool(touches[0].position, tools, GameUIPanelBase::Current());
    }
    return;
  }
  if (touches.empty() || !touches[0].IsHeld()) return Release();
  HandleHeldFinger(touches[0]);
}

void MvpInputController::HandleHeldFinger(const Touch& touch) {
  const Vec2 world = ScreenToWorldPoint(touch.position);
  if (touch.phase == TouchPhase::Began) BeginPress(touch.position, world);
  // For a drag begun this frame the grip has just been taken, so the target equals the picture's
  // position and nothing moves yet.
  drag_->Follow(world, Time::DeltaTime());
  highlight_->TickPressedPiece();
}

void MvpInputController::BeginPress(Vec2 screen, Vec2 world) {
  // The last finger's release can have been lost while this component was not running.
  CancelDragIfNeeded();
  if (IsBoardInputBlockedAtScreenPosition(screen)) return;
  MvpPieceView* view = PickPiece(screen, world);
  if (!view) return highlight_->ShowForWorldPoint(world);

  pressed_ = view->Model();
  view_binder_->SetPieceColorPressedState(*pressed_, true);
  highlight_->BeginPressForPiece(*pressed_, world);
  // A piece that cannot move still gets its pressed state and outlines, without a drag or its
  // sound.
  if (!pressed_->CanMove()) return;
  drag_->Begin(*view, world);
  PlayDragFeedback();
}

MvpPieceView* MvpInputController::PickPiece(Vec2 screen, Vec2 world) const {
  MvpPieceView* top = view_binder_ ? view_binder_->PickPieceAt(world) : nullptr;
  const std::optional<RaycastHit> ui = EventSystem::Raycast(screen);
  // UI hides the piece at an equal sorting order too: over a piece at 90, UI at 90 wins and UI at
  // 89 does not.
  return top && (!ui || ui->sortingOrder < top->CurrentSortingOrder()) ? top : nullptr;
}

void MvpInputController::Release() {
  // Release can run on many frames in a row without a finger, so the sound depends on a drag still
  // running.
  if (drag_->IsRunning()) {
    drag_->End();
    PlayDragFeedback();
  }
  ClearPressedState();
}

void MvpInputController::ClearPressedState() {
  // Emptied before the binder is called, so a second call, such as the one in Release after an
  // interruption during End, leaves the piece alone.
  const PieceModel* pressed = std::exchange(pressed_, nullptr);
  if (pressed && runtime_ && view_binder_) view_binder_->SetPieceColorPressedState(*pressed, false);
  highlight_->Clear();
}

}  // namespace purlwick
