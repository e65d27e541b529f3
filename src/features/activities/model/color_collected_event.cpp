/*
 * Runs the weekly colour collection. Cubes won in play are first only counted in the saved record;
 * a queued task later banks them as the ColorCube prop and pays for the current stage from that
 * bank. A stage is a row of TbColorCollected, and one above the row count means that all are done.
 * The week is kept in local-clock seconds, from its Monday to end_stamp_. When it ends, the
 * activity restarts at once unless a level is being played or a reward is due; CheckCondition and
 * ExecuteFinish restart one found in WaitClose.
 */
#include "features/activities/model/color_collected_event.h"

#include <algorithm>

#include "app/flow/play_game_manager.h"
#include "base/debug_utility.h"
#include "config/tables.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/activity_ids.h"
#include "framework/config/config_load_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "player/message_ids.h"
#include "player/resource_ids.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

ActivityDataManager& Data() { return ActivityDataManager::Instance(); }

int MainStage() {
  const auto* levels = UserLevelDataModelManager::InstanceOrNull();
  return levels ? levels->CurrentMainStageId() : 1;
}

int HeldCubes() {
  const auto* props = UserPropDataManager::InstanceOrNull();
  return props ? props->GetRemainCount(ResourceIdConfig::ColorCube) : 0;
}

const cfg::Activity::ColorCollected* StageRow(int stage) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? tables->TbColorCollected.GetOrDefault(stage) : nullptr;
}

void Send(MessageId id, const Message& payload) {
  if (auto* messages = MessageManager::InstanceOrNull()) messages->SendMessage(id, payload);
}

}  // namespace

bool ColorCollectedStartCondition::IsSatisfied() const {
  // With an UnlockLevel of 10, stage 10 is enough while a level is being played, but outside one
  // it takes stage 11.
  return is_enter_game_ ? MainStage() >= UnlockLevel : MainStage() > UnlockLevel;
}

ColorCollectedEvent::ColorCollectedEvent(ActivityDataItem& item) : GameEvent(item) {
  start_condition_ = std::make_unique<ColorCollectedStartCondition>(item.UnlockLevel());
  // The end condition is not saved, so a running activity rebuilds it from the stored Monday.
  if (Status() == EventStatus::Running) CreateEndCondition();
  // Without a reward there is nothing left to wait for, so the activity closes now instead of
  // waiting for the queue.
  if (Status() == EventStatus::WaitClose && !HasReward()) Close(false);
}

int ColorCollectedEvent::StageCount() const {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? static_cast<int>(tables->TbColorCollected.DataList().size()) : 0;
}

bool ColorCollectedEvent::TryAddCollectedNum(int add_num) {
  if (add_num <= 0) return false;
  // Entering a level can make the activity ready to start, so it gets one attempt before the cubes
  // are turned down. The attempt must come before the adding, because EventStart sets the count to
  // 0.
  if (!IsOpen()) CheckStart();
  if (!IsOpen()) return false;
  Data().SetColorCollectedNum(Data().ColorCollectedNum() + add_num);
  if (auto* messages = MessageManager::InstanceOrNull())
    messages->SendMessage(MessageIdConfig::ON_ACT_UPDATE);
  return true;
}

void ColorCollectedEvent::SetEnterGame(bool entered) { StartCondition().SetIsEnterGame(entered); }

bool ColorCollectedEvent::HasReward() const {
  const int counted = Data().ColorCollectedNum();
  const int stage = Data().ColorCollectedStage();
  if (counted <= 0 || stage > StageCount()) return false;
  const cfg::Activity::ColorCollected* row = StageRow(stage);
  // Counted and banked cubes add up: 45 held and 5 counted reach a row of 50. With none counted
  // the answer above is no, even with 50 held.
  return row && counted + HeldCubes() >= row->CollectNum;
}

// Not the opposite of HasReward: both are false at a stage that still lacks cubes.
bool ColorCollectedEvent::HasNoReward() const { return Data().ColorCollectedStage() > StageCount(); }

void ColorCollectedEvent::CreateEndCondition() {
  check_end_time_ = true;
  end_stamp_ = EnsureWeeklyStartStamp() + WeeklyDurationSeconds;
  end_condition_ = std::make_unique<CheckTimeCondition>(end_stamp_);
}

int64_t ColorCollectedEvent::EnsureWeeklyStartStamp() {
  const int64_t stored = Data().ColorCollectedStartStamp();
  // A stored week is kept even when it is long past, so the end worked out from it is past as
  // well. The current week is taken only when none is stored.
  const DateTime base = stored < 1 ? WallClock::Now() : FromStoredStamp(stored);
  const int64_t start = GetWeekStartStamp(base);
  if (start != stored) Data().SetColorCollectedStartStamp(start);
  return start;
}

DateTime ColorCollectedEvent::GetWeekStart(DateTime local) {
  // Sunday is day 0, and the sum turns the day into days since Monday: Wednesday, 3, goes back 9 %
  // 7 = 2 days, and Sunday goes back 6.
  return local.Date().AddDays(-((local.DayOfWeek() + 6) % 7));
}

int64_t ColorCollectedEvent::GetWeekStartStamp(DateTime local) {
  return activity_clock::LocalClockSeconds(GetWeekStart(local));
}

int64_t ColorCollectedEvent::GetCurrentStamp() { return activity_clock::LocalClockSecondsNow(); }

DateTime ColorCollectedEvent::FromStoredStamp(int64_t stamp) {
  return activity_clock::FromLocalClockSeconds(stamp);
}

void ColorCollectedEvent::EventStart() {
  GameEvent::EventStart();
  Data().ResetColorCollectedStage();
  Data().SetColorCollectedNum(0);
  Data().SetColorCollectedStartStamp(GetWeekStartStamp(WallClock::Now()));
  if (auto* props = UserPropDataManager::InstanceOrNull()) {
    const int held = props->GetRemainCount(ResourceIdConfig::ColorCube);
    // Cubes left in the bank from an earlier week are used up, so that they can't pay for a stage
    // of the new one.
    if (held > 0) props->UseProp(ResourceIdConfig::ColorCube, held);
  }
  if (auto* messages = MessageManager::InstanceOrNull())
    messages->SendMessage(MessageIdConfig::ON_ACT_START, ActivityIds::ColorCollected);
  // Needs the Monday stored above, from which it takes the end.
  CreateEndCondition();
}

void ColorCollectedEvent::EventEnd() {
  GameEvent::EventEnd();
  // No restart here: EventStart would clear the stage and the counted cubes before the queued task
  // could pay for them.
  if (PlayGameManager::IsInGame() || HasReward()) return Close(true);
  CloseAndRestart();
}

void ColorCollectedEvent::CloseAndRestart() {
  Close(false);
  ResetActivity();
  // The new week can begin within this call; if the start condition fails, the activity waits for
  // a later check.
  CheckStart();
}

void ColorCollectedEvent::CheckGuide() {
  GameEvent::CheckGuide();
  auto* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return;
  if (!Data().ColorGuideShowed()) {
    // Both tasks capture this, so the activity must outlive them in the queue.
    queue->InsertTask(std::make_shared<TaskItemBase>(
        this, TaskNameStringConfig::TASK_COLLECTCOLORGUIDE, TaskNamePriorityConfig::TASK_COLLECTCOLORGUIDE,
        [this] { return CheckNewGuide(); }, [this](const TaskItemPtr& task) { GuideColor(task); }));
  }
  queue->InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_COLLECTCOLOR, TaskNamePriorityConfig::TASK_COLLECTCOLOR,
      [this] { return CheckCondition(); }, [this](const TaskItemPtr& task) { ExecuteAction(task); },
      [this](const TaskItemPtr& task) { ExecuteFinish(task); }));
}

bool ColorCollectedEvent::CheckNewGuide() {
  // A player past stage 11 no longer needs the guide, so it is marked as shown without appearing.
  // A completed level 11 in the record has the same effect below.
  if (MainStage() > 11) {
    Data().SetColorGuideShowed(true);
    return false;
  }
  if (const LevelData* record = UserLevelDataModelManager::RecordOrNull()) {
    if (std::ranges::any_of(record->CompleteLevels,
                            [](const OneLevelData& level) { return level.LevelId == 11; }))
      Data().SetColorGuideShowed(true);
  }
  return Status() == EventStatus::Running && !Data().ColorGuideShowed();
}

void ColorCollectedEvent::GuideColor(const TaskItemPtr& task) {
  const int counted = Data().ColorCollectedNum();
  // With the count at 0, CheckCondition turns the reward task down. These cubes are banked without
  // paying for a stage, even if the bank now covers it.
  Data().SetColorCollectedNum(0);
  Data().SetColorGuideShowed(true);
  if (counted > 0)
    UserPropDataManager::Instance().AddProp(ResourceIdConfig::ColorCube, counted, "error", true, false);
  ColorCollectedGuideData guide;
  guide.CollectNum = counted;
  guide.TaskItem = task;
  Send(MessageIdConfig::MSG_COLOR_COLLECTED_GUIDE, guide);
  // No view listens yet, and the queue must not wait on one.
  task->SetAsFinish();
}

bool ColorCollectedEvent::CheckCondition() {
  const int counted = Data().ColorCollectedNum();
  // This test also acts: with no cubes to bank, an activity in WaitClose has nothing to show and
  // restarts here.
  if (counted == 0 && Status() == EventStatus::WaitClose) CloseAndRestart();
  return counted > 0;
}

void ColorCollectedEvent::DealReward(const TaskItemPtr& task) {
  const int counted = Data().ColorCollectedNum();
  const int stage = Data().ColorCollectedStage();
  const int rows = StageCount();
  if (stage > rows) {
    const cfg::Activity::ColorCollected* last = StageRow(rows);
    const int target = last ? last->CollectNum : 0;
    color_reward_ = {};
    // Past the last row both numbers are that row's target, so the result shows no movement.
    color_reward_.OldNum = color_reward_.NewNum = target;
    color_reward_.Stage = stage;
    color_reward_.TaskItem = task;
    task->SetAsFinish();
    return;
  }
  const cfg::Activity::ColorCollected* row = StageRow(stage);
  UserPropDataManager& props = UserPropDataManager::Instance();
  const int before = HeldCubes();
  bool paid = false;
  int after = before;
  {
    // Covers the whole block, because its steps belong together: a record saved between banking
    // and clearing would count the same cubes twice.
    const SaveTogether together;
    props.AddProp(ResourceIdConfig::ColorCube, counted, "Error", true, false);
    Data().SetColorCollectedNum(0);
    // With 30 held, 25 counted and a row of 50, the bank rises to 55 and drops to 5, and the stage
    // moves up by one. If the payment fails, the 55 stay banked. One call pays for one stage at
    // most.
    paid = row && props.UseProp(ResourceIdConfig::ColorCube, row->CollectNum);
    // The bank as the stage left it, before the stage's own reward.
    after = HeldCubes();
    if (paid) {
      Data().AddColorCollectedStage();
      props.AddProp(row->Reward, row->Num, "Error", true, false);
    }
  }
  color_reward_ = {};
  color_reward_.HasReward = paid;
  color_reward_.OldNum = before;
  color_reward_.NewNum = after;
  color_reward_.Stage = paid ? stage + 1 : stage;
  color_reward_.CollectNum = counted;
  color_reward_.TaskItem = task;
  Send(MessageIdConfig::MSG_COLOR_COLLECTED_REWARD, color_reward_);
  task->SetAsFinish();
}

void ColorCollectedEvent::ExecuteFinish(const TaskItemPtr&) {
  // The last cubes have been dealt with by now, so a week that ended earlier can give way to the
  // next.
  if (Status() == EventStatus::WaitClose) CloseAndRestart();
}

std::string ColorCollectedEvent::GetTextToString() {
  // Both stamps are local-clock seconds and must not be mixed with Unix time. The end can pass
  // before the next check notices, hence the floor of 0.
  return TimerUtil::FormatActivityTime(std::max<int64_t>(0, end_stamp_ - GetCurrentStamp()));
}

}  // namespace purlwick
