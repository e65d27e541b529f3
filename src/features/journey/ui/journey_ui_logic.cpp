/*
 * Connects the journey's data with its screens: it opens maps and popups, queues the home popups
 * as tasks, starts levels and passes their results back. Two data managers stand behind it, the
 * classic journey and the themed cycles, and Themed() picks between them at each step. Popups
 * follow one pattern: an Enqueue method inserts a task with a condition, its action shows the
 * panel, and the task must be finished by the panel, a callback or the failure path, or the queue
 * would stay blocked. Winning a level runs through OnGameComplete, OpenComplete and one of the
 * OnCompleteClosed methods.
 */
#include "features/journey/ui/journey_ui_logic.h"

#include <algorithm>
#include <array>

#include "app/flow/main_game_base.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_complete_data.h"
#include "features/journey/ui/journey_guide.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/screen/home_logic.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "puzzle/page/game_page_controller.h"
#include "settlement/level_complete_logic.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;
constexpr char kTag[] = "Journey";

// Looked up on each use and null when no manager is bound, so callers check the result.
JourneyDataManager* Classic() { return JourneyDataManager::BoundOrNull(); }

JourneyNewDataManager* Cycles() { return JourneyNewDataManager::BoundOrNull(); }

UGUIManager& Ui() { return UGUIManager::Instance(); }

// A further theme has to be added here as well as in the two switches on the theme id, or the
// checks for an open map would miss it.
constexpr std::array<const char*, 4> kThemedMaps{Panels::JOURNEY_NEW_MAIN, Panels::JOURNEY_NEW_DESERT_MAIN,
                                                 Panels::JOURNEY_NEW_GARDEN_MAIN,
                                                 Panels::JOURNEY_NEW_WANJU_MAIN};
constexpr std::array<const char*, 5> kWelcomes{
    Panels::JOURNEY_WELCOME, Panels::JOURNEY_NEW_BEACH_WELCOME, Panels::JOURNEY_NEW_DESERT_WELCOME,
    Panels::JOURNEY_NEW_GARDEN_WELCOME, Panels::JOURNEY_NEW_WANJU_WELCOME};

// Keeps a popup from being queued twice. Without a queue it answers false, and Insert then does
// nothing.
bool HasQueued(std::string_view name) {
  const auto* queue = TaskLinkManager::InstanceOrNull();
  return queue && queue->HasTask(name);
}

// A queue that is already running is left to reach the new task in its own order.
void StartQueueIfIdle() {
  if (auto* queue = TaskLinkManager::InstanceOrNull(); queue && !queue->IsTaskRunning()) queue->StartTask();
}

}  // namespace

void JourneyWelcomeUIData::OnDelete() {
  // Releases whatever the buy callback captured before the base cleanup.
  OnSettlementBuy = nullptr;
  UIDataBase::OnDelete();
}

// Tells whether the panel is configured, not whether it is open. HasInstance is asked first, so
// the question is answered without touching a missing UI manager.
bool JourneyUILogic::HasPanel(std::string_view name) {
  return UGUIManager::HasInstance() && Ui().GetUIConfig(name) != nullptr;
}

// True implies that Cycles() is not null, which is why code behind this check dereferences it
// directly.
bool JourneyUILogic::Themed() {
  const JourneyNewDataManager* cycles = Cycles();
  return cycles && cycles->IsExperimentEnabled();
}

// Accepts null, as a weak pointer whose task is gone yields, and a task already finished, so
// failure paths may call it without checks.
void JourneyUILogic::Finish(const TaskItemPtr& task) {
  if (task && !task->CheckTaskFinish()) task->SetAsFinish();
}

void JourneyUILogic::Insert(const char* name, int priority, std::function<bool()> condition,
                            TaskItemBase::Action action) {
  auto* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return;
  queue->InsertTask(
      std::make_shared<TaskItemBase>(this, name, priority, std::move(condition), std::move(action)));
}

// ---- Maps

std::string JourneyUILogic::MapPanelOfTheme(int theme_id) {
  // Theme 1 and unknown ids fall to the default, so there is always a name; HasPanel decides later
  // whether it can be shown.
  switch (theme_id) {
    case 2: return Panels::JOURNEY_NEW_DESERT_MAIN;
    case 3: return Panels::JOURNEY_NEW_GARDEN_MAIN;
    case 4: return Panels::JOURNEY_NEW_MAIN;
    default: return Panels::JOURNEY_NEW_WANJU_MAIN;
  }
}

std::string JourneyUILogic::WelcomePanelOfTheme(int theme_id) {
  // Has to pair up with MapPanelOfTheme: theme 4 opens JOURNEY_NEW_MAIN as its map and
  // JOURNEY_NEW_BEACH_WELCOME as its popup.
  switch (theme_id) {
    case 2: return Panels::JOURNEY_NEW_DESERT_WELCOME;
    case 3: return Panels::JOURNEY_NEW_GARDEN_WELCOME;
    case 4: return Panels::JOURNEY_NEW_BEACH_WELCOME;
    default: return Panels::JOURNEY_NEW_WANJU_WELCOME;
  }
}

bool JourneyUILogic::IsAnyNewMainOpen() const {
  return std::ranges::any_of(kThemedMaps, [](const char* name) { return Ui().IsUIOpen(name); });
}

// Counts a map still loading as well, so a second tap in OpenUI does not request another one.
bool JourneyUILogic::IsAnyNewMainOpenOrOpening() const {
  return std::ranges::any_of(kThemedMaps, [](const char* name) { return Ui().IsUIOpenOrOpening(name); });
}

void JourneyUILogic::OpenUI() {
  JourneyNewDataManager* cycles = Cycles();
  // The result of an ended period goes ahead of the map. This return leaves
  // pending_journey_main_closed_ in place for a later call.
  if (cycles && cycles->HasPendingPeriodResult() && HasPanel(Panels::JOUNREY_ENDED_PANEL)) {
    EnqueuePeriodEndedTask("homepage_scr");
    StartQueueIfIdle();
    return;
  }
  // Comes before Themed() and ThemeId() are read, so that the map is chosen from the cycle just
  // started.
  if (cycles) cycles->StartPendingCycleIfNeeded();
  const bool themed = Themed();
  if (Ui().IsUIOpenOrOpening(Panels::JOURNEY_MAIN) || IsAnyNewMainOpenOrOpening()) return;
  // Taken out only once a map is really going to be requested, and emptied so that it serves a
  // single opening.
  std::function<void()> on_closed = std::exchange(pending_journey_main_closed_, nullptr);
  if (themed) {
    auto data = std::make_shared<JourneyBaseMainUIData>();
    data->OnClosed = on_closed;
    // The callback travels twice: in the data for the map's closing, and separately for a map that
    // never opens and so cannot report closing.
    OpenNewThemeMain(cycles->ThemeId(), std::move(data), std::move(on_closed));
    return;
  }
  auto data = std::make_shared<JourneyMainUIData>();
  data->OnClosed = on_closed;
  Ui().ShowUI<UIPanelBase>(Panels::JOURNEY_MAIN, data, this, [on_closed](UIPanelBase* panel) {
    if (!panel && on_closed) on_closed();
  });
}

void JourneyUILogic::OpenNewThemeMain(int theme_id, std::shared_ptr<JourneyBaseMainUIData> data,
                                      std::function<void()> on_closed) {
  const std::string name = MapPanelOfTheme(theme_id);
  if (!HasPanel(name)) {
    DebugUtility::LogWarning(kTag, Format("No map for theme {0}", theme_id));
    // Counts as closed, since a home guide task may be waiting on this callback.
    if (on_closed) on_closed();
    return;
  }
  Ui().ShowUI<UIPanelBase>(name, std::move(data), this, [on_closed](UIPanelBase* panel) {
    if (!panel && on_closed) on_closed();
  });
}

// ---- Popup tasks

void JourneyUILogic::CheckActive() {
  if (JourneyDataManager* journey = Classic()) journey->CheckActive();
}

bool JourneyUILogic::IsAnyJourneyWelcomeOpen() const {
  return std::ranges::any_of(kWelcomes, [](const char* name) { return Ui().IsUIOpen(name); });
}

// Asked twice per task, by the queue as its condition and again when the action starts, because
// the answer can change in between.
bool JourneyUILogic::CanShowWelcome() const {
  const JourneyDataManager* journey = Classic();
  if (!journey) return false;
  if (const JourneyNewDataManager* cycles = Cycles(); cycles && cycles->IsExperimentEnabled()) {
    // A period result still to be shown comes first; the new cycle's welcome waits until it is
    // dealt with.
    if (cycles->HasPendingPeriodResult() || cycles->HasShowWelcome()) return false;
    if (!HasPanel(WelcomePanelOfTheme(cycles->ThemeId()))) return false;
  } else if (journey->State() != JourneySate::Unlock || journey->HasShowWelcome() ||
             !HasPanel(Panels::JOURNEY_WELCOME)) {
    return false;
  }
  return !IsAnyJourneyWelcomeOpen();
}

void JourneyUILogic::EnqueueWelcomeTask(JourneyWelcomeSource source,
                                        std::function<void()> on_settlement_buy) {
  CheckActive();
  if (HasQueued(TaskNameStringConfig::TASK_JOURNEY_WELCOME)) return;
  Insert(
      TaskNameStringConfig::TASK_JOURNEY_WELCOME, TaskNamePriorityConfig::TASK_JOURNEY_WELCOME,
      [this] { return CanShowWelcome(); },
      [this, source, on_settlement_buy](const TaskItemPtr& task) {
        // The task has already been taken up here, so a refusal must finish it rather than just
        // return.
        if (!CanShowWelcome()) return Finish(task);
        auto data = std::make_shared<JourneyWelcomeUIData>();
        data->m_TaskItem = task;
        data->Source = source;
        data->OnSettlementBuy = on_settlement_buy;
        ShowCurrentWelcome(std::move(data));
      });
}

void JourneyUILogic::ShowCurrentWelcome(std::shared_ptr<JourneyWelcomeUIData> data) {
  const std::string name = Themed() ? WelcomePanelOfTheme(Cycles()->ThemeId()) : Panels::JOURNEY_WELCOME;
  Ui().ShowUI<UIPanelBase>(name, data, this, [data](UIPanelBase* panel) {
    if (panel) return;
    // With no panel to own the data, the task is ended and the data cleaned up here, in that order
    // because the task is read from the data.
    Finish(data->m_TaskItem);
    data->OnDelete();
  });
}

void JourneyUILogic::EnqueuePeriodEndedTask(const std::string& source) {
  CheckActive();
  const JourneyNewDataManager* cycles = Cycles();
  // Having nothing to report, a task already queued or no configured panel all end the call
  // without inserting anything.
  if (!cycles || !cycles->HasPendingPeriodResult() || HasQueued(TaskNameStringConfig::TASK_JOURNEY_ENDED) ||
      !HasPanel(Panels::JOUNREY_ENDED_PANEL))
    return;
  Insert(
      TaskNameStringConfig::TASK_JOURNEY_ENDED, TaskNamePriorityConfig::TASK_JOURNEY_ENDED,
      [] {
        // Fetches the manager anew when the queue asks, since the pointer checked above may be out
        // of date by then.
        const JourneyNewDataManager* now = Cycles();
        return now && now->HasPendingPeriodResult() && !Ui().IsUIOpenOrOpening(Panels::JOUNREY_ENDED_PANEL);
      },
      [this, source](const TaskItemPtr& task) {
        auto data = std::make_shared<JourneyEndedUIData>();
        data->m_TaskItem = task;
        data->Source = source;
        Ui().ShowUI<UIPanelBase>(Panels::JOUNREY_ENDED_PANEL, data, this, [data](UIPanelBase* panel) {
          if (panel) return;
          Finish(data->m_TaskItem);
          data->OnDelete();
        });
      });
}

bool JourneyUILogic::CanShowHomeGuide(const Ref<Button>& target_button) const {
  const JourneyDataManager* journey = Classic();
  const JourneyNewDataManager* cycles = Cycles();
  // Both managers are required even for the classic journey: the completed flag of this guide is
  // kept in the cycles' data.
  if (!journey || !cycles || !HasPanel(Panels::JOURNEY_GUIDE)) return false;
  const bool welcomed = Themed() ? cycles->HasShowWelcome() : journey->HasShowWelcome();
  // The button has to exist, be visible and be clickable, since the guide points the player at it.
  return welcomed && journey->State() == JourneySate::Unlock && !cycles->HasCompletedHomeEntranceGuide() &&
         target_button && target_button->GetNode().ActiveInHierarchy() && target_button->interactable &&
         !Ui().IsUIOpen(Panels::JOURNEY_GUIDE) && !Ui().IsUIOpen(Panels::JOURNEY_MAIN) && !IsAnyNewMainOpen();
}

void JourneyUILogic::CompleteHomeGuideTask(const TaskItemPtr& task) {
  // Dropped first, so a map opened later does not call back into a guide that is over.
  pending_journey_main_closed_ = nullptr;
  Finish(task);
}

void JourneyUILogic::EnqueueHomeGuideTask(Ref<Button> target_button, std::function<void()> show_loading_mask,
                                          std::function<void()> hide_loading_mask) {
  if (HasQueued(TaskNameStringConfig::TASK_JOURNEY_HOME_GUIDE)) return;
  Insert(
      TaskNameStringConfig::TASK_JOURNEY_HOME_GUIDE, TaskNamePriorityConfig::TASK_JOURNEY_HOME_GUIDE,
      [this, target_button] { return CanShowHomeGuide(target_button); },
      [this, target_button, show_loading_mask, hide_loading_mask](const TaskItemPtr& task) {
        if (!CanShowHomeGuide(target_button)) return Finish(task);
        // The callback is stored in a member and may outlive the task, so it holds the task
        // weakly; once the task is gone, lock() gives null and Finish ignores it.
        const std::weak_ptr<TaskItemBase> weak = task;
        const auto complete = [this, weak] { CompleteHomeGuideTask(weak.lock()); };
        auto data = std::make_shared<JourneyGuideUIData>();
        data->TargetButton = target_button;
        data->Message = Localization::Get("journey_guide_1");
        // If the button goes away while the guide is up, the task ends by the same route as when
        // the map closes.
        data->OnTargetUnavailable = complete;
        // Following the guide opens the map with this, and the task ends when the map closes.
        pending_journey_main_closed_ = complete;
        if (show_loading_mask) show_loading_mask();
        // Marked before the panel loads, so the guide is attempted once even if loading then
        // fails.
        if (JourneyNewDataManager* cycles = Cycles()) cycles->MarkHomeEntranceGuideCompleted();
        AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyGuide1,
                                             analyze::DlgShow::SourceEnum::SourceHomepageScr);
        Ui().ShowUI<JourneyGuide>(Panels::JOURNEY_GUIDE, data, this,
                                  [this, task, hide_loading_mask](JourneyGuide* guide) {
                                    // The mask comes down on success and failure alike, ahead of
                                    // the early return.
                                    if (hide_loading_mask) hide_loading_mask();
                                    if (guide && guide->IsReady()) return;
                                    // A guide that is missing or not ready ends its task, clears
                                    // the stored map callback and resets the queue.
                                    CompleteHomeGuideTask(task);
                                    if (auto* queue = TaskLinkManager::InstanceOrNull())
                                      queue->StopAndResetQueue();
                                  });
      });
}

bool JourneyUILogic::CanShowPendingPaper() const {
  const JourneyDataManager* journey = Classic();
  // Needed just to receive the result; this check asks only whether a paper is waiting.
  int paper = -1;
  return journey && journey->TryGetNextPendingPaper(paper) && !Ui().IsUIOpen(Panels::JOURNEY_MISSIONS_PAPER);
}

void JourneyUILogic::EnqueuePendingPaperTask() {
  const JourneyDataManager* journey = Classic();
  int paper = -1;
  if (!journey || !journey->TryGetNextPendingPaper(paper) ||
      HasQueued(TaskNameStringConfig::TASK_JOURNEY_PENDING_PAPER) ||
      !HasPanel(Panels::JOURNEY_MISSIONS_PAPER))
    return;
  Insert(
      TaskNameStringConfig::TASK_JOURNEY_PENDING_PAPER, TaskNamePriorityConfig::TASK_JOURNEY_PENDING_PAPER,
      [this] { return CanShowPendingPaper(); }, [this](const TaskItemPtr& task) { ShowPendingPaper(task); });
}

void JourneyUILogic::ShowPendingPaper(const TaskItemPtr& task) {
  const JourneyDataManager* journey = Classic();
  int paper = -1;
  // Also the normal end of the chain: once no paper is left, the task finishes.
  if (!journey || !journey->TryGetNextPendingPaper(paper)) return Finish(task);
  auto data = std::make_shared<JourneyMissionsPaperUIData>();
  data->PaperIndex = paper;
  const std::weak_ptr<TaskItemBase> weak = task;
  // One task shows the waiting papers in turn. With two pending, closing the first as consumed
  // shows the second, and closing that finds none and finishes. A paper closed without being
  // consumed ends the task at once, so it is not shown again in a loop.
  data->OnClosed = [this, weak](bool consumed) {
    const TaskItemPtr held = weak.lock();
    if (consumed && held) return ShowPendingPaper(held);
    Finish(held);
  };
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameNoteDlg,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
  Ui().ShowUI<UIPanelBase>(Panels::JOURNEY_MISSIONS_PAPER, data, this, [task, data](UIPanelBase* panel) {
    // The task may have been finished by OnClosed already, in which case nothing is left to clean
    // up.
    if (panel || task->CheckTaskFinish()) return;
    Finish(task);
    data->OnDelete();
  });
}

void JourneyUILogic::AddOpenJourneyTipTask() {
  JourneyDataManager* journey = Classic();
  if (!journey || !HasPanel(Panels::JOURNEY_ENTER_GAME_TIP)) return;
  // Lowered while the tip waits in the queue and raised when its task starts, so it tells whether
  // the tip has had its turn.
  journey->IsJourneyTipViewHasOpen = false;
  Insert(
      TaskNameStringConfig::TASK_JOURNEY_TIP, TaskNamePriorityConfig::TASK_JOURNEY_TIP,
      [] { return !Ui().IsUIOpen(Panels::JOURNEY_ENTER_GAME_TIP); },
      [this](const TaskItemPtr& task) {
        if (JourneyDataManager* now = Classic()) now->IsJourneyTipViewHasOpen = true;
        auto data = std::make_shared<JourneyEnterGameTipUIData>();
        data->m_TaskItem = task;
        OpenEnterGameTip(std::move(data));
      });
}

void JourneyUILogic::OpenEnterGameTip(std::shared_ptr<JourneyEnterGameTipUIData> data) {
  if (Ui().IsUIOpen(Panels::JOURNEY_ENTER_GAME_TIP)) return;
  // Callers without a task may pass null; the empty data has no task, and Finish accepts that.
  if (!data) data = std::make_shared<JourneyEnterGameTipUIData>();
  data->TotalSeconds = GetLevelTotalTime();
  // A tip that cannot load must not hold the level's queue.
  Ui().ShowUI<UIPanelBase>(
      Panels::JOURNEY_ENTER_GAME_TIP, data, this,
      [data](UIPanelBase* panel) {
        if (!panel) Finish(data->m_TaskItem);
      },
      "come");
}

void JourneyUILogic::CloseEnterGameTip() { Ui().CloseUI(Panels::JOURNEY_ENTER_GAME_TIP); }

// ---- Levels

bool JourneyUILogic::CanEnterLevelGame(int journey_level_id) const {
  const JourneyDataManager* journey = Classic();
  if (!journey) return false;
  if (Themed()) return Cycles()->CanEnterLevel(journey_level_id);
  int file = 0;
  // Level 1 is open even when LevelId() is 0. With LevelId() at 7, levels 1 to 7 may be entered,
  // provided the level has a file id.
  return journey->State() == JourneySate::Unlock && journey_level_id >= 1 &&
         journey_level_id <= std::max(1, journey->LevelId()) &&
         journey->TryGetLevelJsonId(journey_level_id, file);
}

bool JourneyUILogic::EnterLevelGame(int journey_level_id) {
  JourneyDataManager* journey = Classic();
  JourneyNewDataManager* cycles = Cycles();
  if (!journey) return false;
  // Has to precede the checks below, which ask the cycle that is current after it.
  if (cycles) cycles->StartPendingCycleIfNeeded();
  const bool themed = Themed();
  if (themed && !cycles->CanEnterLevel(journey_level_id)) {
    DebugUtility::Log(kTag, Format("JourneyNew level start blocked. levelId={0}, ", journey_level_id),
                      Format("maxLevel={0}", cycles->MaxLevel()));
    return false;
  }
  // The data manager records the start before the game switches. A refusal up to here leaves the
  // player on the current screen, and the caller handles false.
  const bool started =
      themed ? cycles->OnGameStart(journey_level_id) : journey->OnGameStart(journey_level_id);
  if (!started) {
    DebugUtility::Log(kTag, Format("Journey level start blocked. levelId={0}", journey_level_id));
    return false;
  }
  MainGameBase::Instance().SwitchGame(MainScreen::MainLevelState, EStartFrom::BUILD_GAME,
                                      GamePlayType::Journey);
  return true;
}

// Hides the home screen and raises the black mask for the way from map to level. EnterLevelFromMap
// lowers the mask again if no level starts.
void JourneyUILogic::HideHomeForMapLeave() {
  if (auto* home = LogicManager::Find<HomeUILogic>()) home->HideVisuallyForJourneyEnter();
  if (MainGameBase* root = MainGameBase::InstanceOrNull(); root && root->BlackMask())
    root->BlackMask()->SetActive(true);
}

void JourneyUILogic::EnterLevelFromMap(int journey_level_id) {
  auto* home = LogicManager::Find<HomeUILogic>();
  // The home screen gets the first try; if it takes the level on, starting it here too would start
  // it twice.
  if (home && home->EnterJourneyGameSkipHomeOutro(journey_level_id)) return;
  if (EnterLevelGame(journey_level_id)) return;
  // Both ways were refused, and a mask left up would keep the screen black.
  if (MainGameBase* root = MainGameBase::InstanceOrNull(); root && root->BlackMask())
    root->BlackMask()->SetActive(false);
}

void JourneyUILogic::OnGameComplete(int star_num) {
  JourneyDataManager* journey = Classic();
  if (!journey || journey->State() != JourneySate::Unlock) return;
  if (Themed()) {
    // The stars go to one manager only, the one that started the level in EnterLevelGame.
    Cycles()->OnJourneyGameComplete(star_num);
  } else {
    journey->OnGameComplete(star_num);
  }
}

void JourneyUILogic::OpenComplete() {
  const JourneyDataManager* journey = Classic();
  auto data = std::make_shared<JourneyCompleteUIData>();
  // May be null, so the win panel has to cope with missing settlement data.
  data->SettlementData = journey ? journey->TempData() : nullptr;
  if (const MvpGamePageController* page = MvpGamePageController::InstanceOrNull()) {
    data->FennowCupType = page->GetFennowCupChipsType();
    data->FennowCupCatCount = page->GetFennowCupChipsCount();
  }
  Ui().ShowUI<UIPanelBase>(Panels::JOURNEY_COMPLETE, data, this, [](UIPanelBase* panel) {
    // Without its panel the win would leave the player on a hidden board.
    if (!panel) {
      DebugUtility::LogWarning(kTag, "The journey win panel could not open; going home");
      if (auto* complete = LogicManager::Find<LevelCompleteUILogic>()) complete->BackHome();
    }
  });
}

void JourneyUILogic::CloseComplete() {
  if (Ui().IsUIOpen(Panels::JOURNEY_COMPLETE)) {
    Ui().CloseUI(Panels::JOURNEY_COMPLETE);
  } else {
    // With no open panel to close, the end of the win is passed on directly, so the data manager
    // does not miss it.
    OnCompleteClosed();
  }
}

void JourneyUILogic::OnCompleteClosed() {
  if (Themed()) {
    Cycles()->OnGameCompleteEnd();
  } else if (JourneyDataManager* journey = Classic()) {
    journey->OnGameCompleteEnd();
  }
}

void JourneyUILogic::OnCompleteClosedToJourneyLevel(int journey_level_id) {
  // Runs before the cap is read, so that any change it makes to the level progress counts.
  OnCompleteClosed();
  const JourneyDataManager* journey = Classic();
  int cap = std::max(1, journey ? journey->LevelId() : 1);
  if (Themed()) cap = std::min(cap, Cycles()->MaxLevel());
  // A level outside 1 to cap becomes the cap. With LevelId() 8 and MaxLevel() 10 the cap is 8: a
  // request for 5 starts 5, while 0 or 12 starts 8. With LevelId() 11 the themed cap is 10.
  const int level = journey_level_id >= 1 && journey_level_id <= cap ? journey_level_id : cap;
  // The panel is gone by now: a refused start must not leave the player on the hidden board.
  if (!EnterLevelGame(level)) {
    if (auto* complete = LogicManager::Find<LevelCompleteUILogic>()) complete->BackHome();
  }
}

void JourneyUILogic::OnCompleteClosedToHome() {
  // The win is closed in the data before the home screen appears, so home reads the settled state.
  OnCompleteClosed();
  if (auto* complete = LogicManager::Find<LevelCompleteUILogic>()) complete->BackHome();
}

int JourneyUILogic::GetLevelTotalTime() const {
  const JourneyDataManager* journey = Classic();
  // A total of 0 keeps the level's countdown from starting.
  return journey ? journey->GetLevelTotalTime() : 0;
}

int JourneyUILogic::GetLevelBestStar() const {
  const JourneyDataManager* journey = Classic();
  return journey ? journey->GetLevelBestStar() : 0;
}

bool JourneyUILogic::CanShowGuideTip() const {
  const JourneyDataManager* journey = Classic();
  // False without a journey, since there would be nowhere to record that the tip was shown.
  return journey && !journey->HasShowGuideTip();
}

void JourneyUILogic::MarkGuideTipShown() {
  if (JourneyDataManager* journey = Classic()) journey->SetHasShowGuideTip(true);
}

}  // namespace purlwick
