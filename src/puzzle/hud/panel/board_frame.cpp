/*
 * Works out how far the booster bar and the board's lower edge rise for a banner, and which part
 * of the screen the board may fill. The constructor records both rest positions, and each layout
 * pass starts from them, so repeated calls do not add up. The rectangle is measured from where the
 * nodes stand now, so it follows the latest lift.
 */
#include "puzzle/hud/panel/board_frame.h"

#include "engine/scene/camera.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "platform/ads/ad_manager.h"

namespace purlwick {
namespace {

constexpr float kWideScreenAspectThreshold = 1.7f;
constexpr float kMargin = 0.006f;
constexpr float kWideScreenMargin = 0.0025f;

bool IsBannerExpected() {
  return ADManager::HasInstance() && ADManager::Instance().IsGameplayBannerSpaceExpected();
}

float BannerLiftPixels() {
  if (!IsBannerExpected()) return 0;
  constexpr float kShortfall = ADManager::GameplayBannerVisualHeightPixels +
                               ADManager::GameplayBannerToolbarMinGapPixels -
                               ADManager::GameplayBannerToolbarBaseBottomPixels;
  // The safe area's bottom inset already gives part of the clearance: a shortfall of 50 with an
  // inset of 20 lifts by 30, and an inset of 60 lifts by 0.
  return std::max(0.f, kShortfall - std::max(0.f, Screen::SafeArea().y));
}

float ViewportY(const Node& node) {
  return Clamp01(WorldToScreenPoint(node.Position()).y / Screen::Size().y);
}

}  // namespace

BoardFrame::BoardFrame(Node& top_anchor, Node& down_anchor, Node& tool_bar)
    : top_(top_anchor),
      down_{down_anchor, down_anchor.AnchoredPosition()},
      tool_bar_{tool_bar, tool_bar.AnchoredPosition()} {
  RefreshGameplayBannerLayout();
}

void BoardFrame::RefreshGameplayBannerLayout() {
  Canvas::FitAll();
  const float pixels = BannerLiftPixels();
  for (const auto& [node, rest] : {down_, tool_bar_}) {
    const Node& parent = *node->Parent();
    // Converting two screen points and subtracting them turns pixels into the parent's units and
    // cancels its offset.
    const float lift = ScreenToLocalPoint(parent, {0, pixels}).y - ScreenToLocalPoint(parent, {}).y;
    node->SetAnchoredPosition(rest + Vec2{0, lift});
  }
}

std::optional<Rect> BoardFrame::TryGetBoardViewportRect() const {
  if (!Camera::Main() || Screen::Width() <= 0 || Screen::Height() <= 0) return std::nullopt;
  // The camera may have moved since the UI was last put over it.
  Canvas::FitAll();
  const float margin = Screen::Aspect() >= kWideScreenAspectThreshold ? kWideScreenMargin : kMargin;
  const float banner =
      IsBannerExpected() ? Clamp01(ADManager::GameplayBannerVisualHeightPixels / Screen::Size().y) : 0;

  float bottom = std::max(ViewportY(*down_.node), banner);
  float top = ViewportY(*top_);
  for (const Ref<Node>& part : above_) {
    if (part && part->ActiveInHierarchy())
      top = std::min(top, Clamp01(ScreenRect(*part).y / Screen::Size().y) - margin);
  }
  // When the HUD parts leave no height, their limits are dropped and only the banner and the small
  // margin count. A banner that reaches 0.994 of the height still leaves nothing.
  if (top <= bottom) {
    bottom = std::max(banner, kMargin);
    top = 1 - kMargin;
  }
  if (top <= bottom) return std::nullopt;
  return Rect::FromMinMax({margin, bottom}, {1 - margin, top});
}

}  // namespace purlwick
