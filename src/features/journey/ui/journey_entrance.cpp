/*
 * Drives home's journey button from two managers: one tells whether the journey is unlocked, the
 * other gives the theme, the period and the seconds left. OnInit finds the nodes and binds the
 * tap, and UpdateState reads the managers again on each refresh. The remembered theme, period and
 * seconds keep an unchanged sprite or text from being set again; Reset forgets them when the
 * badges are off or the button is deleted. A tap checks the state afresh before it opens the
 * journey.
 */
#include "features/journey/ui/journey_entrance.h"

#include "base/debug_utility.h"
#include "base/strings.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "home/screen/home_logic.h"
#include "player/panel_names.h"
#include "screens/next_level_bubble/level_hint_logic.h"

namespace purlwick {
namespace {

constexpr int64_t kDay = 86400;

JourneyNewDataManager* Cycles() { return JourneyNewDataManager::BoundOrNull(); }

bool Unlocked() {
  const auto* journey = JourneyDataManager::InstanceOrNull();
  return journey && journey->IsBound() && journey->State() == JourneySate::Unlock;
}

// Gives the atlas path and the sprite name for a theme. Any id other than 2, 3 or 4, including 0,
// gets the default sign.
std::pair<const char*, const char*> ThemeSign(int theme) {
  switch (theme) {
    case 2:
      return {"UITexture/Journey/JouneryDesert/Sprites/atlas_JouneryDesert_Sprites",
              "Jounery_Desert_btn_sign"};
    case 3:
      return {"UITexture/Journey/JouneryGarden/Sprites/atlas_JouneryGarden_Sprites",
              "Jounery_Garden_btn_sign"};
    case 4:
      return {"UITexture/Journey/JouneryBeach/Sprites/atlas_JouneryBeach_Sprites", "Jounery_Beach_btn_sign"};
    default:
      return {"UITexture/Journey/Jounerywanju/Sprites/atlas_Jounerywanju_Sprites", "Jounery_Wanju_btn_sign"};
  }
}

}  // namespace

std::string JourneyCountdownDisplay::Text(int64_t seconds, bool compact_whole_days) {
  seconds = std::max<int64_t>(0, seconds);
  // With the compact form, 172800 seconds gives the count 2 and the day unit. 172801 is no whole
  // number of days and 0 is below one day, so both go to the normal formatter.
  if (compact_whole_days && seconds >= kDay && seconds % kDay == 0)
    return std::string(Trim(ToText(seconds / kDay) + Localization::Get("common_time_d")));
  return TimerUtil::FormatActivityTime(seconds);
}

void JourneyCountdownDisplay::Refresh(Ref<Label> text, int64_t remaining_seconds, int64_t& last,
                                      bool compact) {
  if (!text) return;
  // The clamp makes -5 and 0 the same value. A fresh `last` holds the lowest int64, which no
  // clamped value equals, so the first call writes the label.
  const int64_t seconds = std::max<int64_t>(0, remaining_seconds);
  const std::string value = Text(seconds, compact);
  // The text is compared as well as the seconds, so a label that something else changed, or a
  // switch between the two forms, is written again even when the seconds are the same.
  if (seconds == last && text->Text() == value) return;
  UGUIUtil::SetText(text, value);
  last = seconds;
}

void JourneyEntrance::OnHomeInit(Node& home) {
  const Ref<Node> node = UGUIUtil::FindPathOrDeepChild(home, {NodePath});
  if (!node) return DebugUtility::LogError("SimpleHomeUIView", "首页缺少 Btn_Journey 入口节点");
  OnInit(node);
}

void JourneyEntrance::OnInit(Ref<Node> node) {
  if (!node || is_init_) return;
  is_init_ = true;
  is_delete_ = false;
  node_ = node;
  button_ = node->GetComponent<Button>();
  // Looks among the node's direct children first, then among its siblings, so a badge may sit
  // inside the button or beside it. Deeper levels are not searched.
  const auto badge = [&node](std::string_view name) -> Ref<Node> {
    for (Node& each : node->Children())
      if (each.Name() == name) return &each;
    if (Node* parent = node->Parent())
      for (Node& each : parent->Children())
        if (each.Name() == name) return &each;
    return nullptr;
  };
  image_new1_ = badge("ImageNew1");
  image_new2_ = badge("ImageNew2");
  theme_sign_ = image_new2_ ? image_new2_->GetComponent<Image>() : nullptr;
  countdown_ = image_new1_ ? UGUIUtil::FindChildText(image_new1_, "Text (Label)") : nullptr;
  // Bound whatever the state: the tap asks again, and a journey that opens while home stays takes taps.
  UGUIUtil::UnbindButton(button_, this);
  UGUIUtil::BindButton(button_, this, [this] { OnClickIcon(); });
  // While the journey is locked the button and both badges start hidden; a later UpdateState
  // reveals them.
  if (Unlocked()) return UpdateState();
  UGUIUtil::SetActive(node_, false);
  UGUIUtil::SetActive(image_new1_, false);
  UGUIUtil::SetActive(image_new2_, false);
}

void JourneyEntrance::Reset() {
  // The zeros stand for "nothing seen yet": the next RefreshCountdown adopts the current period
  // without taking it for a change, and a nonzero theme gets its sign set again.
  last_remaining_seconds_ = std::numeric_limits<int64_t>::min();
  last_theme_id_ = countdown_period_id_ = 0;
  wait_for_new_period_welcome_ = false;
}

void JourneyEntrance::UpdateState() {
  if (!is_init_ || !node_) return;
  // CheckActive runs before Unlocked is read, so this refresh shows the state as it is after that
  // call.
  if (JourneyDataManager* journey = JourneyDataManager::InstanceOrNull(); journey && journey->IsBound())
    journey->CheckActive();
  const bool unlocked = Unlocked();
  UGUIUtil::SetActive(node_, unlocked);
  const JourneyNewDataManager* cycles = Cycles();
  const bool badges = unlocked && cycles && cycles->IsExperimentEnabled();
  UGUIUtil::SetActive(image_new1_, badges);
  UGUIUtil::SetActive(image_new2_, badges);
  if (!badges) return Reset();
  RefreshThemeSign();
  RefreshCountdown();
}

void JourneyEntrance::OnDelete() {
  // Clearing is_init_ turns later refreshes and taps into no-ops and lets OnInit bind again.
  if (!is_init_ || is_delete_) return;
  is_init_ = false;
  is_delete_ = true;
  UGUIUtil::UnbindButton(button_, this);
  Reset();
  image_new1_ = image_new2_ = nullptr;
  theme_sign_ = nullptr;
  countdown_ = nullptr;
}

void JourneyEntrance::RefreshThemeSign() {
  const JourneyNewDataManager* cycles = Cycles();
  if (!theme_sign_ || !cycles || cycles->ThemeId() == last_theme_id_) return;
  // Stored before the request because the condition passed along compares against it: if theme 3
  // is asked for while the sprite of theme 2 still loads, the condition for 2 turns false.
  const int theme = last_theme_id_ = cycles->ThemeId();
  const auto [atlas, sprite] = ThemeSign(theme);
  TextureManager::Instance().SetTargetSprite(
      atlas, sprite, theme_sign_, false,
      {this, nullptr, [this, theme] { return is_init_ && last_theme_id_ == theme; }});
}

void JourneyEntrance::RefreshCountdown() {
  const JourneyNewDataManager* cycles = Cycles();
  if (!cycles) return;
  const int period = cycles->PeriodId();
  if (countdown_period_id_ == 0) {
    countdown_period_id_ = period;
  } else if (period != countdown_period_id_) {
    countdown_period_id_ = period;
    // When the period goes from 7 to 8 and the new cycle has yet to start, the label is set to
    // zero and held there. If the cycle has already started, the same pass goes on to the normal
    // countdown.
    wait_for_new_period_welcome_ = cycles->IsCyclePendingStart();
    if (wait_for_new_period_welcome_)
      JourneyCountdownDisplay::Refresh(countdown_, 0, last_remaining_seconds_, false);
  }
  if (wait_for_new_period_welcome_) {
    // Returning without a write keeps the zero on the label until the cycle is no longer pending.
    if (cycles->IsCyclePendingStart()) return;
    wait_for_new_period_welcome_ = false;
  }
  // The preview shows the cycle's full length, in compact form, instead of a running remainder.
  if (cycles->IsWelcomeCountdownPreviewActive())
    return JourneyCountdownDisplay::Refresh(countdown_, cycles->CycleDurationSeconds(),
                                            last_remaining_seconds_, true);
  JourneyCountdownDisplay::Refresh(countdown_, cycles->RemainingSeconds(), last_remaining_seconds_, false);
}

void JourneyEntrance::OnClickIcon() {
  JourneyUILogic* logic = LogicManager::Find<JourneyUILogic>();
  UGUIManager& ui = UGUIManager::Instance();
  if (!is_init_ || !logic || !Unlocked() || ui.IsUIOpen(UIStringConfig::JOURNEY_MAIN) ||
      logic->IsAnyNewMainOpen())
    return;
  // Home must be free to leave, unless this tap follows the hand guide on this button.
  const auto* home = LogicManager::Find<HomeUILogic>();
  // An open guide skips the home check altogether. Without it, a missing home logic blocks the tap
  // just as a refusal does.
  if (!ui.IsUIOpen(UIStringConfig::JOURNEY_GUIDE) && !(home && home->CanEnterMainLevelFromHome())) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  if (auto* hints = LogicManager::Find<LevelHintUILogic>()) hints->DismissHomeBubbleIfVisibleForNavigation();
  logic->OpenUI();
}

}  // namespace purlwick
