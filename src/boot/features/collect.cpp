// The collect event: its panels and the answers it needs from the level screen, the introductions, the
// settings and home, its rows in every flow it joins (home, a level's entry, the win's steps and both win
// screens) and its answers to the level page and the HUD. Its save file and logic are rows of boot's tables
// of managers and logics.

#include "boot/features/collect.h"
#include "base/format.h"

#include "boot/registry.h"
#include "debug/overlays/idle_timer_debug_display.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "features/events/collect/ui/collect_entrance.h"
#include "features/events/collect/ui/collect_item_bar.h"
#include "features/events/collect/ui/collect_page_view.h"
#include "features/events/collect/ui/collect_reward_view.h"
#include "features/events/collect/ui/collect_settle_presenter.h"
#include "features/events/collect/ui/collect_welcome_view.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/settings.h"
#include "home/screen/home_resource_entries.h"
#include "home/screen/home_rows.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/guide_tip_panel.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/rules/level_runtime.h"
#include "settlement/introductions/booster_introduction.h"
#include "settlement/introductions/obstacle_introduction.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick::features::collect {
namespace {

CollectUILogic* Logic() { return LogicManager::Find<CollectUILogic>(); }

bool ShowCollectGuideTip(const std::string& text, TaskItemPtr task) {
  GameUIPanelBase* hud = GameUIPanelBase::Current();
  if (!hud) return false;
  hud->GetGuideTip().Show(text, GameGuidePanelType::Collect, std::move(task));
  if (CollectUILogic* logic = Logic()) logic->OnGudieFirst();
  return true;
}

bool FlyChipToBar(const MvpLevelRuntime& runtime, std::optional<Vec2> start,
                  std::function<void()> on_arrived) {
  GameUIPanelBase* hud = GameUIPanelBase::Current();
  if (!hud) return false;
  hud->RefreshCollectBar(&runtime, start, std::move(on_arrived));
  return true;
}

bool HasBoosterIntroPending() {
  const auto* intro = LogicManager::Find<ItemUnlockedUILogic>();
  return intro && intro->HasPopPanelTasks();
}

bool HasObstacleIntroPending(const MvpLevelRuntime& runtime) {
  const auto* intro = LogicManager::Find<ObstacleUILogic>();
  return intro && intro->HasPopPanelTasks(&runtime);
}

void RefreshDebugChipInfo(const MvpLevelRuntime& runtime) {
  PurlwickIdleTimerDebugDisplay::RefreshCollectChipInfo(&runtime);
}

void PlayChipTopBar(int, std::function<void()> on_end) {
  CollectSettlePresenter::PlayChipTopBar(std::move(on_end));
}

bool IsContentOpen(E_HomeActivityResourceEntryId id) {
  return id != E_HomeActivityResourceEntryId::CollectHat || CollectDataManager::AbIsOpen();
}

void GuardQuit(std::function<void()> quit) {
  CollectUILogic* logic = Logic();
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  const MvpLevelRuntime* runtime = page ? page->Runtime() : nullptr;
  if (!logic || !runtime) return quit();
  logic->OpenLevelQuit(std::move(quit), runtime->Config().collectChipNum, runtime->Config().collectChipType);
}

}  // namespace

// ---- Its rows

// The win screen's earned row: the chips this win added, beside the coins.
void ShowEarnedChips(const WinScreenFacts& screen) {
  const Ref<Node> item = UGUIUtil::FindChildTransform(&screen.screen, "CollectItem");
  std::string icon;
  int count = 0;
  if (const CollectUILogic* logic = Logic()) logic->GetRewardItemIconAndName(icon, count);
  const bool shows = count >= 1 && !icon.empty();
  UGUIUtil::SetActive(item, shows);
  if (!shows) return;
  const auto* panel = screen.screen.GetComponent<UIPanelBase>();
  TextureManager::Instance().SetScopedTargetSprite(
      std::string(TextureManager::CommonChipsBigSpritePath) + icon + ".png",
      UGUIUtil::FindChildImage(item, "CollectItemIcon"), panel ? panel->GetAssetScope() : nullptr);
  UGUIUtil::SetText(UGUIUtil::FindChildText(item, "CollectItemNum"), Format("x{0}", count));
}

// The chips count up in the top bar, then this win's rewards.
void SettleRewards(const WinScreenFacts&, std::function<void()> done) {
  CollectUILogic* logic = Logic();
  if (!logic) return done();
  logic->TryShowSettleRewards(std::move(done));
}

// The welcome of a new period.
void QueueWinScreenWelcome(const WinScreenFacts&) {
  if (CollectUILogic* logic = Logic()) logic->EnqueueWelcomeTask("Complete");
}

void SettleJourneyRewards(const JourneyCompleteFacts&, std::function<void()> done) {
  CollectUILogic* logic = Logic();
  if (!logic) return done();
  logic->TryShowSettleRewards(std::move(done));
}

void QueueJourneyWinWelcome(const JourneyCompleteFacts&) {
  if (CollectUILogic* logic = Logic()) logic->EnqueueWelcomeTask("Complete");
}

bool EarnedChips(std::string& icon, int& count) {
  const CollectUILogic* logic = Logic();
  if (!logic) return false;
  logic->GetRewardItemIconAndName(icon, count);
  return true;
}

// The first meeting with the chips gets its guide (which the start tips give way to), and a timed level its
// tip, once.
void QueueLevelEntryTips(LevelEntryFacts& entry) {
  CollectUILogic* logic = Logic();
  if (!logic || !entry.runtime) return;
  const bool chips = entry.runtime->Config().collectChipType != CollectChipType::NONE;
  if (chips && !entry.introductions_queued) logic->AddGuideTipTask();
  logic->AddCollectTimeTipsTask(entry.runtime);
  entry.other_guides_due |= chips && !logic->HasGudieFirst();
}

// The welcome of a new period, among home's greetings.
void QueueHomeWelcome(const HomeFacts&) {
  if (CollectUILogic* logic = Logic()) logic->EnqueueWelcomeTask("Home");
}

// The chips eaten in the level are counted, and a level without chips checks the period. The event knows the
// player by the main-line level: a journey win counts at the level the player has reached there.
void OnWin(WonLevel& win) {
  CollectUILogic* logic = Logic();
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  const MvpLevelRuntime* runtime = page ? page->Runtime() : nullptr;
  if (!logic || !runtime) return;
  const MvpLevelConfig& config = runtime->Config();
  const int level = win.main_line ? win.level : UserLevelDataModelManager::CurrentLevelOrFirst();
  logic->CompleteLevel(config.collectChipType, config.collectChipNum, level);
}

// Analytics hear how many of the level's chips were eaten, in a period with a timer.
void ReportCollectAll(WonLevel&) {
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  const MvpLevelRuntime* runtime = page ? page->Runtime() : nullptr;
  if (!runtime || !AnalyticsManager::HasInstance()) return;
  const CollectDataManager* collect = CollectDataManager::InstanceOrNull();
  const bool timed = collect && collect->PeriodCollectTimerMode() != CollectLevelTimerMode::None;
  const MvpLevelConfig& config = runtime->Config();
  AnalyticsManager::Instance().CollectAll(config.collectChipNum, config.GetCollectChipAssignedCount(), timed);
}

// ---- What the level page asks of it

std::unique_ptr<HudCollectBar> MakeChipBar(Node& node, AssetScope* scope) {
  return std::make_unique<CollectItemBar>(node, scope);
}

void InitializeLevel(MvpLevelRuntime& runtime, bool can_initialize, bool element_guide) {
  if (CollectUILogic* logic = Logic()) logic->InitializeLevel(&runtime, can_initialize, false, element_guide);
}

bool TryAddConsumed(MvpLevelRuntime& runtime, const CatModel& cat) {
  CollectUILogic* logic = Logic();
  return logic && logic->TryAddConsumedCollect(&runtime, &cat);
}

void PlayFly(const MvpLevelRuntime& runtime, std::optional<Vec2> start, std::function<void()> on_arrived) {
  CollectUILogic* logic = Logic();
  if (!logic) return on_arrived();
  logic->PlayCollectFly(&runtime, start, /*accepted_before_timeout=*/true, std::move(on_arrived));
}

// Both the win screen closing and a new level's load end the settled win the chip bar shows.
void ForgetLastSettlement() {
  if (CollectDataManager* collect = CollectDataManager::InstanceOrNull()) collect->ClearLastSettleData();
}

void Register(GameRegistry& game) {
  using Panels = UIStringConfig;
  static constexpr char kFolder[] = "CollectHat";
  game.AddPanel<CollectUIView>(Panels::COLLECT_UI, ELayers::NOTICE, kFolder, "CollectUIView");
  game.AddPanel<CollectRewardUIView>(Panels::COLLECT_REWARD_UI, ELayers::NOTICE, kFolder,
                                     "CollectRewardUIView");
  game.AddPanel<CollectWelcomeUIView>(Panels::COLLECT_WELCOME_UI, ELayers::NOTICE, kFolder, "CollectWelcome");
  game.AddPanel<CollectTimeTipsUIView>(Panels::COLLECT_TIME_TIPS_UI, ELayers::NOTICE, kFolder,
                                       "CollectTimeTips");
  game.AddPanel<CollectQuitLevelUIView>(Panels::COLLECT_LEVEL_QUIT, ELayers::NOTICE, kFolder,
                                        "CollectQuitLevel");

  // The panels and the content gate keep their defaults, which the UI manager and the gate answer.
  CollectHooks::Current() = {
      .hasBoosterIntroPending = HasBoosterIntroPending,
      .hasObstacleIntroPending = HasObstacleIntroPending,
      .flyChipToBar = FlyChipToBar,
      .showGuideTip = ShowCollectGuideTip,
      // The idle-timer lines of the debug read-out hear of every chip collected.
      .refreshDebugChipInfo = RefreshDebugChipInfo,
      .playChipTopBar = PlayChipTopBar,
  };
  // Home's download marks of the event's content follow the event's switch.
  ActivityResourcePreparation::ActivityOpen() = IsContentOpen;
  // Quitting a level that collects chips asks first.
  SettingsUILogic::collecting_quit_guard = GuardQuit;

  game.AddStopped([] {
    ActivityResourcePreparation::ActivityOpen() = nullptr;
    SettingsUILogic::collecting_quit_guard = nullptr;
    CollectSettlePresenter::CloseChipTopBar();
    CollectHooks::Current() = {};
  });
}

}  // namespace purlwick::features::collect
