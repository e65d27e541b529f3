/*
 * Runs the race's screens on top of FennowFlightDataManager: queued tasks check their condition,
 * open a panel through RaceHooks and hand it the task to finish. Settling has two halves. When the
 * race screen shows, OnSettlementViewShown settles the round, may start the next one and holds
 * back the reward panel's data; OnSettleAnimFinished then shows that panel. When a level triggered
 * the settlement, the level flow's callback is parked in game_settlement_completion_ until the
 * screens are done.
 */
#include "features/events/race/model/race_ui_logic.h"

#include "base/debug_utility.h"
#include "features/events/race/model/race_hooks.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;
constexpr const char* kTag = "FennowFlightTask";

// Can be null, so each caller tests the result before using it.
FennowFlightDataManager* Race() { return FennowFlightDataManager::BoundOrNull(); }

// Null is accepted because screens opened outside the task queue carry no task.
void Finish(const std::shared_ptr<TaskItemBase>& task) {
  if (task) task->SetAsFinish();
}

bool Queued(const char* name) {
  const TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  return queue && queue->HasTask(name);
}

}  // namespace

void FennowFlightUIData::OnDelete() {
  OnClose = nullptr;
  UIDataBase::OnDelete();
}
void FennowFlightWelcomeUIData::OnDelete() {
  OnClosed = nullptr;
  UIDataBase::OnDelete();
}
void FennowFlightRewardUIData::OnDelete() {
  OnClosed = nullptr;
  UIDataBase::OnDelete();
}

// The parked level callback is dropped here, not run.
void FennowFlightUILogic::Clear() {
  main_ui_opening_ = help_ui_opening_ = close_main_when_reward_shown_ = false;
  game_settlement_completion_ = nullptr;
  pending_reward_data_ = nullptr;
}

void FennowFlightUILogic::OnDelete() {
  Clear();
  BaseLogic::OnDelete();
}

void FennowFlightUILogic::CheckActive() {
  if (FennowFlightDataManager* race = Race()) race->CheckActive();
}

void FennowFlightUILogic::OnGameComplete() {
  if (FennowFlightDataManager* race = Race()) race->UpdateRace();
}

bool FennowFlightUILogic::ShouldShowSettlementTips() const {
  const FennowFlightDataManager* race = Race();
  return race && race->ShouldShowSettlementTips();
}

bool FennowFlightUILogic::CanShowWelcome() {
  FennowFlightDataManager* race = Race();
  return race && race->NeedShowWelcome() && !RaceHooks::IsPanelOpen(Panels::FENNOW_FLIGHT_WELCOME);
}

// ---- The race screen

FennowFlightOpenAnimMode FennowFlightUILogic::ResolveOpenAnimMode() {
  FennowFlightDataManager* race = Race();
  if (!race) return FennowFlightOpenAnimMode::Normal;
  if (race->CanSettleRace()) {
    // A settlement takes the first-time guide's place.
    if (!race->HasShowGuide()) race->SetHasShowGuide(true);
    return FennowFlightOpenAnimMode::Settle;
  }
  return race->HasShowGuide() ? FennowFlightOpenAnimMode::Normal : FennowFlightOpenAnimMode::FirstGuide;
}

void FennowFlightUILogic::OpenUI(FennowFlightOpenSource source, std::shared_ptr<TaskItemBase> ui_task) {
  FennowFlightDataManager* race = Race();
  // A task handed over must not be left hanging when the screen will not open.
  if (!race || !race->IsUnlock() || main_ui_opening_ || RaceHooks::IsPanelOpen(Panels::FENNOW_FLIGHT)) {
    DebugUtility::Log(kTag, "跳过打开竞速界面：未解锁或已打开");
    return Finish(ui_task);
  }
  if (!race->HasCurRace()) race->GetRace();
  // A round ready to settle skips the refresh and the bot correction, so opening the screen does
  // not disturb the standing about to be settled.
  if (!race->CanSettleRace() && race->HasCurRace()) {
    race->RefreshRaceProgress();
    race->TryConsumeBotCorrection("OpenUI");
  }
  // Must be set before ShowPanel, which may call back at once with null; set afterwards, the flag
  // would stay true and block every later opening.
  main_ui_opening_ = true;
  auto data = std::make_shared<FennowFlightUIData>();
  data->m_TaskItem = ui_task;
  data->Source = source;
  // Resolved after the refresh above, so the mode matches the state the refresh leaves behind.
  data->AnimMode = ResolveOpenAnimMode();
  // Only an opening from home can be refused once loaded, if home has closed or begun to animate
  // meanwhile.
  const bool from_home = source == FennowFlightOpenSource::Home;
  RaceHooks::ShowPanel(
      Panels::FENNOW_FLIGHT, data, this,
      [this, ui_task, source](UIPanelBase* view) {
        // Cleared first, so that the completion run below on failure may open the screen again.
        main_ui_opening_ = false;
        if (view) return;
        Finish(ui_task);
        // After a level the level flow waits on this screen: let it go on.
        if (source == FennowFlightOpenSource::Settlement) CompleteGameSettlement();
      },
      [from_home] { return !from_home || RaceHooks::IsHomeIdle(); });
}

void FennowFlightUILogic::CloseUI() { RaceHooks::ClosePanel(Panels::FENNOW_FLIGHT); }

void FennowFlightUILogic::ShowHelp(UIDataPtr) {
  if (help_ui_opening_ || RaceHooks::IsPanelOpen(Panels::FENNOW_FLIGHT_HELP)) return;
  help_ui_opening_ = true;
  RaceHooks::ShowPanel(Panels::FENNOW_FLIGHT_HELP, std::make_shared<UIDataBase>(), this,
                       [this](UIPanelBase*) { help_ui_opening_ = false; });
}

void FennowFlightUILogic::CloseHelp() { RaceHooks::ClosePanel(Panels::FENNOW_FLIGHT_HELP); }

void FennowFlightUILogic::ShowReward(std::shared_ptr<FennowFlightRewardUIData> data) {
  RaceHooks::ShowPanel(Panels::FENNOW_FLIGHT_REWARD, data, this, [lost = data](UIPanelBase* view) {
    if (view) return;
    // The reward was granted already; what was to follow it must still run.
    DebugUtility::LogWarning(kTag, "竞速奖励界面加载失败");
    // Taken out of the data before it is called, so it cannot run a second time from there.
    if (std::function<void()> closed = std::exchange(lost->OnClosed, nullptr)) closed();
    Finish(std::exchange(lost->m_TaskItem, nullptr));
  });
}

// ---- Popup tasks

void FennowFlightUILogic::EnqueueWelcomeTask(FennowFlightWelcomeSource source) {
  if (Queued(TaskNameStringConfig::TASK_FENNOW_FLIGHT_WELCOME)) return;
  TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return;
  const bool is_home = source == FennowFlightWelcomeSource::Home;
  const FennowFlightOpenSource main_source =
      is_home ? FennowFlightOpenSource::Home : FennowFlightOpenSource::Settlement;
  auto condition = [this, is_home] { return (!is_home || RaceHooks::IsHomeOpen()) && CanShowWelcome(); };
  auto action = [this, is_home, source, main_source](const std::shared_ptr<TaskItemBase>& task) {
    FennowFlightDataManager* race = Race();
    // Checked again because things may have changed since the queue tested the condition.
    // StartNewPeriodFromWelcome stands last: it changes the race, and must not run when an earlier
    // check fails.
    if ((is_home && !RaceHooks::IsHomeOpen()) || !CanShowWelcome() || !race ||
        !race->StartNewPeriodFromWelcome())
      return Finish(task);
    // Read after the period has started. In season 1 the welcome's task is passed on to the race
    // screen, so one task covers both; in later seasons OpenUI gets no task.
    const bool first = race->Data().season == 1;
    auto data = std::make_shared<FennowFlightWelcomeUIData>();
    data->Source = source;
    data->m_TaskItem = task;
    data->OpenMainAfterClose = first;
    // Weak, so the closure does not keep the task alive; if it is gone by then, lock gives null
    // and OpenUI runs without a task.
    std::weak_ptr<TaskItemBase> weak_task = task;
    data->OnClosed = [this, first, main_source, weak_task] {
      OpenUI(main_source, first ? weak_task.lock() : nullptr);
    };
    RaceHooks::ShowPanel(
        Panels::FENNOW_FLIGHT_WELCOME, data, this,
        [task](UIPanelBase* view) {
          if (!view) Finish(task);
        },
        [is_home] { return !is_home || RaceHooks::IsHomeIdle(); });
  };
  queue->InsertTask(std::make_shared<TaskItemBase>(this, TaskNameStringConfig::TASK_FENNOW_FLIGHT_WELCOME,
                                                   TaskNamePriorityConfig::TASK_FENNOW_FLIGHT_WELCOME,
                                                   condition, action));
}

void FennowFlightUILogic::EnqueueSettlementTask(FennowFlightOpenSource source) {
  if (Queued(TaskNameStringConfig::TASK_FENNOW_FLIGHT_SETTLEMENT)) return;
  TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return;
  const bool is_home = source == FennowFlightOpenSource::Home;
  auto condition = [is_home] {
    const FennowFlightDataManager* race = Race();
    return (!is_home || RaceHooks::IsHomeIdle()) && race && race->CanSettleRace() &&
           !RaceHooks::IsPanelOpen(Panels::FENNOW_FLIGHT);
  };
  auto action = [this, is_home, source](const std::shared_ptr<TaskItemBase>& task) {
    // The race is brought up to date before the second check. From there OpenUI answers for the
    // task, even when it refuses to open; otherwise it is finished here.
    CheckActive();
    const FennowFlightDataManager* race = Race();
    if ((!is_home || RaceHooks::IsHomeIdle()) && race && race->CanSettleRace()) return OpenUI(source, task);
    Finish(task);
  };
  queue->InsertTask(std::make_shared<TaskItemBase>(this, TaskNameStringConfig::TASK_FENNOW_FLIGHT_SETTLEMENT,
                                                   TaskNamePriorityConfig::TASK_FENNOW_FLIGHT_SETTLEMENT,
                                                   condition, action));
}

void FennowFlightUILogic::TryShowPendingRewardFromHome() {
  const FennowFlightDataManager* race = Race();
  TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  // Gives way to everything else: it goes on only with an idle home, an empty queue and, below, no
  // popup open or opening.
  if (!race || !queue || !race->CanSettleRace() || !RaceHooks::IsHomeIdle() || queue->HasTask()) return;
  if (ui && ui->GetPopCountWithOpening() >= 1) return;
  EnqueueSettlementTask(FennowFlightOpenSource::Home);
  queue->StartTask();
}

// ---- Settling after a level

void FennowFlightUILogic::TryShowSettlementFromGame(std::function<void()> on_complete) {
  CheckActive();
  const FennowFlightDataManager* race = Race();
  if (race && race->CanSettleRace() && !main_ui_opening_ && !RaceHooks::IsPanelOpen(Panels::FENNOW_FLIGHT)) {
    // Parked before OpenUI, because an opening that fails at once runs the completion inside that
    // call and would find nothing if it were stored later.
    game_settlement_completion_ = std::move(on_complete);
    OpenUI(FennowFlightOpenSource::Settlement, nullptr);
    return;
  }
  if (on_complete) on_complete();
}

void FennowFlightUILogic::CompleteGameSettlement() {
  // The member is emptied before the call, so the callback runs once and may itself park a new
  // one.
  if (std::function<void()> completion = std::exchange(game_settlement_completion_, nullptr)) completion();
}

bool FennowFlightUILogic::OnSettlementViewShown(FennowFlightUIData& screen,
                                                std::function<void()> show_new_round_prompt) {
  CheckActive();
  FennowFlightDataManager* race = Race();
  // With nothing to settle, the level flow is released at once and false is returned.
  if (!race || !race->CanSettleRace()) {
    if (race) race->ClearSnapshotData();
    CompleteGameSettlement();
    return false;
  }
  // Snapshot, rank, rewards and can_next are all taken while the finished round is still current;
  // SettleRace and NextRound come after them.
  race->CreateSnapshotData();
  const int rank = race->MyRank();
  const bool can_next = race->CanNextRound();
  auto reward = std::make_shared<FennowFlightRewardUIData>();
  const bool after_level = screen.Source == FennowFlightOpenSource::Settlement;
  reward->Source = after_level ? FennowFlightOpenSource::Settlement : FennowFlightOpenSource::Home;
  reward->Rank = rank;
  // Items with a count below 1 are left out, so the list may end up empty.
  for (const cfg::AwardItem& item : race->GetRewards(rank))
    if (item.ItemCnt >= 1) reward->Rewards.push_back({item.ItemID, item.ItemCnt});
  race->SettleRace();
  // Which panel releases the level flow depends on which closes last. With a next round the race
  // screen outlives the reward, so its OnClose does it; without one the race screen closes as the
  // reward appears, so the reward's OnClosed does.
  if (can_next) {
    race->NextRound();
    reward->OnClosed = std::move(show_new_round_prompt);
    if (after_level) screen.OnClose = [this] { CompleteGameSettlement(); };
  } else if (after_level) {
    reward->OnClosed = [this] { CompleteGameSettlement(); };
  }
  pending_reward_data_ = std::move(reward);
  close_main_when_reward_shown_ = !can_next;
  return true;
}

void FennowFlightUILogic::OnSettleAnimFinished(FennowFlightUIData& screen) {
  // The exchange below empties the member, so a repeated call ends here and the reward is shown
  // once.
  if (!pending_reward_data_) return;
  std::shared_ptr<FennowFlightRewardUIData> reward = std::exchange(pending_reward_data_, nullptr);
  const bool close_main = std::exchange(close_main_when_reward_shown_, false);
  // With a next round the race screen stays open and keeps its task.
  if (!close_main) return ShowReward(std::move(reward));
  // The task moves to the reward before the race screen is closed, so it ends with the reward and
  // not with the screen.
  reward->m_TaskItem = std::exchange(screen.m_TaskItem, nullptr);
  ShowReward(std::move(reward));
  CloseUI();
}

}  // namespace purlwick
