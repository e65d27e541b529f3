// The journey: its panels, its countdown in the HUD, what home and the level page ask of it, and its rows in
// the win's result steps, a level's entry, the win screen and home. Its two save files and its logic are rows
// of boot's tables of managers and logics.

#include "boot/features/journey.h"
#include "base/debug_utility.h"

#include "boot/registry.h"
#include "engine/ui/button.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/jounrey_ended_panel.h"
#include "features/journey/ui/journey_complete.h"
#include "features/journey/ui/journey_complete_box_pop.h"
#include "features/journey/ui/journey_enter_game_tip.h"
#include "features/journey/ui/journey_entrance.h"
#include "features/journey/ui/journey_guide.h"
#include "features/journey/ui/journey_main.h"
#include "features/journey/ui/journey_missions_paper.h"
#include "features/journey/ui/journey_themes.h"
#include "features/journey/ui/journey_time_item.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "features/journey/ui/journey_welcome.h"
#include "features/missions/model/mission_hooks.h"
#include "framework/ui/ugui_manager.h"
#include "home/screen/home_rows.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "puzzle/hud/event_widgets.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/rules/level_runtime.h"
#include "settlement/introductions/obstacle_introduction.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick::features::journey {
namespace {

JourneyUILogic* Logic() { return LogicManager::Find<JourneyUILogic>(); }

JourneyDataManager* Classic() { return JourneyDataManager::BoundOrNull(); }

// A mission whose Go names the journey opens its map, once the journey is open to the player.
void OpenForMission() {
  JourneyUILogic* logic = Logic();
  const JourneyDataManager* journey = Classic();
  if (!logic || !journey) return;
  logic->CheckActive();
  if (journey->State() != JourneySate::Unlock) {
    DebugUtility::LogWarning("Journey", "The journey is not open yet; the mission's Go stays home");
    return;
  }
  logic->OpenUI();
}

}  // namespace

void Register(GameRegistry& game) {
  using Panels = UIStringConfig;

  game.AddPanel<JourneyEnterGameTip>(Panels::JOURNEY_ENTER_GAME_TIP, ELayers::NOTICE, "Journey",
                                     "JourneyEnterGameTip");
  game.AddPanel<JourneyComplete>(Panels::JOURNEY_COMPLETE, ELayers::FEATURE, "Journey", "JourneyComplete");
  game.AddPanel<JourneyCompleteBoxPop>(Panels::JOURNEY_COMPLETE_BOX_POP, ELayers::NOTICE, "Journey",
                                       "JourneyCompleteBoxPop");
  game.AddPanel<JourneyMain>(Panels::JOURNEY_MAIN, ELayers::NOTICE, "Journey", "JourneyMain");
  game.AddPanel<JourneyMissionsPaper>(Panels::JOURNEY_MISSIONS_PAPER, ELayers::NOTICE, "Journey",
                                      "JourneyMissionsPaper");
  game.AddPanel<JounreyEndedPanel>(Panels::JOUNREY_ENDED_PANEL, ELayers::NOTICE, "Journey",
                                   "JounreyEndedPanel");
  game.AddPanel<JourneyWelcome>(Panels::JOURNEY_WELCOME, ELayers::NOTICE, "Journey", "FennowFlightWelcome");
  // The themed cycles' maps and welcomes.
  game.AddPanel<JourneyBeachMain>(Panels::JOURNEY_NEW_MAIN, ELayers::NOTICE, "Journey/JouneryBeach",
                                  "JourneyBeachMain");
  game.AddPanel<JourneyDesertMain>(Panels::JOURNEY_NEW_DESERT_MAIN, ELayers::NOTICE, "Journey/JouneryDesert",
                                   "JouneryDesertMain");
  game.AddPanel<JourneyGardenMain>(Panels::JOURNEY_NEW_GARDEN_MAIN, ELayers::NOTICE, "Journey/JouneryGarden",
                                   "JourneyGardenMain");
  game.AddPanel<JourneyWanjuMain>(Panels::JOURNEY_NEW_WANJU_MAIN, ELayers::NOTICE, "Journey/Jounerywanju",
                                  "JourneywanjuMain");
  game.AddPanel<JourneyBeachWelcome>(Panels::JOURNEY_NEW_BEACH_WELCOME, ELayers::NOTICE,
                                     "Journey/JouneryBeach", "JourneyBeachWelcome");
  game.AddPanel<JourneyDesertWelcome>(Panels::JOURNEY_NEW_DESERT_WELCOME, ELayers::NOTICE,
                                      "Journey/JouneryDesert", "JourneyDesertWelcome");
  game.AddPanel<JourneyGardenWelcome>(Panels::JOURNEY_NEW_GARDEN_WELCOME, ELayers::NOTICE,
                                      "Journey/JouneryGarden", "JourneGardenWelcome");
  game.AddPanel<JourneyWanjuWelcome>(Panels::JOURNEY_NEW_WANJU_WELCOME, ELayers::NOTICE,
                                     "Journey/Jounerywanju", "JourneywanjuWelcome");
  game.AddPanel<JourneyGuide>(Panels::JOURNEY_GUIDE, ELayers::NOTICE, "Journey", "JourneyGuide");

  MissionHooks::Current().open_journey = OpenForMission;
  game.AddStopped([] { MissionHooks::Current().open_journey = nullptr; });
}

// ---- Its rows

// The period's end, the welcome and the hand on the journey button.
void QueuePeriodEndOnHome(const HomeFacts& facts) {
  JourneyUILogic* logic = Logic();
  if (!logic) return;
  logic->EnqueuePeriodEndedTask();
  logic->EnqueueWelcomeTask(JourneyWelcomeSource::Home, nullptr);
  Node* entrance = facts.home.Find(JourneyEntrance::NodePath);
  const auto home_mask = [](bool show) {
    if (auto* panel = UGUIManager::Instance().GetUIPanelItem<UIPanelBase>(UIStringConfig::MAIN_UI)) {
      if (show) {
        panel->ShowTouchMask();
      } else {
        panel->HideTouchMask();
      }
    }
  };
  logic->EnqueueHomeGuideTask(
      entrance ? entrance->GetComponent<Button>() : nullptr, [home_mask] { home_mask(true); },
      [home_mask] { home_mask(false); });
}

void QueueStoryPaper(const HomeFacts&) {
  if (JourneyUILogic* logic = Logic()) logic->EnqueuePendingPaperTask();
}

// The period's end and the welcome, which may lead home to the guides.
void QueuePeriodEndOnWinScreen(const WinScreenFacts&) {
  JourneyUILogic* logic = Logic();
  if (!logic) return;
  logic->EnqueuePeriodEndedTask("game_end_scr");
  logic->EnqueueWelcomeTask(JourneyWelcomeSource::MainLineSettlement, [] {
    if (auto* complete = LogicManager::Find<LevelCompleteUILogic>()) complete->CloseUIToHome();
  });
}

void QueueResultOnJourneyWin(const JourneyCompleteFacts& panel) { panel.queue_result(); }

// The period's end and the welcome, whose buy button leads home.
void QueuePeriodEndOnJourneyWin(const JourneyCompleteFacts& panel) {
  JourneyUILogic* logic = Logic();
  if (!logic) return;
  logic->EnqueuePeriodEndedTask("game_end_scr");
  logic->EnqueueWelcomeTask(JourneyWelcomeSource::JourneySettlement, panel.welcome_go_home);
}

// A journey win: the countdown stops and reports the stars, which the journey settles at once (stars,
// chests, papers), with the level as it was before this win still in force for the steps before it.
void CompleteOnHud(WonLevel& won) {
  if (won.main_line) return;
  if (GameUIPanelBase* hud = GameUIPanelBase::Current()) hud->CompleteJourney();
}

void CheckActive(WonLevel&) {
  if (JourneyUILogic* logic = Logic()) logic->CheckActive();
}

void CheckActiveOnHome(const HomeFacts&) {
  if (JourneyUILogic* logic = Logic()) logic->CheckActive();
}

// Once the next level is saved, so that a cycle the win unlocks is ready at this settlement.
void RefreshCycles(WonLevel&) {
  auto* cycles = JourneyNewDataManager::InstanceOrNull();
  if (cycles && cycles->IsBound()) cycles->RefreshAtSettlement();
}

// The time tip hands the level's time over to the countdown.
void QueueTimeTip(LevelEntryFacts& facts) {
  if (facts.main_line) return;
  if (JourneyUILogic* logic = Logic()) logic->AddOpenJourneyTipTask();
}

// ---- What home and the level page ask of it

std::unique_ptr<HudJourneyTimer> MakeTimer(Node& node, AssetScope*) {
  return std::make_unique<JourneyTimeItem>(node);
}

bool EnterLevel(int journey_level_id) {
  JourneyUILogic* logic = Logic();
  return logic && logic->EnterLevelGame(journey_level_id);
}

bool CoversHome() {
  const JourneyUILogic* logic = Logic();
  return logic && (UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::JOURNEY_MAIN) ||
                   logic->IsAnyNewMainOpenOrOpening());
}

int LevelFile() {
  const JourneyDataManager* journey = Classic();
  return journey ? journey->LevelJsonId() : 0;
}

int PlayLevel() {
  const JourneyDataManager* journey = Classic();
  return journey ? journey->GetCurrentPlayLevelId() : 0;
}

// A level already crowned with three stars can't be farmed for event content; nor does a board that opens an
// obstacle's introduction carry any.
bool HoldsBackBonus(const MvpLevelConfig& board) {
  const JourneyUILogic* logic = Logic();
  if (logic && logic->GetLevelBestStar() == 3) return true;
  const auto* intro = LogicManager::Find<ObstacleUILogic>();
  if (!intro) return false;
  const MvpLevelRuntime runtime(board);
  return intro->HasPopPanelTasks(&runtime);
}

bool WaitsForTip() {
  const JourneyDataManager* journey = Classic();
  return journey && !journey->IsJourneyTipViewHasOpen;
}

bool HalfwayShown() {
  const JourneyDataManager* journey = Classic();
  return journey && journey->HasShownHalfwayPrompt(journey->GetCurrentPlayLevelId());
}

void MarkHalfwayShown() {
  if (JourneyDataManager* journey = Classic())
    journey->MarkHalfwayPromptShown(journey->GetCurrentPlayLevelId());
}

void Restarted() {
  if (JourneyDataManager* journey = Classic()) journey->OnLevelRestart();
}

void OpenWin() {
  if (JourneyUILogic* logic = Logic()) logic->OpenComplete();
}

}  // namespace purlwick::features::journey
