// The cup outside its own screens: the home entrance (time left and rank; a tap opens the board, or starts
// the chain that settles an ended list and welcomes the next) and the level HUD's chip ("x" and the cup
// cats eaten so far).
#pragma once

#include <memory>
#include <string>

#include "home/screen/home_rows.h"
#include "puzzle/hud/event_widgets.h"

namespace purlwick {

class FennowCupEntrance {
 public:
  static constexpr char NodeName[] = "FennowCupIcon";

  static HomeEntrance Row();
  // Each home panel, as it opens: the opponents take the time they have grown since, with the cup unlocked,
  // and the waiting state last logged is forgotten, so that the panel logs its own.
  static void OnShow();
  // Queues the reward, the league tips and the welcome from home, without starting the queue. False when
  // nothing is due.
  static bool EnqueueNextPeriodTasks();
  static bool TryStartNextPeriodFlow();
  static int64_t GetCurrentPeriodRemainingSeconds();

 private:
  static void UpdateState(const HomeEntranceIcon& icon);
  static void OnClickIcon();
  static void LogFlowState(const std::string& state, const std::string& message);
  // The waiting state last logged, so that a wait that lasts is logged once and not at every refresh. The
  // row serves every panel of the run, so this is kept for the run; it only decides what is logged, and each
  // panel's opening, each flow that goes ahead and each refresh that finds nothing due clear it.
  static inline std::string last_flow_state_;
};

// The HUD's cup chip, on the HUD node "FennowCupChip".
std::unique_ptr<HudCupChip> MakeFennowCupChip(Node& root, AssetScope* scope);

}  // namespace purlwick
