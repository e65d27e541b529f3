// The journey's feature logic: the one way other screens open its maps and popups, queue its tasks, start a
// journey level and open its win panel. It picks the classic or the themed operations by whether a themed
// cycle is in force (JourneyNewDataManager::IsExperimentEnabled). The logic manager keeps it for the run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class Button;

enum class JourneyWelcomeSource { Home = 0, MainLineSettlement = 1, JourneySettlement = 2 };

// The classic map's argument.
class JourneyMainUIData : public UIDataBase {
 public:
  std::function<void()> OnClosed;
};

// A themed map's argument. The debug fields serve the debug panel's previews only.
class JourneyBaseMainUIData : public UIDataBase {
 public:
  std::function<void()> OnClosed;
  bool IsDebugPreview = false;
  int DebugCurrentLevelId = 1;
  int DebugMaxLevelId = 20;
  bool DebugPeriodCompleted = false;
  std::function<int(int)> DebugGetStarCount;
  std::function<void(int)> DebugOnLevelClick;
};

class JourneyWelcomeUIData : public UIDataBase {
 public:
  void OnDelete() override;

  bool IsDebugPreview = false;
  JourneyWelcomeSource Source = JourneyWelcomeSource::Home;
  std::function<void()> OnSettlementBuy;
};

class JourneyEndedUIData : public UIDataBase {
 public:
  std::string Source;
};

class JourneyEnterGameTipUIData : public UIDataBase {
 public:
  int TotalSeconds = 0;
};

class JourneyMissionsPaperUIData : public UIDataBase {
 public:
  void OnDelete() override {
    OnClosed = nullptr;
    UIDataBase::OnDelete();
  }

  int PaperIndex = -1;
  // True when the paper was read to its end and left the pending list.
  std::function<void(bool consumed)> OnClosed;
};

class JourneyUILogic : public BaseLogic {
 public:
  // ---- Maps
  void OpenUI() override;
  void OpenNewThemeMain(int theme_id, std::shared_ptr<JourneyBaseMainUIData> data,
                        std::function<void()> on_closed);
  bool IsAnyNewMainOpen() const;
  bool IsAnyNewMainOpenOrOpening() const;
  static std::string MapPanelOfTheme(int theme_id);
  static std::string WelcomePanelOfTheme(int theme_id);

  // ---- Popup tasks
  void CheckActive();
  void EnqueueWelcomeTask(JourneyWelcomeSource source, std::function<void()> on_settlement_buy);
  bool CanShowWelcome() const;
  bool IsAnyJourneyWelcomeOpen() const;
  void ShowCurrentWelcome(std::shared_ptr<JourneyWelcomeUIData> data);
  void EnqueuePeriodEndedTask() { EnqueuePeriodEndedTask("homepage_scr"); }
  void EnqueuePeriodEndedTask(const std::string& source);
  // The hand on home's journey button, once the welcome has been seen; the map it opens finishes the task
  // when it closes.
  void EnqueueHomeGuideTask(Ref<Button> target_button, std::function<void()> show_loading_mask,
                            std::function<void()> hide_loading_mask);
  bool CanShowHomeGuide(const Ref<Button>& target_button) const;
  void CompleteHomeGuideTask(const TaskItemPtr& task);
  void EnqueuePendingPaperTask();
  bool CanShowPendingPaper() const;
  void ShowPendingPaper(const TaskItemPtr& task);
  void AddOpenJourneyTipTask();
  void OpenEnterGameTip(std::shared_ptr<JourneyEnterGameTipUIData> data);
  void CloseEnterGameTip();

  // ---- Levels
  // False, logged, when the level cannot be started; the player stays where they are.
  bool EnterLevelGame(int journey_level_id);
  // Whether EnterLevelGame would start the level: a screen that closes itself before it asks checks this
  // first, so that a refusal leaves it open.
  bool CanEnterLevelGame(int journey_level_id) const;
  // A map is leaving for a level: home, when the map is over it, turns invisible and inert, and the screen
  // goes black until the board is ready.
  static void HideHomeForMapLeave();
  // The map's outro is over: the level starts through home when home is open (it leaves without an outro of
  // its own), else here.
  void EnterLevelFromMap(int journey_level_id);
  void OnGameComplete(int star_num);
  void OpenComplete();
  void CloseComplete();
  void OnCompleteClosed();
  void OnCompleteClosedToJourneyLevel(int journey_level_id);
  void OnCompleteClosedToHome();
  int GetLevelTotalTime() const;
  int GetLevelBestStar() const;
  bool CanShowGuideTip() const;
  // The guide tip of the first journey level has been shown.
  void MarkGuideTipShown();

  // Whether a panel of that name is registered: the journey's tasks skip what this build has no panel for.
  static bool HasPanel(std::string_view name);

 private:
  static bool Themed();
  static void Finish(const TaskItemPtr& task);
  void Insert(const char* name, int priority, std::function<bool()> condition, TaskItemBase::Action action);

  std::function<void()> pending_journey_main_closed_;
};

}  // namespace purlwick
