// The race: its panels, the answers it needs from home and the avatars, its start as a level's play begins,
// and its rows in the win's steps, both win screens and home. Its save file and logic are rows of boot's
// tables of managers and logics.

#include "boot/features/race.h"

#include "boot/registry.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "features/events/race/model/race_data.h"
#include "features/events/race/model/race_hooks.h"
#include "features/events/race/model/race_ui_logic.h"
#include "features/events/race/ui/race_home.h"
#include "features/events/race/ui/race_popups.h"
#include "features/events/race/ui/race_view.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "home/popups/user_profile.h"
#include "home/screen/home_rows.h"
#include "home/screen/home_ui_runtime.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "puzzle/page/flow/win_steps.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick::features::race {
namespace {

FennowFlightUILogic* Logic() { return LogicManager::Find<FennowFlightUILogic>(); }

FennowFlightDataManager* Race() { return FennowFlightDataManager::BoundOrNull(); }

int RandomAvatar(int excluded) { return UserProfileView::GetRandomProfileId(excluded); }

std::string AvatarSprite(int id, bool large) {
  return large ? UserProfileView::GetHeadAvatarName(id) : UserProfileView::GetItemAvatarName(id);
}

}  // namespace

// Ends once a finished round's settlement is over, at once when no round waits.
Task<> RaceSettlement(WinSettlementFacts) {
  FennowFlightUILogic* logic = Logic();
  if (!logic) co_return;
  const CompletionSource<> done;
  logic->TryShowSettlementFromGame([done] { done.SetResult(); });
  co_await done;
}

// The standings strip beside the level button, for as long as it asks.
void QueueStandingsTip(const WinScreenFacts& facts) {
  TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  if (!queue || queue->HasTask(TaskNameStringConfig::TASK_FENNOW_FLIGHT_SETTLEMENT_TIP)) return;
  auto strip =
      LevelCompleteFennowFightTips::Of(facts.screen, facts.screen.GetComponentInParent<UIPanelBase>());
  Ref<Node> screen = &facts.screen;
  queue->InsertTask(std::make_shared<TaskItemBase>(
      screen, TaskNameStringConfig::TASK_FENNOW_FLIGHT_SETTLEMENT_TIP,
      TaskNamePriorityConfig::TASK_FENNOW_FLIGHT_SETTLEMENT_TIP,
      [strip] {
        FennowFlightUILogic* logic = Logic();
        return strip->IsValid() && logic && logic->ShouldShowSettlementTips();
      },
      [strip, screen](const std::shared_ptr<TaskItemBase>& task) {
        FennowFlightDataManager* race = Race();
        if (!race) return task->SetAsFinish();
        const RaceData shown = race->SettlementTipsData() ? *race->SettlementTipsData() : race->CurRace();
        const float seconds = strip->Show(shown);
        race->ClearSettlementTipsData();
        std::weak_ptr<TaskItemBase> weak = task;
        Tween::DelayedCall(screen, seconds, [weak, strip] {
          if (auto held = weak.lock()) held->SetAsFinish();
        });
      }));
}

// The standings strip beside the journey's win panel's Continue, for as long as it asks; also without the
// logic, whose absence only keeps it hidden.
void QueueJourneyWinStrip(const JourneyCompleteFacts& facts) {
  TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  if (!queue || queue->HasTask(TaskNameStringConfig::TASK_FENNOW_FLIGHT_SETTLEMENT_TIP)) return;
  auto* panel = facts.panel.GetComponent<UIPanelBase>();
  auto strip = LevelCompleteFennowFightTips::Of(facts.panel, panel);
  const Ref<Node> owner = &facts.panel;
  queue->InsertTask(std::make_shared<TaskItemBase>(
      owner, TaskNameStringConfig::TASK_FENNOW_FLIGHT_SETTLEMENT_TIP,
      TaskNamePriorityConfig::TASK_FENNOW_FLIGHT_SETTLEMENT_TIP,
      [strip] {
        const auto* logic = Logic();
        return strip->IsValid() && logic && logic->ShouldShowSettlementTips();
      },
      [strip, owner](const TaskItemPtr& task) {
        FennowFlightDataManager* race = FennowFlightDataManager::InstanceOrNull();
        if (!race || !race->IsBound()) return task->SetAsFinish();
        const RaceData shown = race->SettlementTipsData() ? *race->SettlementTipsData() : race->CurRace();
        const float seconds = strip->Show(shown);
        race->ClearSettlementTipsData();
        if (seconds <= 0) return task->SetAsFinish();
        const std::weak_ptr<TaskItemBase> weak = task;
        Tween::DelayedCall(owner, seconds, [weak, strip] {
          if (auto held = weak.lock()) held->SetAsFinish();
        });
      }));
}

void Register(GameRegistry& game) {
  using Panels = UIStringConfig;
  game.AddPanel<FennowFlightUIView>(Panels::FENNOW_FLIGHT, ELayers::NOTICE, "FennowFlight",
                                    "FennowFightMainView");
  game.AddPanel<FennowFlightWelcome>(Panels::FENNOW_FLIGHT_WELCOME, ELayers::NOTICE, "FennowFlight",
                                     "FennowFlightWelcome");
  game.AddPanel<FennowFlightHelpView>(Panels::FENNOW_FLIGHT_HELP, ELayers::NOTICE, "FennowFlight",
                                      "FennowFightHelp");
  game.AddPanel<FennowFlightReward>(Panels::FENNOW_FLIGHT_REWARD, ELayers::NOTICE, "FennowFlight",
                                    "FennowFlightReward");

  // The panels keep their defaults, which the UI manager answers.
  RaceHooks::Current() = {
      .isHomeOpen = HomeUIRuntime::IsOpen,
      .isHomeAnimating = HomeUIRuntime::IsAnimating,
      .randomAvatar = RandomAvatar,
      .avatarSprite = AvatarSprite,
  };
  game.AddStopped([] { RaceHooks::Current() = {}; });
}

// ---- Its rows

// Every won level is a step, once the other events have counted it.
void OnWin(WonLevel&) {
  if (FennowFlightUILogic* logic = Logic()) logic->OnGameComplete();
}

// The first level played after the welcome sets the bots off, and a player already racing needs no
// first-time guide.
void StartIfArmed() {
  if (FennowFlightDataManager* race = Race()) {
    race->StartRaceIfArmed();
    race->SkipGuide();
  }
}

// Once the bars have settled: the race opens at its level, then a new period's welcome.
void QueueWelcomeOnWinScreen(const WinScreenFacts&) {
  FennowFlightUILogic* logic = Logic();
  if (!logic) return;
  logic->CheckActive();
  logic->EnqueueWelcomeTask(FennowFlightWelcomeSource::MainLineSettlement);
}

float HideTip(const WinScreenFacts& facts) {
  return LevelCompleteFennowFightTips::PlayHideAnimationOf(facts.screen);
}

void CheckActiveOnJourneyWin(const JourneyCompleteFacts&) {
  FennowFlightUILogic* logic = Logic();
  if (!logic) return;
  logic->CheckActive();
  logic->EnqueueWelcomeTask(FennowFlightWelcomeSource::JourneySettlement);
}

float HideJourneyWinStrip(const JourneyCompleteFacts& facts) {
  return LevelCompleteFennowFightTips::PlayHideAnimationOf(facts.panel);
}

void CheckActiveOnHome(const HomeFacts&) {
  if (FennowFlightUILogic* logic = Logic()) logic->CheckActive();
}

// A finished round's settlement, then a new period's welcome.
void QueueSettlementAndWelcome(const HomeFacts&) {
  FennowFlightUILogic* logic = Logic();
  if (!logic) return;
  logic->EnqueueSettlementTask(FennowFlightOpenSource::Home);
  logic->EnqueueWelcomeTask(FennowFlightWelcomeSource::Home);
}

}  // namespace purlwick::features::race
