// The piggy bank's feature logic: it opens the bank popup and the settlement popup, queues the one-time
// welcome on the home popup queue, and runs the bank's step of a win's settlements. The level page hands
// TryShowSettlementFromGame a completion, which is called exactly once, however the two popups chain.
// The popups tell it how they closed through the hand-over calls below.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"
#include "player/task_names.h"

namespace purlwick {

class TaskItemBase;

enum class PiggyBankWelcomeSource { Home = 0, MainLineSettlement = 1, JourneySettlement = 2 };

struct PiggyBankUIData : UIDataBase {
  // The analytics source of the dialog event.
  std::string Source = "homepage_scr";
};

// What the logic asks of the open settlement popup, which implements it.
class IPiggySettlementView {
 public:
  virtual ~IPiggySettlementView() = default;
  virtual bool IsWaitingMainUiOverlay() const = 0;
  virtual void OnMainUiOverlayClosed() = 0;
};

class PiggyBankUILogic : public BaseLogic {
 public:
  // The welcome's task takes its name from TASK_PIGGY_BANK and its priority from TASK_PIGGY_BANK_WELCOME.
  static constexpr int TaskPriority = TaskNamePriorityConfig::TASK_PIGGY_BANK_WELCOME;

  // Whether the home screen is open. Boot plugs in the home screen's answer; without it the logic asks
  // whether the home panel is open.
  static inline std::function<bool()> IsHomeOpen;

  void OnInit() override { ClearState(); }
  void OnDelete() override;
  void OpenUI() override { OpenUI(nullptr, "homepage_scr"); }
  void CloseUI() override;

  void OpenUI(std::shared_ptr<TaskItemBase> task, std::string source);
  void OnMainUiClosed();
  // `on_complete` is called once: at once, or when this win's piggy bank popups have closed.
  void TryShowSettlementFromGame(std::function<void()> on_complete);

  bool CanShowSettlement();
  void OpenCompleteUI(std::shared_ptr<TaskItemBase> task);
  void CloseCompleteUI();

  bool CanShowWelcome(bool is_home_source);
  void TryEnqueueWelcomeTask(PiggyBankWelcomeSource source);

  bool CanOverlayMainUiOnSettlement();
  bool ShouldOverlayMainUiOnSettlement() { return CanOverlayMainUiOnSettlement(); }
  bool TryOpenMainUiOverSettlement();
  void OpenUIAfterSettlementBuy(std::shared_ptr<TaskItemBase> task);

  void OnSettlementCompleteClosed();
  void OnSettlementHandedOffToMainUi();
  void OnSettlementHandoffClosed() { TryCompleteGameSettlementAfterPiggyFlow(); }
  void CompleteGameSettlement();
  void TryCompleteGameSettlementAfterPiggyFlow();

  bool IsOpeningComplete() const { return is_opening_complete_; }
  bool IsWaitingMainUiForGameSettlement() const { return waiting_main_ui_; }
  bool HoldsGameSettlement() const { return static_cast<bool>(completion_); }

 private:
  void ClearState();
  static void FinishTask(const std::shared_ptr<TaskItemBase>& task);
  static bool IsOpen(std::string_view panel);

  bool is_opening_ = false;
  bool is_opening_complete_ = false;
  std::function<void()> completion_;
  bool waiting_main_ui_ = false;
};

}  // namespace purlwick
