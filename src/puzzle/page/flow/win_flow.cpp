#include "puzzle/page/flow/win_flow.h"

#include "app/flow/base_game.h"
#include "app/flow/main_game_base.h"
#include "app/flow/play_data.h"
#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "framework/ui/ugui_manager.h"
#include "player/config_helper.h"
#include "player/level_data.h"
#include "player/panel_names.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/flow/speed_up.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

// The first few levels follow one another without a win screen.
bool IsBeforeWinPage(int level_one_based) {
  return level_one_based < ConfigHelper::GetConstTabValueByKey("win_page_after");
}

bool IsWinScreenOpen() { return UGUIManager::Instance().IsUIOpen(UIStringConfig::LEVEL_COMPLETE); }

}  // namespace

void WinFlow::Reset() {
  won_ = false;
  journey_win_opened_ = false;
  record_ = nullptr;
}

void WinFlow::Cancel() {
  routine_.Stop();
  // The session is this win's; a level that starts again under it would play at the boosted speed.
  if (won_) SettlementAnimSpeedUp::End();
}

void WinFlow::HandleLevelCompleted() {
  if (won_ || uses_.bombs.HasFailed()) return;
  won_ = true;
  DeadGameFlow::CloseDeadGameIfOpen();
  uses_.entry.DropEntryTasks();
  uses_.guide.Clear();
  uses_.move_hint.Clear();
  page_.tools->ClearActiveTool();
  if (LevelState::Hud()) LevelState::Hud()->HoldTopBarCoinText();

  record_ = SaveWonLevel(page_, uses_.analytics, uses_.saves, uses_.collect);
  routine_ = StartRoutine(this, Conclude());

  const bool past_inline_levels = !IsBeforeWinPage(page_.LevelOneBased());
  if (past_inline_levels || !page_.IsMainLine()) SettlementAnimSpeedUp::Begin();
  if (past_inline_levels && LevelState::Hud()) LevelState::Hud()->ShowTouchMask();
}

// One routine from the won board to the win screen, settlements included, so that a restart or a board
// cleared under the settlements (Cancel) ends them too, and no win screen opens over the next attempt.
Task<> WinFlow::Conclude() {
  // The board view hears of the last meal after the page does, so its animations have yet to start.
  co_await NextFrame();
  co_await WaitForBoardAnimations();
  co_await NextFrame();
  if (const bool page_stays = co_await AwaitEach(&WinRows::before_next_level); !page_stays) co_return;
  if (page_.IsMainLine() && IsBeforeWinPage(page_.LevelOneBased())) co_return SwitchInlineToNextLevel();

  if (const bool page_stays = co_await AwaitEach(&WinRows::settlements); !page_stays) co_return;
  if (page_.IsMainLine()) {
    co_await ShowComplete();
  } else {
    co_await ShowJourneyComplete();
  }
}

Task<bool> WinFlow::AwaitEach(std::vector<Settlement> WinRows::* list) {
  // By index, with each row copied: the list may change while one is shown.
  for (std::size_t i = 0; i < (WinRows::Current().*list).size(); ++i) {
    if (!page_.CanHandleAsyncLoadCallback()) co_return false;
    const Settlement row = (WinRows::Current().*list)[i];
    co_await row(SettlementFactsOf(page_, uses_.entry));
  }
  co_return page_.CanHandleAsyncLoadCallback();
}

Task<> WinFlow::AwaitEndInterstitial() {
  const Settlement interstitial = WinRows::Current().end_interstitial;
  if (interstitial) co_await interstitial(SettlementFactsOf(page_, uses_.entry));
}

Task<> WinFlow::WaitForBoardAnimations() {
  const auto at_rest = [this] { return !page_.board->HasPendingVisuals(); };
  co_await WhenAny(WaitUntil(at_rest), DelayRealtime(CompleteLevelPendingVisualsMaxWaitSeconds));
  if (at_rest()) co_return;
  DebugUtility::LogWarning(
      "MvpGamePageController",
      Format("CompleteLevelAfterVisuals 等待视觉结束超时，继续结算以避免卡死。 level={0}, pending={1}",
             page_.LevelOneBased(), page_.board->GetPendingVisualDebugSummary()));
}

void WinFlow::SwitchInlineToNextLevel() {
  page_.front.ClearPopCount();
  uses_.stage.SetOldBoardAside();
  uses_.entry.BeginWithoutInterstitial();
  uses_.loading.RequestLoadLevel(NextLevelIndex(page_.level_index));
}

Task<> WinFlow::ShowComplete() {
  co_await AwaitEndInterstitial();
  if (!page_.CanHandleAsyncLoadCallback()) co_return;
  UGUIManager& ui = UGUIManager::Instance();
  if (ui.IsUIOpen(UIStringConfig::SETTING_UI)) ui.CloseUI(UIStringConfig::SETTING_UI);
  const PageHooks& hooks = PageHooks::Current();
  if (IsWinScreenOpen() || !hooks.has_win_screen() || !record_) co_return;
  if (BaseGame* game = MainGameBase::Instance().GetPlayingGame()) game->HidePurlwickPresentationImmediately();
  MvpGamePageController::SetGameplayBannerVisible(false);
  record_->FennowCupType = page_.front.GetFennowCupChipsType();
  record_->FennowCupCatCount = page_.front.GetFennowCupChipsCount();
  hooks.open_win_screen(record_);
}

// The board and its banner go before the interstitial, which a journey level always has at its win.
Task<> WinFlow::ShowJourneyComplete() {
  if (journey_win_opened_) co_return;
  if (BaseGame* game = MainGameBase::Instance().GetPlayingGame()) game->HidePurlwickPresentationImmediately();
  MvpGamePageController::SetGameplayBannerVisible(false);
  journey_win_opened_ = true;
  co_await AwaitEndInterstitial();
  if (page_.CanHandleAsyncLoadCallback()) PageHooks::Current().open_journey_win();
}

bool WinFlow::TryCompleteForDebug(std::string& error, std::optional<int> elapsed_seconds) {
  error.clear();
  if (uses_.loading.IsLoading()) {
    error = LevelLoading::kBusyText;
  } else if (!page_.runtime) {
    error = "当前关卡运行时尚未初始化，无法触发结算。";
  } else if (won_ || uses_.bombs.HasFailed() || IsWinScreenOpen()) {
    error = "当前关卡结算已在进行中，请勿重复触发。";
  }
  if (!error.empty()) return false;

  // As if everything on the board had been eaten.
  MvpLevelConfig& config = page_.runtime->Config();
  if (config.collectChipType != CollectChipType::NONE) {
    std::vector<Cell> chips;
    page_.runtime->FillCollectChipPositions(chips);
    config.collectChipNum += static_cast<int>(chips.size());
  }
  if (config.fennowCupType != FennowCupType::None && config.fennowCupCatTotalCount > 0) {
    config.fennowCupCatNum = config.fennowCupCatTotalCount;
  }
  uses_.analytics.CompleteForDebug(elapsed_seconds);
  page_.runtime->CollectPinataOnLevelComplete();
  HandleLevelCompleted();
  return true;
}

}  // namespace purlwick
