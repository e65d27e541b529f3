/*
 * Decides when the cup's popups may appear and opens them in their classic or league form. The
 * reward, welcome, help and league tips share one path: a Try method refuses a second task of the
 * same name, then queues one with a condition, an action and a finish log. The action tests the
 * condition's main checks again, puts the task into the panel's data and opens the panel through
 * ShowTaskPanel, which finishes the task if loading fails. Settling the old list and creating the
 * next one happen inside those actions, just before their panels open, so the order of steps there
 * matters.
 */
#include "features/events/cup/model/cup_ui_logic.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "features/events/cup/model/cup_hooks.h"
#include "framework/tasks/task_link_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

constexpr const char* kTag = FennowCupUILogic::LogTag;
// A reward or welcome requested with this source waits until home is open; one from another source
// skips that check.
constexpr char kHomeSource[] = "homepage_scr";

FennowCupDataManager* Cup() { return FennowCupDataManager::BoundOrNull(); }

TaskLinkManager* Queue() { return TaskLinkManager::InstanceOrNull(); }

// Answers false without a queue too, so the callers still check the queue pointer before
// inserting.
bool Queued(const char* name) {
  const TaskLinkManager* queue = Queue();
  return queue && queue->HasTask(name);
}

// Accepts null because panels can also be opened without a task, as the help button does.
void Finish(const std::shared_ptr<TaskItemBase>& task) {
  if (task) task->SetAsFinish();
}

void Dialog(const char* dialog, const std::string& source) {
  if (!AnalyticsManager::HasInstance()) return;
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum(dialog),
                                       analyze::DlgShow::SourceEnum(source));
}

}  // namespace

// Drops the callback before the base cleanup, so that the deleted record no longer keeps alive
// what the callback captured. The two records below do the same.
void FennowCupUIData::OnDelete() {
  OnClose = nullptr;
  UIDataBase::OnDelete();
}
void FennowCupWelcomeUIData::OnDelete() {
  OnPlay = nullptr;
  UIDataBase::OnDelete();
}
void FennowCupRankUpData::OnDelete() {
  OnClose = nullptr;
  UIDataBase::OnDelete();
}

void FennowCupUILogic::OnDelete() {
  // A load still pending at deletion would otherwise leave the flag set, and OpenUI refuses while
  // it is.
  main_ui_opening_ = false;
  BaseLogic::OnDelete();
}

std::string FennowCupUILogic::GetTaskDebugText(const TaskItemBase* task) {
  if (!task) return "none";
  return Format("{0}#{1}, state={2}, reason={3}", task->Name(), task->CheckTaskID(), task->State(),
                task->Reason());
}

// ---- Won levels

void FennowCupUILogic::OnGameComplete(FennowCupType chip_type, int add_value, bool add_bot_value) {
  DebugUtility::Log(kTag, Format("关卡完成，更新排行榜积分 addValue={0}", add_value));
  FennowCupDataManager* cup = Cup();
  // A level won under another cup type leaves the leaderboard untouched.
  if (!cup || chip_type != cup->ChipType()) return;
  // The debug value replaces the real one for a single win: with 50 set, a win of 3 counts as 50,
  // and the next win counts normally because the value is zeroed here. It is used up only after
  // the type check above has passed.
  if (cup->DebugTempAddValue > 0) {
    add_value = cup->DebugTempAddValue;
    cup->DebugTempAddValue = 0;
  }
  cup->UpdateRankList(add_value, true, add_bot_value);
}

void FennowCupUILogic::CheckActive() {
  if (FennowCupDataManager* cup = Cup()) cup->CheckActive();
}

// ---- Conditions

bool FennowCupUILogic::CanShowReward() const {
  const FennowCupDataManager* cup = Cup();
  return cup && cup->CanSettleRank();
}

// Wants no current list, because showing the welcome is what creates one. An existing list
// therefore keeps the welcome away.
bool FennowCupUILogic::CanShowWelcome() const {
  const FennowCupDataManager* cup = Cup();
  return cup && cup->IsUnlock() && !cup->HasCurRankList();
}

// Offers the help only until it is marked as shown, and only in a level with cup cats. If nobody
// has plugged in the level question, the answer stays false.
bool FennowCupUILogic::CanShowHelp() const {
  const FennowCupDataManager* cup = Cup();
  return cup && cup->IsUnlock() && !cup->HasShowHelp() && CupHooks::LevelHasCupCats();
}

// The tips come after the league welcome: TryPrepareLeagueTips may have marked them pending long
// before, but they wait here until that welcome has been shown.
bool FennowCupUILogic::CanShowLeagueTips() const {
  const FennowCupDataManager* cup = Cup();
  if (!cup || !cup->IsUnlock() || !FennowCupDataManager::IsLeagueOpen()) return false;
  const FennowCupData& data = cup->Data();
  return data.hasPendingLeagueTips && data.hasShownLeagueWelcome && !data.hasShownLeagueTips;
}

// Goes by the current list, not by whether the league is open, so a running classic list keeps its
// classic panels. The reward can't use this, since it concerns the list being settled, and tests
// that list itself.
bool FennowCupUILogic::UseLeagueUI() const {
  FennowCupDataManager* cup = Cup();
  return cup && cup->IsLeagueRank(cup->CurRankList());
}

bool FennowCupUILogic::IsUpRank() const {
  const FennowCupDataManager* cup = Cup();
  if (!cup || !cup->IsUnlock() || !cup->HasCurRankList()) return false;
  const RankData& me = cup->Data().curRankList.myData;
  // A smaller number is the better rank, and both must be above 0 to be compared. From 5 to 3 is a
  // rise; 3 to 3 is not, nor is 0 to 3, where no earlier rank is known.
  return me.rank > 0 && me.prevRank > 0 && me.rank < me.prevRank;
}

// ---- Panels

void FennowCupUILogic::ShowTaskPanel(const std::string& panel, UIDataPtr data,
                                     std::function<void()> on_failed) {
  // Copied out before `data` is moved into the call, because the failure callback still needs the
  // task.
  std::shared_ptr<TaskItemBase> task = data ? data->m_TaskItem : nullptr;
  // A popup that never arrives must not hold the queue or the caller.
  CupHooks::ShowPanel(panel, std::move(data), this, [task, on_failed = std::move(on_failed)](bool loaded) {
    // A loaded panel leaves the task unfinished here, since the panel's data carries it. On
    // failure `on_failed` runs first and the task is finished after it, which also works when
    // there is no task.
    if (loaded) return;
    DebugUtility::LogWarning(kTag, "界面加载失败：" + GetTaskDebugText(task.get()));
    if (on_failed) on_failed();
    Finish(task);
  });
}

void FennowCupUILogic::OpenUI() {
  FennowCupDataManager* cup = Cup();
  // The flag refuses a second request between asking for the panel and its load result.
  if (!cup || !cup->IsUnlock() || main_ui_opening_) return;
  const char* panel = UseLeagueUI() ? UIStringConfig::FENNOW_CUP2 : UIStringConfig::FENNOW_CUP;
  if (CupHooks::IsPanelOpen(panel)) return;
  // Must be set before the call: without a UI manager the callback runs inside ShowPanel, and
  // setting the flag afterwards would leave it true and block later openings.
  main_ui_opening_ = true;
  CupHooks::ShowPanel(panel, std::make_shared<FennowCupUIData>(), this,
                      [this](bool) { main_ui_opening_ = false; });
}

void FennowCupUILogic::CloseUI() {
  CupHooks::ClosePanel(UseLeagueUI() ? UIStringConfig::FENNOW_CUP2 : UIStringConfig::FENNOW_CUP);
}

// Opens the popup without testing for a rise in rank and without a close callback; TryShowUpRank
// does both.
void FennowCupUILogic::OpenRankUpUI() {
  if (UseLeagueUI()) {
    ShowTaskPanel(UIStringConfig::FENNOW_CUP_RANK_UP2, std::make_shared<FennowCupRankUpData>());
  } else {
    ShowTaskPanel(UIStringConfig::FENNOW_CUP_RANK_UP, std::make_shared<UIDataBase>());
  }
}

void FennowCupUILogic::CloseRankUpUI() {
  CupHooks::ClosePanel(UseLeagueUI() ? UIStringConfig::FENNOW_CUP_RANK_UP2
                                     : UIStringConfig::FENNOW_CUP_RANK_UP);
}

void FennowCupUILogic::TryShowUpRank(std::function<void()> on_close) {
  FennowCupDataManager* cup = Cup();
  // The caller continues through `on_close`, so it has to run on this path as well.
  if (!cup || !cup->IsUnlock() || !IsUpRank()) {
    if (on_close) on_close();
    return;
  }
  auto data = std::make_shared<FennowCupRankUpData>();
  // Copied rather than moved because the callback is needed twice: the record holds it for the
  // popup's close, and the moved original below runs if the popup fails to load.
  data->OnClose = on_close;
  const char* panel =
      UseLeagueUI() ? UIStringConfig::FENNOW_CUP_RANK_UP2 : UIStringConfig::FENNOW_CUP_RANK_UP;
  ShowTaskPanel(panel, std::move(data), std::move(on_close));
}

// Serves both the help button, which passes no data, and the queued help, whose data holds its
// task. The analytics event is sent before the panel is requested, so it doesn't depend on the
// load.
void FennowCupUILogic::ShowHelp(const std::string& source, UIDataPtr data) {
  Dialog("rank_help", source);
  if (!data) data = std::make_shared<UIDataBase>();
  ShowTaskPanel(UseLeagueUI() ? UIStringConfig::FENNOW_CUP_HELP2 : UIStringConfig::FENNOW_CUP_HELP,
                std::move(data));
}

void FennowCupUILogic::CloseHelp() {
  CupHooks::ClosePanel(UseLeagueUI() ? UIStringConfig::FENNOW_CUP_HELP2 : UIStringConfig::FENNOW_CUP_HELP);
}

// ---- The reward of an ended list

void FennowCupUILogic::TryShowReward(const std::string& source) {
  if (Queued(TaskNameStringConfig::TASK_FENNOW_CUP_GUIDE)) {
    DebugUtility::Log(kTag, "跳过 Reward 入队：任务已存在，source=" + source);
    return;
  }
  TaskLinkManager* queue = Queue();
  if (!queue) return;
  const bool home_source = source == kHomeSource;
  // Captures its inputs by value, because the queue holds this after TryShowReward has returned.
  // The cup is looked up anew on evaluation instead of being captured.
  auto condition = [this, source, home_source] {
    FennowCupDataManager* cup = Cup();
    const bool home_ready = !home_source || CupHooks::IsHomeOpen();
    const bool can_show = CanShowReward();
    bool is_open = false;
    // The panel name depends on the list to be settled, so that list is asked for only when there
    // is one to settle. Otherwise `is_open` stays false, which does no harm as `can_show` already
    // decides the result.
    if (cup && can_show)
      is_open = CupHooks::IsPanelOpen(cup->IsLeagueRank(cup->GetSettlementRankList())
                                          ? UIStringConfig::FENNOW_CUP_REWARD2
                                          : UIStringConfig::FENNOW_CUP_REWARD);
    const bool result = home_ready && can_show && !is_open;
    DebugUtility::Log(
        kTag, Format("检查 Reward 条件：result={0}, homeReady={1}, canShow={2}, isOpen={3}, source={4}",
                     result, home_ready, can_show, is_open, source));
    return result;
  };
  auto action = [this, source, home_source](const std::shared_ptr<TaskItemBase>& task) {
    const std::string text = GetTaskDebugText(task.get());
    DebugUtility::Log(kTag, "执行 Reward 任务，task=" + text + ", source=" + source);
    // Home may have closed or the list may have been settled since the condition passed. The task
    // must be finished on this way out, as no panel will carry it.
    if ((home_source && !CupHooks::IsHomeOpen()) || !CanShowReward()) {
      DebugUtility::Log(kTag, "结束 Reward 任务：执行时条件已失效，task=" + text);
      return Finish(task);
    }
    ShowReward(task);
    Dialog("rank_reward", source);
  };
  auto finish = [](const std::shared_ptr<TaskItemBase>& task) {
    DebugUtility::Log(kTag, "Reward 任务完成，task=" + GetTaskDebugText(task.get()));
  };
  auto task = std::make_shared<TaskItemBase>(this, TaskNameStringConfig::TASK_FENNOW_CUP_GUIDE,
                                             TaskNamePriorityConfig::TASK_FENNOW_CUP_GUIDE, condition, action,
                                             finish);
  const int id = queue->InsertTask(task);
  DebugUtility::Log(kTag, Format("Reward 任务入队，taskId={0}, source={1}", id, source));
}

void FennowCupUILogic::ShowReward(const std::shared_ptr<TaskItemBase>& task) {
  FennowCupDataManager* cup = Cup();
  if (!cup) return Finish(task);
  // Adds nothing for the player but lets the opponents advance, so it has to come before the rank
  // is read: the final place and its rewards depend on it.
  cup->UpdateRankList(0, false, true);
  RankListData& list = cup->GetSettlementRankList();
  // The list's mode, the rank and the old league are taken as values before TrySettleRank, because
  // settling may change what the manager reports. The panel choice below relies on this copy.
  const bool league = cup->IsLeagueRank(list);
  const int rank = list.myData.rank;
  const int old_league = cup->CurLeague();
  auto data = std::make_shared<FennowCupRewardUIData>();
  data->Rank = rank;
  data->OldLeague = old_league;
  // Entries with a count below 1 are left out, so the popup lists only items that give something.
  for (const cfg::AwardItem& item : cup->GetRewards(rank, old_league, list))
    if (item.ItemCnt >= 1) data->Rewards.push_back({item.ItemID, item.ItemCnt});
  data->m_TaskItem = task;
  DebugUtility::Log(kTag, "打开 Reward 前执行结算，task=" + GetTaskDebugText(task.get()));
  // Settling comes after the rewards were worked out from the old league and before the panel
  // opens, so a failed load does not undo it. The new league can be read only afterwards: old 2
  // and new 3 make a promotion, old 3 and new 2 a demotion, and old 0 counts as no change.
  cup->TrySettleRank();
  data->NewLeague = cup->CurLeague();
  if (league) {
    if (data->HasLeagueChanged())
      DebugUtility::Log(kTag, Format("段位发生变化，等待段位动画接入：{0}->{1}, type={2}", data->OldLeague,
                                     data->NewLeague, data->LeagueChangeType()));
    ShowTaskPanel(UIStringConfig::FENNOW_CUP_REWARD2, std::move(data));
  } else {
    ShowTaskPanel(UIStringConfig::FENNOW_CUP_REWARD, std::move(data));
  }
}

// ---- The welcome of the next list

void FennowCupUILogic::TryShowWelcome(const std::string& source, std::function<void()> on_play) {
  if (Queued(TaskNameStringConfig::TASK_FENNOW_CUP_WELCOME)) {
    DebugUtility::Log(kTag, "跳过 Welcome 入队：任务已存在，source=" + source);
    return;
  }
  TaskLinkManager* queue = Queue();
  if (!queue) return;
  const bool home_source = source == kHomeSource;
  auto condition = [this, source, home_source] {
    const bool home_ready = !home_source || CupHooks::IsHomeOpen();
    const bool can_show = CanShowWelcome();
    // No new list exists yet to tell its mode, so the open league stands in for it. ShowWelcome,
    // running later, asks the list it has just created.
    const bool is_open =
        CupHooks::IsPanelOpen(FennowCupDataManager::IsLeagueOpen() ? UIStringConfig::FENNOW_CUP_WELCOME2
                                                                   : UIStringConfig::FENNOW_CUP_WELCOME);
    const bool result = home_ready && can_show && !is_open;
    DebugUtility::Log(
        kTag, Format("检查 Welcome 条件：result={0}, homeReady={1}, canShow={2}, isOpen={3}, source={4}",
                     result, home_ready, can_show, is_open, source));
    return result;
  };
  auto action = [this, source, home_source, on_play](const std::shared_ptr<TaskItemBase>& task) {
    const std::string text = GetTaskDebugText(task.get());
    DebugUtility::Log(kTag, "执行 Welcome 任务，task=" + text + ", source=" + source);
    // A list created since the condition passed makes CanShowWelcome false, which keeps
    // ShowWelcome from starting another over it.
    if ((home_source && !CupHooks::IsHomeOpen()) || !CanShowWelcome()) {
      DebugUtility::Log(kTag, "结束 Welcome 任务：执行时条件已失效，task=" + text);
      return Finish(task);
    }
    auto data = std::make_shared<FennowCupWelcomeUIData>();
    data->m_TaskItem = task;
    // The record carries `on_play` to the popup. It is not passed as a failure callback, so a
    // welcome that fails to load finishes its task without running it.
    data->OnPlay = on_play;
    ShowWelcome(std::move(data));
    Dialog("rank_welcome", source);
  };
  auto finish = [](const std::shared_ptr<TaskItemBase>& task) {
    DebugUtility::Log(kTag, "Welcome 任务完成，task=" + GetTaskDebugText(task.get()));
  };
  auto task = std::make_shared<TaskItemBase>(this, TaskNameStringConfig::TASK_FENNOW_CUP_WELCOME,
                                             TaskNamePriorityConfig::TASK_FENNOW_CUP_WELCOME, condition,
                                             action, finish);
  const int id = queue->InsertTask(task);
  DebugUtility::Log(kTag, Format("Welcome 任务入队，taskId={0}, source={1}", id, source));
}

void FennowCupUILogic::ShowWelcome(std::shared_ptr<FennowCupWelcomeUIData> data) {
  FennowCupDataManager* cup = Cup();
  DebugUtility::Log(kTag, "创建新一期排行榜并打开 Welcome，task=" + GetTaskDebugText(data->m_TaskItem.get()));
  if (!cup) return Finish(data->m_TaskItem);
  // The list must be created before the next line, which picks the panel by its mode. It is there
  // whether or not the panel then loads.
  cup->NewRankList(0);
  const bool league = cup->IsLeagueRank(cup->CurRankList());
  ShowTaskPanel(league ? UIStringConfig::FENNOW_CUP_WELCOME2 : UIStringConfig::FENNOW_CUP_WELCOME,
                std::move(data));
}

// ---- The help

void FennowCupUILogic::TryShowHelp(const std::string& source) {
  if (Queued(TaskNameStringConfig::TASK_FENNOW_CUP_HELP_GUIDE)) {
    DebugUtility::Log(kTag, "跳过 Help 入队：任务已存在，source=" + source);
    return;
  }
  TaskLinkManager* queue = Queue();
  if (!queue) return;
  // Unlike the reward and the welcome, the help has no home check even for the homepage source; it
  // depends on the level in play.
  auto condition = [this, source] {
    const bool can_show = CanShowHelp();
    const bool is_open = CupHooks::IsPanelOpen(UseLeagueUI() ? UIStringConfig::FENNOW_CUP_HELP2
                                                             : UIStringConfig::FENNOW_CUP_HELP);
    const bool result = can_show && !is_open;
    DebugUtility::Log(kTag, Format("检查 Help 条件：result={0}, canShow={1}, isOpen={2}, source={3}", result,
                                   can_show, is_open, source));
    return result;
  };
  auto action = [this, source](const std::shared_ptr<TaskItemBase>& task) {
    const std::string text = GetTaskDebugText(task.get());
    DebugUtility::Log(kTag, "执行 Help 任务，task=" + text);
    if (!CanShowHelp()) {
      DebugUtility::Log(kTag, "结束 Help 任务：执行时条件已失效，task=" + text);
      return Finish(task);
    }
    auto data = std::make_shared<UIDataBase>();
    data->m_TaskItem = task;
    DebugUtility::Log(kTag, "打开 Help，task=" + text);
    // Marked as shown before opening, and after the CanShowHelp test above, which would fail once
    // the mark is set. A help that fails to load is therefore not offered again by this path.
    if (FennowCupDataManager* cup = Cup()) cup->SetHasShowHelp(true);
    ShowHelp(source, std::move(data));
  };
  auto finish = [](const std::shared_ptr<TaskItemBase>& task) {
    DebugUtility::Log(kTag, "Help 任务完成，task=" + GetTaskDebugText(task.get()));
  };
  auto task = std::make_shared<TaskItemBase>(this, TaskNameStringConfig::TASK_FENNOW_CUP_HELP_GUIDE,
                                             TaskNamePriorityConfig::TASK_FENNOW_CUP_HELP_GUIDE, condition,
                                             action, finish);
  const int id = queue->InsertTask(task);
  DebugUtility::Log(kTag, Format("Help 任务入队，taskId={0}, source={1}", id, source));
}

// ---- The league tips

bool FennowCupUILogic::TryPrepareLeagueTips() {
  FennowCupDataManager* cup = Cup();
  if (!cup) return false;
  FennowCupData& data = cup->Data();
  // Once pending, the decision stands and the checks below are skipped. It thus survives entering
  // the league, which would make those checks fail.
  if (data.hasPendingLeagueTips) return !data.hasShownLeagueTips;
  // The tips are for players who know the classic cup: they have seen its help and have not
  // entered the league yet.
  if (!FennowCupDataManager::IsLeagueOpen() || data.hasEnterLeague || data.hasShownLeagueTips ||
      !data.HasShowHelp)
    return false;
  // Takes the ended list while it still waits to be settled, otherwise the last one. That makes
  // the outcome independent of whether the reward has already run.
  RankListData& list = cup->CanSettleRank() ? cup->GetSettlementRankList() : data.lastRankList;
  // Needs proof of a classic round: a list with entries and a positive day time that is not in
  // league mode. An empty record from a player without an earlier round fails here.
  if (list.dataList.empty() || list.dayTime <= 0 || cup->IsLeagueRank(list)) return false;
  // Saved at once so that the decision outlasts a restart, since the tips may be shown much later.
  data.hasPendingLeagueTips = true;
  cup->Save();
  DebugUtility::Log(kTag, Format("记录 League Tips 待展示：previousMode={0}, oldHelpShown={1}",
                                 cup->GetRankMode(list), data.HasShowHelp));
  return true;
}

void FennowCupUILogic::TryShowLeagueTips(int priority) {
  if (Queued(TaskNameStringConfig::TASK_FENNOW_CUP_LEAGUE_TIPS)) {
    DebugUtility::Log(kTag, "跳过 League Tips 入队：任务已存在");
    return;
  }
  // Runs before the queue is looked up, so the pending mark is saved even when there is no queue
  // to take the task. True means only that the tips are still due; the condition below decides
  // when they appear.
  if (!TryPrepareLeagueTips()) {
    DebugUtility::Log(kTag, "检查 League Tips 条件：TryPrepareLeagueTips");
    return;
  }
  TaskLinkManager* queue = Queue();
  if (!queue) return;
  auto condition = [this] {
    const bool can_show = CanShowLeagueTips();
    const bool is_open = CupHooks::IsPanelOpen(UIStringConfig::FENNOW_CUP_TIPS2);
    const bool result = can_show && !is_open;
    DebugUtility::Log(kTag, Format("检查 League Tips 条件：result={0}, canShow={1}, isOpen={2}", result,
                                   can_show, is_open));
    return result;
  };
  auto action = [this](const std::shared_ptr<TaskItemBase>& task) {
    if (!CanShowLeagueTips()) {
      DebugUtility::Log(kTag,
                        "结束 League Tips 任务：执行时条件已失效，task=" + GetTaskDebugText(task.get()));
      return Finish(task);
    }
    auto data = std::make_shared<UIDataBase>();
    data->m_TaskItem = task;
    ShowTaskPanel(UIStringConfig::FENNOW_CUP_TIPS2, std::move(data));
  };
  auto finish = [](const std::shared_ptr<TaskItemBase>& task) {
    DebugUtility::Log(kTag, "League Tips 任务完成，task=" + GetTaskDebugText(task.get()));
  };
  // The caller gives the priority, while the other three popups use fixed ones from the
  // configuration.
  auto task = std::make_shared<TaskItemBase>(this, TaskNameStringConfig::TASK_FENNOW_CUP_LEAGUE_TIPS,
                                             priority, condition, action, finish);
  const int id = queue->InsertTask(task);
  DebugUtility::Log(kTag, Format("League Tips 任务入队，taskId={0}", id));
}

}  // namespace purlwick
