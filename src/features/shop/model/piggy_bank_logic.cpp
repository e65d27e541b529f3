/*
 * Opens the piggy bank popup and the settlement popup that follows a win, and holds back the rest
 * of that win's flow until they are done. TryShowSettlementFromGame parks the caller's callback in
 * completion_ before it opens a popup, and CompleteGameSettlement releases it. While
 * waiting_main_ui_ is set, the release is left to the bank popup, whose closing or failure to open
 * arrives at OnMainUiClosed. The two opening flags cover the time between asking for a panel and
 * its callback, so a second request cannot start meanwhile.
 */
#include "features/shop/model/piggy_bank_logic.h"

#include "features/shop/model/piggy_bank_data_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

constexpr const char* kBank = UIStringConfig::PIGGY_BANK;
constexpr const char* kSettlement = UIStringConfig::PIGGY_BANK_COMPLETE;

PiggyBankDataManager& Bank() { return PiggyBankDataManager::Instance(); }

// A panel that is not registered (yet) cannot show, which is no fault of the win waiting for it.
bool CanOpen(const char* panel) {
  return UGUIManager::HasInstance() && UGUIManager::Instance().GetUIConfig(panel) != nullptr;
}

bool IsHomeScreenOpen() {
  if (PiggyBankUILogic::IsHomeOpen) return PiggyBankUILogic::IsHomeOpen();
  return UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpen(UIStringConfig::MAIN_UI);
}

}  // namespace

// Drops a held completion without calling it, so a win still waiting at this point is not resumed.
void PiggyBankUILogic::ClearState() {
  is_opening_ = false;
  is_opening_complete_ = false;
  completion_ = nullptr;
  waiting_main_ui_ = false;
}

void PiggyBankUILogic::OnDelete() {
  ClearState();
  BaseLogic::OnDelete();
}

bool PiggyBankUILogic::IsOpen(std::string_view panel) {
  return UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpen(panel);
}

void PiggyBankUILogic::FinishTask(const std::shared_ptr<TaskItemBase>& task) {
  if (task && !task->CheckTaskFinish()) task->SetAsFinish();
}

void PiggyBankUILogic::CloseUI() {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().CloseUI(kBank);
}

void PiggyBankUILogic::CloseCompleteUI() {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().CloseUI(kSettlement);
}

void PiggyBankUILogic::CompleteGameSettlement() {
  // The callback is moved out of the member before it runs. If it starts another settlement or
  // comes back here, it finds completion_ empty and cannot be called twice.
  std::function<void()> completion = std::exchange(completion_, nullptr);
  waiting_main_ui_ = false;
  if (completion) completion();
}

void PiggyBankUILogic::TryCompleteGameSettlementAfterPiggyFlow() {
  // Does nothing when no win is held, and leaves the win held while a bank popup still has to
  // close.
  if (!completion_ || waiting_main_ui_) return;
  if (IsOpen(kSettlement) || (UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpening(kSettlement)))
    return;
  CompleteGameSettlement();
}

void PiggyBankUILogic::TryShowSettlementFromGame(std::function<void()> on_complete) {
  if (Bank().HasEligiblePiggyBankSettlementThisWin()) {
    if (CanShowSettlement()) {
      completion_ = std::move(on_complete);
      waiting_main_ui_ = false;
      return OpenCompleteUI(nullptr);
    }
    if (CanShowWelcome(false)) {
      completion_ = std::move(on_complete);
      // Set before OpenUI, because an opening that fails at once runs OnMainUiClosed, which clears
      // the flag and releases the win.
      waiting_main_ui_ = true;
      return OpenUI(nullptr, "game_end_scr");
    }
  }
  if (on_complete) on_complete();
}

bool PiggyBankUILogic::CanShowSettlement() {
  return Bank().ShouldShowPiggyBankSettlement() && !is_opening_ && !is_opening_complete_ && !IsOpen(kBank) &&
         !IsOpen(kSettlement);
}

void PiggyBankUILogic::OpenCompleteUI(std::shared_ptr<TaskItemBase> task) {
  // Pending coins are added first, as they can change the bank, so CanShowSettlement is asked
  // again below even when the caller has just asked it.
  Bank().TryConsumePendingPiggyBankRewardedProgress();
  if (!CanShowSettlement() || !CanOpen(kSettlement)) {
    FinishTask(task);
    return CompleteGameSettlement();
  }
  // Raised before ShowUI so that it is already set if the callback runs at once. A null view there
  // means the panel did not open.
  is_opening_complete_ = true;
  auto data = std::make_shared<UIDataBase>();
  data->m_TaskItem = task;
  UGUIManager::Instance().ShowUI<UIPanelBase>(kSettlement, data, this, [this, task](UIPanelBase* view) {
    is_opening_complete_ = false;
    if (view) return;
    FinishTask(task);
    CompleteGameSettlement();
  });
}

bool PiggyBankUILogic::CanShowWelcome(bool is_home_source) {
  if (is_home_source && !IsHomeScreenOpen()) return false;
  PiggyBankDataManager& bank = Bank();
  // The welcome belongs to the first period and is offered until it has been marked as shown.
  if (bank.Data().periodIndex != 1 || bank.Data().hasShownWelcome) return false;
  if (!bank.HasPiggyBankPurchaseProgress() || !bank.IsPiggyBankPeriodActive()) return false;
  return !is_opening_ && !IsOpen(kBank);
}

void PiggyBankUILogic::TryEnqueueWelcomeTask(PiggyBankWelcomeSource source) {
  if (!TaskLinkManager::HasInstance()) return;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  if (queue.HasTask(TaskNameStringConfig::TASK_PIGGY_BANK)) return;
  const bool home = source == PiggyBankWelcomeSource::Home;
  queue.InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_PIGGY_BANK, TaskPriority,
      [this, home] { return CanShowWelcome(home); },
      [this, home](const std::shared_ptr<TaskItemBase>& task) {
        // The state can change between the queue's check and this run, for example when the bank
        // popup has been opened meanwhile, so the condition is tested again and the task finished
        // if it no longer holds.
        if (!CanShowWelcome(home)) return task->SetAsFinish();
        OpenUI(task, home ? "homepage_scr" : "game_end_scr");
      }));
}

void PiggyBankUILogic::OpenUI(std::shared_ptr<TaskItemBase> task, std::string source) {
  PiggyBankDataManager& bank = Bank();
  bank.TryConsumePendingPiggyBankRewardedProgress();
  bank.MarkPiggyBankWelcomeShown();
  if (!bank.CanOpenPiggyBankMainUi() || is_opening_ || IsOpen(kBank) || !CanOpen(kBank)) {
    FinishTask(task);
    // A popup that does not open is handled like one that closed, so a settlement or a win waiting
    // for it goes on.
    return OnMainUiClosed();
  }
  is_opening_ = true;
  auto data = std::make_shared<PiggyBankUIData>();
  data->Source = std::move(source);
  data->m_TaskItem = task;
  UGUIManager::Instance().ShowUI<UIPanelBase>(kBank, data, this, [this, task](UIPanelBase* view) {
    is_opening_ = false;
    if (view) return;
    FinishTask(task);
    OnMainUiClosed();
  });
}

void PiggyBankUILogic::OnMainUiClosed() {
  auto* settlement =
      UGUIManager::HasInstance()
          ? dynamic_cast<IPiggySettlementView*>(UGUIManager::Instance().GetUIPanelItem(kSettlement))
          : nullptr;
  // The settlement popup is still open beneath the bank and takes control back, so completion_
  // stays held until that popup closes.
  if (settlement && settlement->IsWaitingMainUiOverlay()) {
    settlement->OnMainUiOverlayClosed();
    Bank().TryReportPiggyBankPeriodEnd();
    return;
  }
  // Must be cleared before the last call, which returns early while the flag is set.
  waiting_main_ui_ = false;
  Bank().TryReportPiggyBankPeriodEnd();
  TryCompleteGameSettlementAfterPiggyFlow();
}

bool PiggyBankUILogic::CanOverlayMainUiOnSettlement() {
  return Bank().ShouldOverlayPiggyBankMainUiOnSettlement() && !is_opening_ && !IsOpen(kBank);
}

// True means that an opening was tried, not that the bank is on screen: OpenUI can fail at once,
// and OnMainUiClosed has then already run by the time this returns.
bool PiggyBankUILogic::TryOpenMainUiOverSettlement() {
  if (!CanOverlayMainUiOnSettlement()) return false;
  Bank().MarkPiggyBankPurchasableMainUiShown();
  OpenUI(nullptr, "game_end_scr");
  return true;
}

void PiggyBankUILogic::OnSettlementHandedOffToMainUi() {
  // Only a bank popup that is open, or still on its way, can close later and release the win; one that
  // failed at once has already been and gone, and waiting for it would hold the win for ever.
  if (completion_ && (is_opening_ || IsOpen(kBank))) waiting_main_ui_ = true;
}

void PiggyBankUILogic::OpenUIAfterSettlementBuy(std::shared_ptr<TaskItemBase> task) {
  // As with the welcome, the flag goes up before OpenUI. Raised afterwards, it would outlive an
  // immediate failure and keep the win waiting.
  if (completion_) waiting_main_ui_ = true;
  OpenUI(std::move(task), "game_end_scr");
}

void PiggyBankUILogic::OnSettlementCompleteClosed() {
  Bank().TryReportPiggyBankPeriodEnd();
  CompleteGameSettlement();
}

}  // namespace purlwick
