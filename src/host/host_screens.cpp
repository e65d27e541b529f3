#include "host/host_screens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "framework/assets/asset_manager.h"
#include "host/ad_player.h"
#include "host/desktop_notifications.h"

namespace purlwick {
namespace {

constexpr const char* kTemplate = "Host/HostScreens.template";
constexpr float kPressedScale = 0.92f;
constexpr float kEntranceSeconds = 0.25f;
constexpr float kBreathsPerSecond = 0.6f;
constexpr int kSnores = 3;

// The cat breathes, and its snores drift up one after another.
void Doze(Node& picture, float time) {
  const float breath = std::sin(time * kBreathsPerSecond * 2 * std::numbers::pi_v<float>);
  picture.Require("Cat").SetLocalScale({1 - 0.012f * breath, 1 + 0.03f * breath});
  for (Node& snore : picture.Require("Snores").Children()) {
    const float rise = std::fmod(time / 2.4f + static_cast<float>(snore.SiblingIndex()) / kSnores, 1.f);
    snore.SetAnchoredPosition(Vec2{110, 170} * rise);
    snore.SetLocalScale(0.5f + 0.7f * rise);
    snore.GetOrAddComponent<CanvasGroup>().alpha = std::min({rise * 5, (1 - rise) * 4, 1.f});
  }
}

}  // namespace

HostScreens::~HostScreens() {
  if (root_) root_->Destroy();
}

void HostScreens::Load() {
  requested_ = true;
  AssetManager::Instance().LoadAsset<Template>(this, kTemplate, [this](std::shared_ptr<Template> screens) {
    answered_ = true;
    if (screens) root_ = Instantiate(*screens);
  });
}

void HostScreens::Refresh() {
  if (!requested_ && AssetManager::HasInstance()) Load();
  if (!root_) {
    // An ad ends by itself, but a dialog that cannot be shown would hold the game for ever.
    if (!IsLoading()) notifications_.Answer(false);
    return;
  }
  TakeInput();

  // Whichever way the window is stretched, the reference rectangle fits inside it.
  CanvasScaler& scaler = root_->GetOrAddComponent<CanvasScaler>();
  scaler.matchWidthOrHeight =
      Screen::Aspect() > scaler.referenceResolution.x / scaler.referenceResolution.y ? 1 : 0;

  root_->Require("HostBanner").SetActive(ads_.IsBannerVisible());
  root_->Require("HostPermission").SetActive(notifications_.IsAsking());
  Node& ad = root_->Require("HostAd");
  ad.SetActive(ads_.Current().has_value());
  if (ads_.Current()) ShowAd(ad);
}

void HostScreens::TakeInput() {
  if (notifications_.IsAsking()) {
    if (TrackPress(root_->Require("HostPermission/Card/HostAllow"))) notifications_.Answer(true);
    if (TrackPress(root_->Require("HostPermission/Card/HostDeny"))) notifications_.Answer(false);
  } else if (ads_.Current()) {
    if (TrackPress(root_->Require("HostAd/HostAdClose")) || Input::BackPressed()) ads_.CloseEarly();
  }
}

bool HostScreens::TrackPress(Node& button) {
  if (!button.ActiveInHierarchy() || Input::Touches().empty()) return false;
  const Touch& touch = Input::Touches().front();
  const bool inside = ContainsScreenPoint(button, touch.position);
  if (touch.phase == TouchPhase::Began && inside) pressed_ = button;
  if (pressed_.Get() != &button) return false;

  // The face shrinks; the rectangle that takes the touch does not.
  button.Require("Face").SetLocalScale(touch.IsHeld() && inside ? kPressedScale : 1);
  if (!touch.IsHeld()) pressed_ = nullptr;
  return touch.phase == TouchPhase::Ended && inside;
}

void HostScreens::ShowAd(Node& screen) const {
  const AdPlayer::Playing& ad = *ads_.Current();
  const auto elapsed = static_cast<float>(ad.elapsed);
  Node& card = screen.Require("Card");

  const float entrance = 1 - std::min(elapsed / kEntranceSeconds, 1.f);
  card.SetLocalScale(1 - 0.15f * entrance * entrance);
  Doze(card.Require("Picture"), elapsed);

  Node& fill = card.Require("Bar/Track/Fill");
  fill.SetAnchors({0, 0}, {std::clamp(static_cast<float>(ad.elapsed / ad.seconds), 0.f, 1.f), 1});
  card.Find<Label>("Countdown")
      ->SetTerm(ad.type == MessageAdType::rewarded ? "host_ad_reward_in" : "host_ad_back_in",
                static_cast<int>(std::ceil(ad.seconds - ad.elapsed)));
}

}  // namespace purlwick
