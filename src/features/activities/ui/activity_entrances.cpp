#include "features/activities/ui/activity_entrances.h"

#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/model/lucky_spin_event.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/ugui_util.h"

namespace purlwick::activity_entrances {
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

}  // namespace purlwick::activity_entrances
