/*
 * Serves the home screen's activity buttons in two ways. The lucky spin and the daily gift are
 * sets of functions that look their event up by id on each refresh or tap and remember nothing
 * themselves. The login reward and the win streak are objects: OnInit binds the nodes, UpdateState
 * redraws them and OnDelete unbinds. Their is_init_ flag ties these together, so a redraw before
 * binding or after deletion does nothing.
 */
#include "features/activities/ui/activity_entrances.h"

#include <memory>

#include "base/debug_utility.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/activities/model/lucky_spin_event.h"
#include "features/activities/ui/daily_streak_view.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/panel_names.h"

namespace purlwick {
namespace activity_entrances {
namespace {

template <class Event>
Event* Find(int id) {
  ActivityManager* activities = ActivityManager::InstanceOrNull();
  return activities ? activities->GetGameEvent<Event>(id) : nullptr;
}

// Shown exactly while the activity runs, with its red dot and its caption or countdown.
template <class Event>
void Draw(const HomeEntranceIcon& icon, int id, bool ready, const char* name_key) {
  Event* event = Find<Event>(id);
  const bool shown = event && event->IsRunning();
  icon.Show(shown);
  // A hidden icon's dot and text stay as they were. The event's time text is not asked for either,
  // which matters because that call can advance the lucky spin's countdown watch.
  if (!shown) return;
  UGUIUtil::SetActive(icon.red_dot, ready);
  UGUIUtil::SetText(icon.time, event->GetHomeEntryTimeText(name_key));
}

// Taps wait for an empty popup queue.
template <class Event>
void Open(int id) {
  // A tap during a queued popup is dropped without a sound; nothing here repeats it later.
  if (TaskLinkManager::Instance().HasTask()) return;
  Event* event = Find<Event>(id);
  // Tested again because the activity may have ended since the icon was last drawn.
  if (!event || !event->IsRunning()) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  event->OpenDlg();
}

}  // namespace

HomeEntrance LuckySpin() {
  return {.node = LuckySpinNode,
          .refresh =
              [](const HomeEntranceIcon& icon) {
                // The same CanSpinNow test makes the event return its name instead of a countdown,
                // so the red dot and the caption go together.
                const auto* spin = Find<LuckySpinEvent>(ActivityIds::LuckySpin);
                Draw<LuckySpinEvent>(icon, ActivityIds::LuckySpin, spin && spin->CanSpinNow(),
                                     "home_btn_wheel");
              },
          .clicked = [] { Open<LuckySpinEvent>(ActivityIds::LuckySpin); }};
}

HomeEntrance DailyGift() {
  return {.node = DailyGiftNode,
          .refresh =
              [](const HomeEntranceIcon& icon) {
                const auto* gift = Find<DailyGiftEvent>(ActivityIds::DailyGift);
                Draw<DailyGiftEvent>(icon, ActivityIds::DailyGift, gift && gift->HasReward(),
                                     "home_btn_daily");
              },
          .clicked = [] { Open<DailyGiftEvent>(ActivityIds::DailyGift); }};
}

}  // namespace activity_entrances

// ---- The login reward

void DailyRewardEntrance::OnHomeInit(Node& home) {
  OnInit(UGUIUtil::FindPathOrDeepChild(
      home, {"Content/HomeCompatButtons/LeftRoot/DailyRewardIcon", "DailyRewardIcon"}));
}

void DailyRewardEntrance::OnInit(Ref<Node> node) {
  if (!node || is_init_) return;
  is_init_ = true;
  is_delete_ = false;
  ui_node_ = node;
  button_ = node->GetComponent<Button>();
  red_dot_ = UGUIUtil::FindChildTransform(node, "Icon_RedDots");
  time_text_ = UGUIUtil::FindChildText(node, "Text_Time");
  // The label is looked for under two names and may still be missing, which is why UpdateState
  // tests it before touching its node.
  if (!time_text_) time_text_ = UGUIUtil::FindChildText(node, "TextTime");
  // Dropping this owner's earlier handler first keeps a tap from running OnClickIcon twice.
  UGUIUtil::UnbindButton(button_, this);
  UGUIUtil::BindButton(button_, this, [this] { OnClickIcon(); });
  // The handler belongs to this object, so OnDelete has to unregister it before the entrance goes
  // away.
  MessageManager::Instance().RegisterMessage(MessageIdConfig::OnClaimDailyReward, this,
                                             &DailyRewardEntrance::UpdateState);
}

// Detects the wrap from a nearly finished countdown to a new one. A step from 3 to 86399 seconds
// sets the flag; 4 to 3 does not, as the time fell, nor does 40 to 86399, as 40 is above the
// threshold of 5. A last value of -1 means no reading yet. Once set, the flag holds until
// UpdateState finds a pending reward.
bool DailyRewardEntrance::ShouldShowClaimDuringCrossDayTransition(int seconds) {
  if (last_countdown_seconds_ >= 0 && last_countdown_seconds_ <= CrossDayCountdownFlashThresholdSeconds &&
      last_countdown_seconds_ < seconds)
    show_claim_text_until_state_refresh_ = true;
  last_countdown_seconds_ = seconds;
  return show_claim_text_until_state_refresh_;
}

void DailyRewardEntrance::UpdateState() {
  if (!is_init_ || !ui_node_) return;
  DailyRewardDataManager* data = DailyRewardDataManager::InstanceOrNull();
  const bool unlocked = data && data->IsUnlock();
  UGUIUtil::SetActive(ui_node_, unlocked);
  // Without a data manager unlocked is false, so from here on data is not null.
  if (!unlocked) return;
  if (auto* logic = LogicManager::Find<DailyRewardUILogic>()) logic->CheckActive();
  const bool pending = data->HasPendingReward();
  UGUIUtil::SetActive(red_dot_, pending);
  if (time_text_) time_text_->GetNode().SetActive(true);
  if (pending) {
    // Forgets the old countdown, so the first reading after a claim is not compared with one from
    // before it.
    last_countdown_seconds_ = -1;
    show_claim_text_until_state_refresh_ = false;
    return UGUIUtil::SetTerm(time_text_, "home_btn_daily");
  }
  if (ShouldShowClaimDuringCrossDayTransition(data->GetCountdownUntilNextDailyReset()))
    return UGUIUtil::SetTerm(time_text_, "home_btn_daily");
  UGUIUtil::SetText(time_text_, data->GetHomeEntryTimeText());
}

void DailyRewardEntrance::OnClickIcon() {
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  // The unlock is asked of the logic at the time of the tap, not taken from the last redraw.
  auto* logic = LogicManager::Find<DailyRewardUILogic>();
  if (logic && logic->IsUnlock()) logic->OpenUI();
}

void DailyRewardEntrance::OnDelete() {
  if (!is_init_ || is_delete_) return;
  is_init_ = false;
  is_delete_ = true;
  UGUIUtil::UnbindButton(button_, this);
  // Deletion may come after the message manager is gone, so Instance() is only called while there
  // is one.
  if (MessageManager::HasInstance()) MessageManager::Instance().UnregisterMessages(this);
}

// ---- The win streak

void DailyStreakEntrance::OnHomeInit(Node& home) {
  OnInit(UGUIUtil::FindPathOrDeepChild(home, {NodePath, "Btn_DailyStreakNormal"}));
}

void DailyStreakEntrance::OnInit(Ref<Node> node) {
  if (!node || is_init_) return;
  is_init_ = true;
  is_delete_ = false;
  ui_node_ = node;
  button_ = node->GetComponent<Button>();
  text_num_ = UGUIUtil::FindChildText(node, "TextNum");
  image_gray_ = UGUIUtil::FindChildTransform(node, "ImageGray");
  image_fire_ = UGUIUtil::FindChildTransform(node, "ImageFire");
  UGUIUtil::UnbindButton(button_, this);
  UGUIUtil::BindButton(button_, this, [this] { OnClickIcon(); });
  DailyStreakDataManager* streak = DailyStreakDataManager::InstanceOrNull();
  // Stored once and reused by UpdateState and OnClickIcon. A later unlock therefore shows only
  // after a new OnInit.
  is_show_icon_ = streak && streak->IsBound() && streak->IsUnlock();
  UGUIUtil::SetActive(ui_node_, is_show_icon_);
  if (!is_show_icon_) return;
  UpdateState();
  // Follows UpdateState, which sets the node's final visibility, so a hidden button does not
  // trigger the tip.
  if (ui_node_->ActiveSelf()) TryOpenDisconnectTip();
}

void DailyStreakEntrance::UpdateState() {
  if (!is_init_ || !ui_node_) return;
  UGUIUtil::SetActive(ui_node_, is_show_icon_);
  DailyStreakDataManager* streak = DailyStreakDataManager::InstanceOrNull();
  if (!is_show_icon_ || !streak) return;
  // A broken streak keeps showing its old count.
  const bool fire = streak->CurStreak() > 0;
  UGUIUtil::SetActive(image_fire_, fire);
  if (text_num_) text_num_->GetNode().SetActive(fire);
  UGUIUtil::SetText(text_num_, Format("x{0}", streak->CurStreak()));
  UGUIUtil::SetActive(image_gray_, !fire);
}

void DailyStreakEntrance::OnClickIcon() {
  if (TaskLinkManager::Instance().HasTask())
    return DebugUtility::LogWarning("DailyStreakEntrance", "HasTask");
  if (!is_show_icon_) return;
  // Recorded before the checks below, so a tap counts even when the panel is already open and
  // nothing new opens.
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameDailyStreakHomeButton,
                                        analyze::BtnClick::SourceEnum::SourceHomepageScr);
  auto* logic = LogicManager::Find<DailyStreakUILogic>();
  if (logic && !UGUIManager::Instance().IsUIOpen(UIStringConfig::DAILY_STREAK))
    logic->OpenUI(DailyStreakOpenSrc::Home, nullptr, nullptr);
}

// Only the button needs releasing, as OnInit registers no messages here. Clearing is_init_ lets a
// later OnInit bind afresh.
void DailyStreakEntrance::OnDelete() {
  if (!is_init_ || is_delete_) return;
  is_init_ = false;
  is_delete_ = true;
  UGUIUtil::UnbindButton(button_, this);
}

}  // namespace purlwick
