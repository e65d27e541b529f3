/*
 * Draws the host's panels from the state of the ad player, the notifications and the store, which
 * it reads afresh at each Refresh. The first Refresh that finds an asset manager starts loading
 * the template, and its callback fills root_. From then on each Refresh first passes taps and back
 * presses to those objects, then shows or hides the panels by what they report, so a panel closes
 * in the frame that answers it.
 */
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
#include "framework/config/config_load_manager.h"
#include "host/ad_player.h"
#include "host/desktop_notifications.h"
#include "host/sandbox_store.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

constexpr const char* kTemplate = "Host/HostScreens.template";
constexpr float kPressedScale = 0.92f;
constexpr float kEntranceSeconds = 0.25f;
constexpr float kBreathsPerSecond = 0.6f;
// Spaces the snores evenly in their cycle: sibling indices 0, 1 and 2 start at 0, 1/3 and 2/3.
constexpr int kSnores = 3;

// The cat breathes, and its snores drift up one after another.
void Doze(Node& picture, float time) {
  const float breath = std::sin(time * kBreathsPerSecond * 2 * std::numbers::pi_v<float>);
  // The width gives way as the height grows: at full breath the scale is 0.988 by 1.03.
  picture.Require("Cat").SetLocalScale({1 - 0.012f * breath, 1 + 0.03f * breath});
  for (Node& snore : picture.Require("Snores").Children()) {
    // Runs from 0 to 1 in 2.4 seconds and starts over. The snore with index 1 is at 0.5 + 0.33 =
    // 0.83 after 1.2 seconds.
    const float rise = std::fmod(time / 2.4f + static_cast<float>(snore.SiblingIndex()) / kSnores, 1.f);
    snore.SetAnchoredPosition(Vec2{110, 170} * rise);
    snore.SetLocalScale(0.5f + 0.7f * rise);
    // Fades in over the first fifth of the way and out over the last quarter: 0.5 at a rise of
    // 0.1, 0.4 at 0.9. It is clear at both ends, which hides the jump back to the start.
    snore.GetOrAddComponent<CanvasGroup>().alpha = std::min({rise * 5, (1 - rise) * 4, 1.f});
  }
}

}  // namespace

HostScreens::~HostScreens() {
  if (root_) root_->Destroy();
}

void HostScreens::Load() {
  // Set before the load, so that later calls of Refresh do not start another.
  requested_ = true;
  AssetManager::Instance().LoadAsset<Template>(this, kTemplate, [this](std::shared_ptr<Template> screens) {
    // Set even when no template came: IsLoading then ends, and Refresh turns to refusing the
    // dialogs.
    answered_ = true;
    if (screens) root_ = Instantiate(*screens);
  });
}

void HostScreens::Refresh() {
  if (!requested_ && AssetManager::HasInstance()) Load();
  if (!root_) {
    // An ad ends by itself, but a dialog that cannot be shown would hold the game for ever.
    if (!IsLoading()) {
      // This is also reached while there is no asset manager yet, since nothing has been requested
      // then.
      notifications_.Answer(false);
      store_.Answer(false);
    }
    return;
  }
  TakeInput();

  // Whichever way the window is stretched, the reference rectangle fits inside it.
  CanvasScaler& scaler = root_->GetOrAddComponent<CanvasScaler>();
  // 1 fits the reference height and 0 its width. For a reference of 1000 by 2000, with aspect 0.5,
  // a window of aspect 1.5 is the wider one and fits by height.
  scaler.matchWidthOrHeight =
      Screen::Aspect() > scaler.referenceResolution.x / scaler.referenceResolution.y ? 1 : 0;

  root_->Require("HostBanner").SetActive(ads_.IsBannerVisible());
  root_->Require("HostPermission").SetActive(notifications_.IsAsking());
  Node& store = root_->Require("HostStore");
  store.SetActive(store_.Asking().has_value());
  if (store_.Asking()) ShowStore(store, *store_.Asking());
  Node& ad = root_->Require("HostAd");
  ad.SetActive(ads_.Current().has_value());
  if (ads_.Current()) ShowAd(ad);
}

void HostScreens::TakeInput() {
  // Only one panel takes input at a time, the permission before the store and the store before the
  // ad. The permission dialog ignores the back press, as it needs a choice.
  if (notifications_.IsAsking()) {
    if (TrackPress(root_->Require("HostPermission/Card/HostAllow"))) notifications_.Answer(true);
    if (TrackPress(root_->Require("HostPermission/Card/HostDeny"))) notifications_.Answer(false);
  } else if (store_.Asking()) {
    if (TrackPress(root_->Require("HostStore/Card/HostStoreBuy"))) store_.Answer(true);
    // TrackPress stands first so that it runs, and keeps the button's face up to date, even in a
    // frame with a back press.
    if (TrackPress(root_->Require("HostStore/Card/HostStoreCancel")) || Input::BackPressed())
      store_.Answer(false);
  } else if (ads_.Current()) {
    if (TrackPress(root_->Require("HostAd/HostAdClose")) || Input::BackPressed()) ads_.CloseEarly();
  }
}

// Follows the first touch alone. A tap has to begin and end on the same button; pressed_ remembers
// where it began between frames, so sliding off and back still counts, while releasing over
// another button does not.
bool HostScreens::TrackPress(Node& button) {
  if (!button.ActiveInHierarchy() || Input::Touches().empty()) return false;
  const Touch& touch = Input::Touches().front();
  const bool inside = ContainsScreenPoint(button, touch.position);
  if (touch.phase == TouchPhase::Began && inside) pressed_ = button;
  if (pressed_.Get() != &button) return false;

  // The face shrinks; the rectangle that takes the touch does not.
  button.Require("Face").SetLocalScale(touch.IsHeld() && inside ? kPressedScale : 1);
  // Forgotten however the touch ended, though only an Ended one inside the button is a tap.
  if (!touch.IsHeld()) pressed_ = nullptr;
  return touch.phase == TouchPhase::Ended && inside;
}

void HostScreens::ShowAd(Node& screen) const {
  const AdPlayer::Playing& ad = *ads_.Current();
  const auto elapsed = static_cast<float>(ad.elapsed);
  Node& card = screen.Require("Card");

  // Falls from 1 to 0 over the entrance; its square makes the card slow down as it reaches full
  // size. The scale is 0.85 at the start, 0.9625 halfway and 1 at the end.
  const float entrance = 1 - std::min(elapsed / kEntranceSeconds, 1.f);
  card.SetLocalScale(1 - 0.15f * entrance * entrance);
  Doze(card.Require("Picture"), elapsed);

  Node& fill = card.Require("Bar/Track/Fill");
  // The right anchor is the share of the track that is filled, 0.5 after 1.5 of 3 seconds. The
  // clamp keeps a late frame from drawing past the end.
  fill.SetAnchors({0, 0}, {std::clamp(static_cast<float>(ad.elapsed / ad.seconds), 0.f, 1.f), 1});
  // Rounded up, so 2.1 seconds left reads 3, and 0 is not shown while time remains.
  card.Find<Label>("Countdown")
      ->SetTerm(ad.type == MessageAdType::rewarded ? "host_ad_reward_in" : "host_ad_back_in",
                static_cast<int>(std::ceil(ad.seconds - ad.elapsed)));
}

void HostScreens::ShowStore(Node& screen, int product_key) {
  // Refresh calls this in each frame of the question, but the card is filled in only when the
  // product changes.
  if (std::exchange(shown_product_, product_key) == product_key) return;
  Node& card = screen.Require("Card");
  card.Find<Label>("HostStoreBuy/Face/Text")->SetTerm("host_store_buy", store_.PriceText(product_key));

  // Stays null while the tables are not loaded or have no such row. The card is then drawn with an
  // empty name and the coins alone.
  const cfg::Pack::ProductConfig* product = nullptr;
  if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull()) {
    const auto& rows = tables->TbProductConfig.DataList();
    const auto row = std::ranges::find(rows, product_key, &cfg::Pack::ProductConfig::EProductKey);
    if (row != rows.end()) product = &*row;
  }
  Label& name = *card.Find<Label>("Product");
  if (product && !product->ShopLanguageKey.empty()) {
    name.SetTerm(product->ShopLanguageKey);
  } else {
    name.SetText("");
  }

  // What the product holds, side by side.
  const std::pair<const char*, int> items[] = {{"Coins", product ? product->Reward : 0},
                                               {"Magnet", product ? product->Magnet : 0},
                                               {"Claw", product ? product->Claw : 0},
                                               {"Shrinker", product ? product->Shrinker : 0}};
  const auto shown = std::ranges::count_if(items, [](const auto& item) { return item.second > 0; });
  // A product without contents of its own: the ads it takes away, or the coins of the piggy bank.
  const bool no_ads = product && product->RemoveAD > 0;
  card.Require("Items/NoAds").SetActive(no_ads);
  const bool coins_alone = shown == 0 && !no_ads;
  // Centres a row with steps of 180: two items stand at -90 and 90, three at -180, 0 and 180.
  float x = -90.f * static_cast<float>(shown - 1);
  for (const auto& [slot, count] : items) {
    Node& node = card.Require("Items").Require(slot);
    const bool coins = coins_alone && std::string_view(slot) == "Coins";
    node.SetActive(count > 0 || coins);
    // Coins standing in for missing contents go to the middle and carry no count.
    if (coins) node.SetAnchoredPosition({0, 0});
    node.Find<Label>("Count")->SetText(count > 0 ? "x" + std::to_string(count) : "");
    // A slot without a count does not advance x, so it leaves no gap in the row.
    if (count <= 0) continue;
    node.SetAnchoredPosition({x, 0});
    x += 180;
  }
}

}  // namespace purlwick
