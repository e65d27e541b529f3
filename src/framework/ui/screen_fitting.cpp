/*
 * Fits UI nodes to the screen: one component anchors its node inside the safe area, one picks
 * which side the canvas scaler matches, and one turns a group's depth into its canvas's sorting
 * order. The first two apply themselves on waking or being enabled, and again whenever the screen
 * changes.
 */
#include "framework/ui/screen_fitting.h"

#include "base/guard.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"

namespace purlwick {

void UISafeAreaAdapterBase::OnEnable() {
  screen_changes_ = Screen::Changed().Connect([this] { ApplySafeAreaNow(); });
  ApplySafeAreaNow();
}

void UISafeAreaAdapterBase::ApplySafeAreaNow() {
  const Node* parent = GetNode().Parent();
  const Vec2 screen = Screen::Size();
  if (!parent || screen.x < 1 || screen.y < 1) return;
  const Rect safe = Screen::SafeArea().Empty() ? Rect{0, 0, screen.x, screen.y} : Screen::SafeArea();
  const Vec2 min = safe.Min() / screen, max = safe.Max() / screen;

  Vec2 units_per_pixel = parent->Size() / screen;
  for (const int axis : {0, 1}) {
    if (units_per_pixel[axis] <= 0) units_per_pixel[axis] = 1;
  }
  // With a screen 2000 high and a top inset of 100, max.y is 0.95, so a scale of 0.7 puts the top
  // anchor at 1 - 0.05 * 0.7 = 0.965.
  Place({ignoreLeft ? 0 : Clamp01(min.x), ignoreBottom ? 0 : Clamp01(min.y)},
        {ignoreRight ? 1 : Clamp01(max.x), ignoreTop ? 1 : Clamp01(1 - (1 - max.y) * topSafeInsetScale)},
        Vec2{extraLeft, extraBottom} * units_per_pixel, -Vec2{extraRight, extraTop} * units_per_pixel);
}

void UISafeAreaAdapterBase::ResetToFullScreen() { Place({0, 0}, {1, 1}, {}, {}); }

void UISafeAreaAdapterBase::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
  // Moving the node can raise OnRectChanged, which leads back here; the flag ends that loop.
  if (std::exchange(placing_, true)) return;
  const Finally done([this] { placing_ = false; });
  GetNode().SetAnchors(anchorMin, anchorMax);
  GetNode().SetOffsets(offsetMin, offsetMax);
}

void CanvasScalerSetting::Awake() {
  // A phone's shape is fixed, but a window's is not.
  Screen::Changed().Connect(this, [this] { Choose(); });
  Choose();
}

void CanvasScalerSetting::Choose() {
  CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler) return;
  const Vec2 reference = scaler->referenceResolution;
  // Against a reference of 1080 by 1920 (0.5625), a window of aspect 0.75 gives 1 and one of 0.5
  // gives 0.
  scaler->matchWidthOrHeight = Screen::Aspect() > reference.x / reference.y ? 1 : 0;
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->Fit();
}

void UGuiGroupHelperBuiltin::Awake() {
  GetNode().GetOrAddComponent<Canvas>();
  GetNode().GetOrAddComponent<GraphicRaycaster>();
}

void UGuiGroupHelperBuiltin::Start() {
  SetDepth(depth_);
  GetNode().Stretch();
}

void UGuiGroupHelperBuiltin::SetDepth(int depth) {
  depth_ = depth;
  GetNode().GetOrAddComponent<Canvas>().SortAt(depth * DepthFactor);
}

}  // namespace purlwick
