// The cup: its panels, its cats in a fresh board, the answers it needs from home, the avatars and the level
// in play, and its rows in a level's entry, the win's steps, both win screens and home. Its save file and
// logic are rows of boot's tables of managers and logics.

#include "boot/features/cup.h"

#include "boot/registry.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/cup/model/cup_cats.h"
#include "features/events/cup/model/cup_data.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "features/events/cup/ui/cup_board.h"
#include "features/events/cup/ui/cup_home.h"
#include "features/events/cup/ui/cup_popups.h"
#include "features/events/cup/ui/cup_rank_up.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/user_profile.h"
#include "home/screen/home_rows.h"
#include "home/screen/home_ui_runtime.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/page_hooks.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick::features::cup {
namespace {

FennowCupUILogic* Logic() { return LogicManager::Find<FennowCupUILogic>(); }

FennowCupType RunningType() {
  const FennowCupDataManager* cup = FennowCupDataManager::InstanceOrNull();
  return cup && cup->IsBound() && cup->IsUnlock() ? cup->ChipType() : FennowCupType::None;
}

bool PlayedJourneyLevelIsCrowned() {
  const auto* journey = LogicManager::Find<JourneyUILogic>();
  return journey && journey->GetLevelBestStar() == 3;
}

bool LevelHasCupCats() {
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  return page && page->HasFennowCupChips();
}

int RandomAvatar(int excluded) { return UserProfileView::GetRandomProfileId(excluded); }

std::string AvatarSprite(int id, bool large) {
  return large ? UserProfileView::GetHeadAvatarName(id) : UserProfileView::GetItemAvatarName(id);
}

}  // namespace

// The cup cats of this win, beside the collect event's chips.
void ShowEarnedCats(const WinScreenFacts& facts) {
  Node* item = facts.screen.FindDeep("FennowCupItem");
  if (!item) return;
  const FennowCupUILogic* logic = Logic();
  const FennowCupWin win = logic ? logic->LastWin() : FennowCupWin{};
  const bool shown = win.chip_type != FennowCupType::None && win.cats > 0;
  item->SetActive(shown);
  if (!shown) return;
  UIPanelBase* panel = facts.screen.GetComponentInParent<UIPanelBase>();
  // Hidden until the owl arrives: the slot's own picture is a coin.
  if (Node* icon = item->FindDeep("CollectItemIcon"); icon && panel)
    panel->SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath, "FennowCup_ListOliIcon",
                           icon->GetComponent<Image>(), /*hide=*/true);
  if (Node* num = item->FindDeep("CollectItemNum"))
    UGUIUtil::SetText(num->GetComponent<Label>(), "x" + std::to_string(win.cats));
}

void Register(GameRegistry& game) {
  using Panels = UIStringConfig;
  game.AddPanel<FennowCupUIView2>(Panels::FENNOW_CUP2, ELayers::NOTICE, "FennowCup/NewTemplate",
                                  "FennowCupMainView2");
  game.AddPanel<FennowCupUIView>(Panels::FENNOW_CUP, ELayers::NOTICE, "FennowCup", "FennowCupMainView");
  game.AddPanel<FennowCupRankUp2>(Panels::FENNOW_CUP_RANK_UP2, ELayers::NOTICE, "FennowCup/NewTemplate",
                                  "FennowCupRankUp2");
  game.AddPanel<FennowCupRankUp>(Panels::FENNOW_CUP_RANK_UP, ELayers::NOTICE, "FennowCup", "FennowCupRankUp");
  game.AddPanel<FennowCupHelpView>(Panels::FENNOW_CUP_HELP2, ELayers::NOTICE, "FennowCup/NewTemplate",
                                   "FennowCupHelp2");
  game.AddPanel<FennowCupHelpView>(Panels::FENNOW_CUP_HELP, ELayers::NOTICE, "FennowCup", "FennowCupHelp");
  game.AddPanel<FennowCupWelcome2>(Panels::FENNOW_CUP_WELCOME2, ELayers::NOTICE, "FennowCup/NewTemplate",
                                   "FennowCupWelcome2");
  game.AddPanel<FennowCupWelcome>(Panels::FENNOW_CUP_WELCOME, ELayers::NOTICE, "FennowCup",
                                  "FennowCupWelcome");
  game.AddPanel<FennowCupTips>(Panels::FENNOW_CUP_TIPS2, ELayers::NOTICE, "FennowCup/NewTemplate",
                               "FennowCupTips2");
  game.AddPanel<FennowCupReward2>(Panels::FENNOW_CUP_REWARD2, ELayers::NOTICE, "FennowCup/NewTemplate",
                                  "FennowCupReward2");
  game.AddPanel<FennowCupReward>(Panels::FENNOW_CUP_REWARD, ELayers::NOTICE, "FennowCup", "FennowCupReward");

  // The panels keep their defaults, which the UI manager answers.
  CupHooks::Current() = {
      .isHomeOpen = HomeUIRuntime::IsOpen,
      .isHomeAnimating = HomeUIRuntime::IsAnimating,
      .randomAvatar = RandomAvatar,
      .avatarSprite = AvatarSprite,
      .levelHasCupCats = LevelHasCupCats,
  };
  game.AddStopped([] { CupHooks::Current() = {}; });
}

// ---- Its rows

void NoteCrownBeforeWin(WonLevel& won) {
  if (FennowCupUILogic* logic = Logic())
    logic->LastWin().crowned_before_win = !won.main_line && PlayedJourneyLevelIsCrowned();
}

// The cup cats eaten in the level score.
void CountCatsEaten(WonLevel&) {
  FennowCupUILogic* logic = Logic();
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  if (!logic || !page) return;
  FennowCupWin& win = logic->LastWin();
  win.chip_type = page->GetFennowCupChipsType();
  win.cats = page->GetFennowCupChipsCount();
  logic->OnGameComplete(win.chip_type, win.cats, /*add_bot_value=*/!win.crowned_before_win);
}

// Ends once the rank-up popup has closed, at once when the rank did not improve.
Task<> RankUpSettlement(WinSettlementFacts) {
  FennowCupUILogic* logic = Logic();
  if (!logic) co_return;
  const CompletionSource<> done;
  logic->TryShowUpRank([done] { done.SetResult(); });
  co_await done;
}

// A board is ready: the league's introduction, then the cup's help on a level with cup cats, both at the
// help's priority. Either due keeps the start tips back.
void QueueLeagueTipsAndHelp(LevelEntryFacts& entry) {
  FennowCupUILogic* logic = Logic();
  if (!logic) return;
  logic->TryShowLeagueTips(TaskNamePriorityConfig::TASK_FENNOW_CUP_HELP_GUIDE);
  logic->TryShowHelp("game_scr");
  entry.other_guides_due |= logic->CanShowHelp() || logic->CanShowLeagueTips();
}

namespace {

void QueueRewardAndWelcome(bool league_tips) {
  FennowCupUILogic* logic = Logic();
  if (!logic) return;
  logic->CheckActive();
  logic->TryShowReward("game_end_scr");
  if (league_tips) logic->TryShowLeagueTips(TaskNamePriorityConfig::TASK_FENNOW_CUP_LEAGUE_TIPS);
  logic->TryShowWelcome("game_end_scr", [] {
    if (auto* complete = LogicManager::Find<LevelCompleteUILogic>()) complete->CloseUIToNextLevel();
  });
}

}  // namespace

// Once the bars have settled: the cup opens at its level, then an ended list's reward, the league tips, and
// the next list's welcome, whose play button goes straight on to the next level.
void QueueRewardOnWinScreen(const WinScreenFacts&) { QueueRewardAndWelcome(/*league_tips=*/true); }

// The alternative page asks for the reward and the welcome alone.
void QueueRewardOnAlternativePage(const WinScreenFacts&) { QueueRewardAndWelcome(/*league_tips=*/false); }

// As on the win screen, with a welcome whose play button goes on to the latest journey level.
void CheckActiveOnJourneyWin(const JourneyCompleteFacts& facts) {
  FennowCupUILogic* logic = Logic();
  if (!logic) return;
  logic->CheckActive();
  logic->TryShowReward("game_end_scr");
  logic->TryShowLeagueTips(TaskNamePriorityConfig::TASK_FENNOW_CUP_LEAGUE_TIPS);
  logic->TryShowWelcome("game_end_scr", facts.enter_latest_journey);
}

void CheckActiveOnHome(const HomeFacts&) {
  if (FennowCupUILogic* logic = Logic()) logic->CheckActive();
}

void ShowEntranceOnHome(const HomeFacts&) { FennowCupEntrance::OnShow(); }

void QueueNextPeriod(const HomeFacts&) { FennowCupEntrance::EnqueueNextPeriodTasks(); }

// Its cats in a freshly dealt board.
void PrepareBoard(MvpLevelConfig& board, bool clear, bool hold_back) {
  if (clear) return FennowCupController::ClearFennowCupCfg(&board);
  if (hold_back) return;
  FennowCupController::ApplyFennowCupCfg(&board, RunningType());
  FennowCupController::SetFennowCupCatTotalCount(board);
}

}  // namespace purlwick::features::cup
