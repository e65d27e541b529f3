// The shop, the piggy bank and the pinata: their panels, their rows in a level's entry, the win and on home,
// and the answers they need from the boosters, the home screen, the journey and the level in play. Their save
// files and logics are rows of boot's tables of managers and logics.

#include <algorithm>

#include "base/scheduler.h"
#include "boot/features/shop.h"

#include "boot/registry.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/missions/model/mission_hooks.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/pinata_placement.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "features/shop/ui/offer_views.h"
#include "features/shop/ui/piggy_bank_complete_view.h"
#include "features/shop/ui/piggy_bank_view.h"
#include "features/shop/ui/pinata_views.h"
#include "features/shop/ui/shop_entrances.h"
#include "features/shop/ui/shop_ui_view.h"
#include "framework/ui/ugui_manager.h"
#include "home/screen/home_rows.h"
#include "home/screen/home_ui_runtime.h"
#include "player/panel_names.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/event_widgets.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/guide_tip_panel.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/page/tracking/attempt_stats.h"
#include "screens/next_level_bubble/level_hint_data_manager.h"
#include "settlement/win/win_screen_rows.h"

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

}  // namespace

// Ends once the piggy bank's popups of this win have closed, at once when it has none.
Task<> PiggyBankSettlement(WinSettlementFacts) {
  auto* logic = LogicManager::Find<PiggyBankUILogic>();
  if (!logic) co_return;
  const CompletionSource<> done;
  logic->TryShowSettlementFromGame([done] { done.SetResult(); });
  co_await done;
}

namespace {

// The journey level still to be won: one past the road's end once a themed road is won to it, so that a
// level of that road is one the player has passed, and none beyond it is scheduled.
int JourneyLevelToWin(const JourneyDataManager& journey) {
  return journey.LevelId() + (journey.IsRoadFinished() ? 1 : 0);
}

// The journey as the pinata's schedule sees it.
PinataJourneyAccess JourneyForPinata() {
  return {.level_id =
              [] {
                const JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
                return journey && journey->IsBound() ? JourneyLevelToWin(*journey) : 1;
              },
          .level_json_id = [](int level_id) -> std::optional<int> {
            const JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
            int json_id = 0;
            if (!journey || !journey->IsBound()) return std::nullopt;
            // A finished road has no level past its last one, though its table would wrap on to one.
            if (journey->IsRoadFinished() && level_id > journey->LevelId()) return std::nullopt;
            if (!journey->TryGetLevelJsonId(level_id, json_id)) return std::nullopt;
            return json_id;
          }};
}

// A journey level due the pinata on a road that has given way to another is one the player can no longer
// have: it goes on to the next win, as a level the player has passed does.
void DeferJourneyPinataOfAnotherRoad() {
  PinataDataManager* schedule = PinataDataManager::InstanceOrNull();
  if (!schedule || !schedule->IsBound()) return;
  const PinataData& due = schedule->Data();
  if (due.HasPendingPinataLevel && due.PendingPinataIsJourney)
    schedule->DeferPendingPinataIfStillCurrent(true, due.PendingPinataLevelId);
}

// ---- The pinata in a won level

// What the win's bookkeeping leaves for the settlements: whether the next level's placement check is still
// loading its board, and whether this level's pinata was collected. The check's load is bound to `check`,
// which the next win drops, and its answer counts only on the page that asked: a board restarted under a
// win that still waits asks again, and the earlier answer, however late, neither ends the later win's wait
// nor tells the schedule of a win twice.
struct PinataWin {
  bool placement_pending = false;
  bool collected = false;
  Lifetime check;

  void Begin() {
    check.Reset();
    placement_pending = collected = false;
  }
};

PinataWin& ThisPinataWin() {
  static PinataWin win;
  return win;
}

void CheckNextPlacement(bool journey, int current, int next, bool collected, int next_difficulty) {
  PinataWin& state = ThisPinataWin();
  state.placement_pending = true;
  const Ref<MvpGamePageController> page = MvpGamePageController::InstanceOrNull();
  const auto report = [=](const MvpLevelConfig* board, bool next_is_element_unlock_level) {
    ThisPinataWin().placement_pending = false;
    auto* logic = LogicManager::Find<PinataUILogic>();
    if (!logic || !page) return;
    // The board is looked at with its lock-region shape as it will be played.
    const bool can_place =
        board && PinataController::CanPlacePinata(PinataDataManager::BuildPlacementCheckConfig(*board));
    logic->OnLevelCompleted(collected, journey, current, journey, next, next_is_element_unlock_level,
                            next_difficulty, can_place);
  };
  using Assets = PurlwickAssetUtility;
  if (!journey) {
    Assets::LoadMainLevelAsset(state.check, Assets::GetLevelConfigId(next), [report](LoadedLevel loaded) {
      report(loaded.config ? &*loaded.config : nullptr, Assets::IsElementLevelJson(loaded.json_level_id));
    });
    return;
  }
  const std::optional<int> json_id = PinataDataManager::Journey().level_json_id
                                         ? PinataDataManager::Journey().level_json_id(next)
                                         : std::nullopt;
  if (!json_id) return report(nullptr, false);
  Assets::LoadJourneyLevelAsset(state.check, *json_id,
                                [report, id = *json_id](std::optional<MvpLevelConfig> board) {
                                  report(board ? &*board : nullptr, Assets::IsElementLevelJson(id));
                                });
}

}  // namespace

// The schedule hears of every win; a level that may become the next pinata level has its board checked
// for a free cell first.
void SavePinataLevelData(WonLevel& win) {
  PinataWin& state = ThisPinataWin();
  state.Begin();
  auto* logic = LogicManager::Find<PinataUILogic>();
  PinataDataManager* schedule = PinataDataManager::InstanceOrNull();
  if (!logic || !schedule) return;
  // The attempt's own record: a pinata eaten before the game was killed is gone from the continued board.
  state.collected = win.stats.pinata_collected;
  const bool journey = !win.main_line;
  int current = std::max(win.level, 1);
  int next = current + 1;
  if (journey) {
    const JourneyDataManager* data = JourneyDataManager::InstanceOrNull();
    current = data && data->IsBound() ? data->GetCurrentPlayLevelId() : win.level;
    next = data && data->IsBound() ? JourneyLevelToWin(*data) : win.level;
  }
  // The pinata level won on a board that never had it gives it on to the next win, as a board without a
  // free cell does, rather than using it up.
  if (!win.stats.has_pinata) schedule->DeferPendingPinataIfStillCurrent(journey, current);
  const bool next_element = !journey && PurlwickAssetUtility::IsMainLineElementLevelJson(next);
  const int next_difficulty = journey ? 0 : PurlwickAssetUtility::GetLevelDifficulty(next);
  if (!schedule->IsPendingPinataLevelForCompletion(journey, current) &&
      schedule->ShouldCheckNextLevelPlacement(journey, next_element, next_difficulty))
    return CheckNextPlacement(journey, current, next, state.collected, next_difficulty);
  logic->OnLevelCompleted(state.collected, journey, current, journey, next, next_element, next_difficulty,
                          true);
}

// Before anything is shown: the next level's placement has been settled.
Task<> WaitPinataPlacement(WinSettlementFacts) {
  co_await WaitUntil([] { return !ThisPinataWin().placement_pending; });
}

// The basket's fly-in, then the reward popup, when this level's pinata was collected.
Task<> PinataSettlement(WinSettlementFacts) {
  if (!ThisPinataWin().collected) co_return;
  if (GameUIPanelBase* hud = GameUIPanelBase::Current()) co_await hud->WaitPinataBasketFlyInCompleteAsync();
  if (auto* logic = LogicManager::Find<PinataUILogic>()) co_await logic->OpenUIAsync();
}

// Before the rules engine is built: the pinata, when this level is due one. A restarted board that carried
// one gets it again, on a new free cell.
void PreparePinata(MvpLevelConfig& board, bool main_line, int level, bool restarted, bool element_level) {
  if (element_level || !PinataDataManager::InstanceOrNull()) return;
  const bool carried = std::ranges::any_of(board.cats, &MvpCatConfig::isPinata);
  if (restarted && !carried) return;
  PinataController::ApplyPinataCfg(&board, !main_line, level, restarted && carried);
}

bool IsMainLinePinataLevel(int level) {
  PinataDataManager* schedule = PinataDataManager::InstanceOrNull();
  return schedule && schedule->ShouldShowMainLinePinataButton(level);
}

void OpenShop() {
  if (auto* shop = LogicManager::Find<ShopUILogic>()) shop->OpenUI("homepage_scr");
}

void Register(GameRegistry& game) {
  ShopUILogic::AreAllBoostersUnlocked = AreAllBoostersUnlocked;
  PiggyBankUILogic::IsHomeOpen = HomeUIRuntime::IsOpen;
  PinataUILogic::Guide() = {.has_guide_target = HasPinataGuideTarget, .show_guide_tip = ShowPinataGuideTip};
  PinataDataManager::Journey() = JourneyForPinata();
  JourneyNewDataManager::RoadChanged() = DeferJourneyPinataOfAnotherRoad;

  // The shop's panels.
  game.AddPanel<ShopUIView>(UIStringConfig::SHOP_UI, ELayers::NOTICE, "Shop", "ShopMain");
  game.AddPanel<PiggyBankUIView>(UIStringConfig::PIGGY_BANK, ELayers::NOTICE, "PiggyBank", "PiggyBank");
  game.AddPanel<PiggyBankCompleteUIView>(UIStringConfig::PIGGY_BANK_COMPLETE, ELayers::NOTICE, "PiggyBank",
                                         "PiggyCompelet");
  game.AddPanel<PinataGiftPackUIView>(UIStringConfig::PINATA_GIFTPACK_UIVIEW, ELayers::NOTICE, "Pinata",
                                      "PinataGiftPack");
  game.AddPanel<MoveADSUIView>(UIStringConfig::MOVEADS_UI, ELayers::NOTICE, "Offers", "MoveADSUIView");
  game.AddPanel<IapBundle3In1UIView>(UIStringConfig::IAP_BUNDLE_3IN1_UI, ELayers::NOTICE, "Offers",
                                     "IapBundle3In1UIView");

  // The daily missions' link to the shop.
  MissionHooks::Current().open_shop_from_mission = OpenShop;

  // The bubble over the level button tells of a coming pinata level.
  game.AddStarted([] {
    if (LevelHintDataManager* hints = LevelHintDataManager::InstanceOrNull())
      hints->is_pinata_level = IsMainLinePinataLevel;
  });
  game.AddStopped([] {
    ShopUILogic::AreAllBoostersUnlocked = nullptr;
    PiggyBankUILogic::IsHomeOpen = nullptr;
    PinataUILogic::Guide() = {};
    PinataDataManager::Journey() = {};
    JourneyNewDataManager::RoadChanged() = nullptr;
    if (LevelHintDataManager* hints = LevelHintDataManager::InstanceOrNull())
      hints->is_pinata_level = nullptr;
    MissionHooks::Current().open_shop_from_mission = nullptr;
    ThisPinataWin().Begin();
  });
}

std::unique_ptr<HudPinataBasket> MakePinataBasket(Node& node, AssetScope*) {
  return std::make_unique<PinataBasketItem>(node);
}

// ---- Its rows

// The flag belongs to one win.
void ClearPiggyBankWin(WonLevel&) {
  PiggyBankDataManager::Instance().ClearEligiblePiggyBankSettlementThisWin();
}

// Once the next level is saved.
void CountPiggyBankWin(WonLevel&) { PiggyBankDataManager::Instance().OnEligiblePiggyBankSettlement(); }

// A journey win counts when it was on the journey's progress level, asked before the HUD completes the
// journey, which moves its level on.
void CountPiggyBankJourneyWin(WonLevel& won) {
  const JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
  if (won.main_line || !journey || !journey->IsBound() || !journey->IsPlayingProgressLevel()) return;
  PiggyBankDataManager::Instance().OnEligiblePiggyBankSettlement();
}

void QueuePiggyBankWelcomeOnHome(const HomeFacts&) {
  if (auto* piggy = LogicManager::Find<PiggyBankUILogic>())
    piggy->TryEnqueueWelcomeTask(PiggyBankWelcomeSource::Home);
}

void QueuePiggyBankWelcomeOnWinScreen(const WinScreenFacts&) {
  if (auto* piggy = LogicManager::Find<PiggyBankUILogic>())
    piggy->TryEnqueueWelcomeTask(PiggyBankWelcomeSource::MainLineSettlement);
}

void QueueBundleOffer(const HomeFacts&) {
  if (auto* offer = LogicManager::Find<IapBundle3In1UILogic>()) offer->TryShowPop();
}

// Until the player has seen it, the guide keeps the start tips back on a board with a pinata to point at.
void QueuePinataGuideTip(LevelEntryFacts& entry) {
  if (auto* pinata = LogicManager::Find<PinataUILogic>()) pinata->AddGuideTipTask();
  const PinataDataManager* data = PinataDataManager::InstanceOrNull();
  if (data && data->IsBound() && !data->GetGuideFinish()) entry.other_guides_due |= HasPinataGuideTarget();
}

bool IsJourneyPinataLevel(int journey_level) {
  PinataDataManager* pinata = PinataDataManager::InstanceOrNull();
  return pinata && pinata->IsBound() && pinata->ShouldGeneratePinata(true, journey_level);
}

}  // namespace purlwick::features::shop
