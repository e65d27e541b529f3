#include "features/activities/ui/activity_entrances.h"

#include <memory>

#include "base/debug_utility.h"
#include "engine/text/localization.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/activities/model/lucky_spin_event.h"
#include "features/activities/ui/daily_streak_view.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"

namespace purlwick::activity_entrances {
namespace {

constexpr int kCrossDayCountdownFlashThresholdSeconds = 5;

// The streak button of the open home panel shows: decided as the panel opens.
bool streak_shown = false;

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
  if (!shown) return;
  UGUIUtil::SetActive(icon.red_dot, ready);
  UGUIUtil::SetText(icon.time, event->GetHomeEntryTimeText(name_key));
}

// Taps wait for an empty popup queue.
template <class Event>
void Open(int id) {
  if (TaskLinkManager::Instance().HasTask()) return;
  Event* event = Find<Event>(id);
  if (!event || !event->IsRunning()) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  event->OpenDlg();
}

}  // namespace

HomeEntrance LuckySpin() {
  return {.node = LuckySpinNode,
          .refresh =
              [](const HomeEntranceIcon& icon) {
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

HomeEntrance DailyReward() {
  // The midnight wrap of the countdown, while the day change is still held back: the label shows until a
  // reward is due again.
  struct CountdownWatch {
    int last = -1;
    bool show_claim = false;
  };
  auto watch = std::make_shared<CountdownWatch>();
  return {.node = DailyRewardNode,
          .refresh =
              [watch](const HomeEntranceIcon& icon) {
                DailyRewardDataManager* data = DailyRewardDataManager::InstanceOrNull();
                const bool unlocked = data && data->IsUnlock();
                icon.Show(unlocked);
                if (!unlocked) return;
                if (auto* logic = LogicManager::Find<DailyRewardUILogic>()) logic->CheckActive();
                const bool pending = data->HasPendingReward();
                UGUIUtil::SetActive(icon.red_dot, pending);
                if (icon.time) icon.time->GetNode().SetActive(true);
                if (pending) {
                  watch->last = -1;
                  watch->show_claim = false;
                  return UGUIUtil::SetTerm(icon.time, "home_btn_daily");
                }
                const int seconds = data->GetCountdownUntilNextDailyReset();
                if (watch->last >= 0 && watch->last <= kCrossDayCountdownFlashThresholdSeconds &&
                    watch->last < seconds)
                  watch->show_claim = true;
                watch->last = seconds;
                if (watch->show_claim) return UGUIUtil::SetTerm(icon.time, "home_btn_daily");
                UGUIUtil::SetText(icon.time, data->GetHomeEntryTimeText());
              },
          .clicked =
              [] {
                AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
                auto* logic = LogicManager::Find<DailyRewardUILogic>();
                if (logic && logic->IsUnlock()) logic->OpenUI();
              }};
}

void OnHomeOpenedForDailyStreak() {
  DailyStreakDataManager* streak = DailyStreakDataManager::InstanceOrNull();
  streak_shown = streak && streak->IsBound() && streak->IsUnlock();
  if (streak_shown) TryOpenDisconnectTip();
}

bool DailyStreakShown() { return streak_shown; }
void ForgetDailyStreakShown() { streak_shown = false; }

HomeEntrance DailyStreak() {
  return {.node = DailyStreakNode,
          .refresh =
              [](const HomeEntranceIcon& icon) {
                icon.Show(streak_shown);
                DailyStreakDataManager* streak = DailyStreakDataManager::InstanceOrNull();
                if (!streak_shown || !streak || !icon.node) return;
                const bool fire = streak->CurStreak() > 0;
                UGUIUtil::SetActive(UGUIUtil::FindChildTransform(icon.node, "ImageFire"), fire);
                const Ref<Label> count = UGUIUtil::FindChildText(icon.node, "TextNum");
                if (count) count->GetNode().SetActive(fire);
                UGUIUtil::SetText(count, Format("x{0}", streak->CurStreak()));
                UGUIUtil::SetActive(UGUIUtil::FindChildTransform(icon.node, "ImageGray"), !fire);
              },
          .clicked =
              [] {
                if (TaskLinkManager::Instance().HasTask())
                  return DebugUtility::LogWarning("DailyStreakEntrance", "HasTask");
                if (!streak_shown) return;
                AnalyticsManager::Instance().BtnClick(
                    analyze::BtnClick::BtnNameEnum::BtnNameDailyStreakHomeButton,
                    analyze::BtnClick::SourceEnum::SourceHomepageScr);
                auto* logic = LogicManager::Find<DailyStreakUILogic>();
                if (logic && !UGUIManager::Instance().IsUIOpen(UIStringConfig::DAILY_STREAK))
                  logic->OpenUI(DailyStreakOpenSrc::Home, nullptr, nullptr);
              }};
}

}  // namespace purlwick::activity_entrances
