/*
 * Finds the counter, the three plates and the settings button once, then switches them to suit the
 * level. ShowLevel and MakeRoomForJourney undo each other, since both set the settings button and
 * all the plates.
 */
#include "puzzle/hud/panel/top_bar.h"

#include "app/widgets/coin_display.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/hud/panel/hud_nodes.h"

namespace purlwick {
namespace {

// The HUD shows the amount and keeps no coin button.
Ref<Label> FindCoinText(Node& panel) {
  Ref<Button> button;
  Ref<Label> text;
  TopBarCoinDisplayHelper::TryBind(panel, button, text, {"Content/TopBar/Btn_Coin", "Btn_Coin"});
  return text;
}

}  // namespace

// The paths must match the panel's node names letter for letter, "Naormal" included.
HudTopBar::HudTopBar(Node& panel)
    : plates_{HudPart<Label>(panel, "Content/NormalHudRoot/leveltext/Naormal/LevelText"),
              HudPart<Label>(panel, "Content/NormalHudRoot/leveltext/Hard/LevelText"),
              HudPart<Label>(panel, "Content/NormalHudRoot/leveltext/SuperHard/LevelText")},
      settings_(HudPart<Button>(panel, "Content/TopBar/Btn_Setting")),
      coins_(FindCoinText(panel)) {
  UGUIUtil::BindButton(settings_, this, OnHudSettingsClicked);
}

void HudTopBar::ShowCoins(int coin_count) {
  // An amount that comes while held is dropped, not kept, so ReleaseCoins alone changes nothing on
  // screen.
  if (!coins_held_) TopBarCoinDisplayHelper::RefreshCoinText(coins_, coin_count);
}

void HudTopBar::ShowLevel(int level_one_based, int difficulty) {
  settings_->GetNode().SetActive(true);
  // Clamped to the three plates: -1 picks the first, 5 the last.
  const Ref<Label> shown = plates_[std::clamp(difficulty, 0, 2)];
  for (const Ref<Label>& plate : plates_) {
    plate->SetTerm("home_play", std::max(level_one_based, 1));
    // The parent is switched, not the label, so that the whole plate comes and goes. A level of 0
    // or less is shown as 1.
    plate->GetNode().Parent()->SetActive(plate == shown);
  }
}

void HudTopBar::MakeRoomForJourney() {
  settings_->GetNode().SetActive(false);
  for (const Ref<Label>& plate : plates_) plate->GetNode().Parent()->SetActive(false);
}

void HudTopBar::OnHudSettingsClicked() {
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameSettingsBtn,
                                        analyze::BtnClick::SourceEnum::SourceGameScr);
  HudHooks::Current().open_settings();
}

}  // namespace purlwick
