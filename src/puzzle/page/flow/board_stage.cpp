/*
 * Fits the camera to the board and slides one board out while the next comes in. A switch has a
 * fixed order: `SetOldBoardAside` while the old board is still in view, then building and fitting
 * the new one, then `SlideIn`. `old_root_` holds the old pictures and also marks that a switch is
 * running. `CancelSwitch` ends it in each case, on arrival as well as before a new switch.
 */
#include "puzzle/page/flow/board_stage.h"

#include <stdexcept>

#include "engine/scene/camera.h"
#include "engine/scene/screen.h"
#include "engine/ui/layout.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/level_page.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

constexpr float kShortestSlide = 4;

// Views point into their rules engine, so the old board takes its own along.
class RuntimeKeeper : public Component {
 public:
  // Shared ownership: the page may take a new runtime while the old pictures still slide, and
  // destroying their root lets go of this share.
  std::shared_ptr<MvpLevelRuntime> runtime;
};

Camera& MainCamera() {
  if (!Camera::Main()) throw std::logic_error("缺少 Main Camera");
  return *Camera::Main();
}

}  // namespace

BoardStage::BoardStage(LevelState& page) : page_(page) {
  Screen::Changed().Connect(this, [this] {
    // Later in the frame, when the HUD has taken its new shape.
    Tween::DelayedCall(this, 0, [this] {
      // A screen change may come before any board has been measured, and `AlignCamera` reads
      // `bounds_` without a check.
      if (bounds_ && LevelState::Hud()) AlignCamera();
    });
  });
}

void BoardStage::FitBoard() {
  bounds_ = BuildBoardBounds(page_.runtime->Width(), page_.runtime->Height(),
                             page_.board->TryGetBoardContentBounds(),
                             page_.board->TryGetDispenserPlacementBounds());
  AlignCamera();
}

void BoardStage::AlignCamera() {
  Camera& camera = MainCamera();
  std::optional<Rect> viewport;
  if (GameUIPanelBase* hud = LevelState::Hud()) {
    // Flushed twice: the banner is laid out from settled sizes, and the viewport is read after the
    // banner has taken its room. Without a HUD the default viewport applies.
    UiLayout::Flush();
    hud->RefreshGameplayBannerLayout();
    UiLayout::Flush();
    viewport = hud->TryGetBoardViewportRect();
  }
  const CameraPlacement placement = FitCamera(*bounds_, ResolveBoardViewportRect(viewport), Screen::Size());
  camera.orthographicSize = placement.orthographic_size;
  camera.GetNode().SetPosition(placement.position);
  // The canvases follow the camera.
  UiLayout::Flush();
}

void BoardStage::SetOldBoardAside() {
  // Comes first, because a slide still under way would make `base_position_` a point in
  // mid-flight. It also clears away the older board.
  CancelSwitch();
  Node& root = page_.board->GetNode();
  base_position_ = root.Position();
  old_view_ = MainCamera().WorldRect();
  old_root_ = Node::Create("PurlwickInlineBoardSwitchOldRoot", root.Parent());
  old_root_->SetPosition(base_position_);
  old_root_->AddComponent<RuntimeKeeper>().runtime = page_.runtime;
  while (root.ChildCount() > 0) root.Child(0).SetParent(old_root_.Get(), /*keepWorldPlacement=*/true);
}

void BoardStage::SlideIn(std::function<void()> on_arrived) {
  // The camera has jumped to the new board. The old one follows it, so that on screen it does not.
  const Rect view = MainCamera().WorldRect();
  // Scaling size and offset alike keeps the old picture still on screen. If the view grows from 10
  // to 12 high, the zoom is 1.2, and a board 1 unit off the camera's centre now stands 1.2 off.
  const float zoom = view.height / old_view_.height;
  old_root_->SetLocalScale(zoom);
  old_root_->SetPosition(view.Center() + (base_position_ - old_view_.Center()) * zoom);

  // Both boards travel the same distance to the left, like one strip. A view 6 wide gives 6.9; one
  // 3 wide would give 3.45 and gets the minimum of 4.
  const Vec2 distance{std::max(view.width * InlineBoardSwitchScreenWidthMultiplier, kShortestSlide), 0};
  Node& root = page_.board->GetNode();
  root.SetPosition(base_position_ + distance);
  slide_ = Tween::Sequence(this)
               .Append(Tween::Move(root, base_position_, InlineBoardSwitchDuration).SetEase(Ease::InOutCubic))
               .Join(Tween::Move(old_root_, old_root_->Position() - distance, InlineBoardSwitchDuration)
                         .SetEase(Ease::InOutCubic))
               .OnComplete([this, on_arrived = std::move(on_arrived)] {
                 // Before the callback, so that `on_arrived` finds `IsSwitching()` false and the
                 // board at its place.
                 CancelSwitch();
                 on_arrived();
               });
}

void BoardStage::CancelSwitch() {
  if (!old_root_) return;
  slide_.Kill();
  // Cleared before the node is destroyed, so that `IsSwitching()` is already false by then. The
  // board then jumps to its place, wherever the slide had brought it.
  std::exchange(old_root_, nullptr)->Destroy();
  page_.board->GetNode().SetPosition(base_position_);
}

}  // namespace purlwick
