// The shop, the piggy bank and the pinata: their saved records and logics, their rows in the win and on home,
// and the answers they need from the boosters, the home screen and the level in play.

#include "boot/registry.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "features/shop/model/shop_purchases.h"
#include "framework/ui/ugui_manager.h"
#include "home/screen/home_rows.h"
#include "home/screen/home_ui_runtime.h"
#include "player/model_names.h"
#include "player/panel_names.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/guide_tip_panel.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/game_page_controller.h"

namespace purlwick::features::shop {
namespace {

bool AreAllBoostersUnlocked() {
  const int level = PurlwickToolConfig::GetToolUnlockProgressLevelOneBased();
  return PurlwickToolConfig::IsUnlocked(PurlwickToolKind::Magnet, level) &&
         PurlwickToolConfig::IsUnlocked(PurlwickToolKind::Claw, level) &&
         PurlwickToolConfig::IsUnlocked(PurlwickToolKind::Shrinker, level);
}

bool HasPinataGuideTarget() {
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  return page && page->HasPinataGuideTarget();
}

bool ShowPinataGuideTip(const std::string& text, const std::shared_ptr<TaskItemBase>& task) {
  auto* hud = UGUIManager::HasInstance()
                  ? UGUIManager::Instance().GetUIPanelItem<GameUIPanelBase>(UIStringConfig::GameUIPanel)
                  : nullptr;
  if (!hud) return false;
  hud->GetGuideTip().Show(text, GameGuidePanelType::Pinata, task);
  if (auto* pinata = LogicManager::Find<PinataUILogic>()) pinata->SetGuideFinish();
  return true;
}

// Ends once the piggy bank's popups of this win have closed, at once when it has none.
Task<> PiggyBankSettlement(WinSettlementFacts) {
  auto* logic = LogicManager::Find<PiggyBankUILogic>();
  if (!logic) co_return;
  const CompletionSource<> done;
  logic->TryShowSettlementFromGame([done] { done.SetResult(); });
  co_await done;
}

// The journey as the pinata's schedule sees it.
PinataJourneyAccess JourneyForPinata() {
  return {.level_id =
              [] {
                const JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
                return journey && journey->IsBound() ? journey->LevelId() : 1;
              },
          .level_json_id = [](int level_id) -> std::optional<int> {
            const JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
            int json_id = 0;
            if (!journey || !journey->IsBound() || !journey->TryGetLevelJsonId(level_id, json_id))
              return std::nullopt;
            return json_id;
          }};
}

}  // namespace

void Register(GameRegistry& game) {
  using Files = ModelStringConfig;
  // After the shop's own record (1000), which the piggy bank and the purchases share; the purchases deliver
  // what was paid for in an earlier run.
  game.AddDataManager<PiggyBankDataManager>(1010, Files::SHOP_DATA);
  game.AddDataManager<ShopPurchases>(1020, Files::SHOP_DATA);
  // The pinata reads the journey's current level, so it comes after the journey's records (1310, 1320).
  game.AddDataManager<PinataDataManager>(1330, Files::PINATA_DATA);

  game.AddLogic<ShopUILogic>(1740);
  game.AddLogic<PiggyBankUILogic>(1750);
  game.AddLogic<PinataUILogic>(1760);
  game.AddLogic<MoveADSUILogic>(1770);
  game.AddLogic<IapBundle3In1UILogic>(1780);

  ShopUILogic::AreAllBoostersUnlocked = AreAllBoostersUnlocked;
  PiggyBankUILogic::IsHomeOpen = [] { return HomeUIRuntime::IsOpen(); };
  PinataUILogic::Guide() = {.has_guide_target = HasPinataGuideTarget, .show_guide_tip = ShowPinataGuideTip};
  PinataDataManager::Journey() = JourneyForPinata();
  game.AddStopped([] { PinataDataManager::Journey() = {}; });

  using enum WonLevels;
  WinRows& win = WinRows::Current();
  // First of all: the flag belongs to one win.
  win.result_steps.Add(0, {Any, [](WonLevel&) {
                             PiggyBankDataManager::Instance().ClearEligiblePiggyBankSettlementThisWin();
                           }});
  // Once the next level is saved. A journey win on the journey's progress level joins when the journey does.
  win.result_steps.Add(
      850, {MainLine, [](WonLevel&) { PiggyBankDataManager::Instance().OnEligiblePiggyBankSettlement(); }});
  // After the cup's rank-up and before the race's settlement.
  win.settlements.Add(20000, PiggyBankSettlement);

  HomeRows::Current().popups.Add(600, [](const HomeFacts&) {
    if (auto* piggy = LogicManager::Find<PiggyBankUILogic>())
      piggy->TryEnqueueWelcomeTask(PiggyBankWelcomeSource::Home);
  });
}

}  // namespace purlwick::features::shop
