// The collect event: its saved record, its logic, the answers it needs from the level screen, the
// introductions and the level page, and its step of a win.

#include "boot/registry.h"
#include "features/events/collect/model/collect_data.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "player/model_names.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/guide_tip_panel.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/rules/level_runtime.h"
#include "settlement/introductions/booster_introduction.h"
#include "settlement/introductions/obstacle_introduction.h"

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

}  // namespace

void Register(GameRegistry& game) {
  // After the win streak's record, before the daily missions'.
  game.AddDataManager<CollectDataManager>(935, ModelStringConfig::COLLECT_ACT_DATA);
  // After the daily missions' logic.
  game.AddLogic<CollectUILogic>(1710);

  CollectHooks& hooks = CollectHooks::Current();
  hooks.hasBoosterIntroPending = [] {
    const auto* intro = LogicManager::Find<ItemUnlockedUILogic>();
    return intro && intro->HasPopPanelTasks();
  };
  hooks.hasObstacleIntroPending = [](const MvpLevelRuntime& runtime) {
    const auto* intro = LogicManager::Find<ObstacleUILogic>();
    return intro && intro->HasPopPanelTasks(&runtime);
  };
  hooks.flyChipToBar = FlyChipToBar;
  hooks.showGuideTip = ShowCollectGuideTip;

  PageHooks& page = PageHooks::Current();
  page.collect_initialize_level = [](MvpLevelRuntime& runtime, bool can_initialize, bool element_guide) {
    if (CollectUILogic* logic = Logic())
      logic->InitializeLevel(&runtime, can_initialize, false, element_guide);
  };
  page.collect_try_add_consumed = [](MvpLevelRuntime& runtime, const CatModel& cat) {
    CollectUILogic* logic = Logic();
    return logic && logic->TryAddConsumedCollect(&runtime, &cat);
  };
  page.collect_play_fly = [](const MvpLevelRuntime& runtime, std::optional<Vec2> start,
                             std::function<void()> on_arrived) {
    CollectUILogic* logic = Logic();
    if (!logic) return on_arrived();
    logic->PlayCollectFly(&runtime, start, /*accepted_before_timeout=*/true, std::move(on_arrived));
  };
  game.AddStopped([] {
    CollectHooks::Current() = {};
    PageHooks& unplugged = PageHooks::Current();
    unplugged.collect_initialize_level = PageHooks().collect_initialize_level;
    unplugged.collect_try_add_consumed = PageHooks().collect_try_add_consumed;
    unplugged.collect_play_fly = PageHooks().collect_play_fly;
  });

  using enum WonLevels;
  // After the rewards of the level and before the win streak: the chips eaten in the level are counted,
  // and a level without chips checks the period.
  WinRows::Current().result_steps.Add(
      1120, {Any, [](WonLevel& win) {
               CollectUILogic* logic = Logic();
               const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
               const MvpLevelRuntime* runtime = page ? page->Runtime() : nullptr;
               if (!logic || !runtime) return;
               const MvpLevelConfig& config = runtime->Config();
               logic->CompleteLevel(config.collectChipType, config.collectChipNum, win.level);
             }});
}

}  // namespace purlwick::features::collect
