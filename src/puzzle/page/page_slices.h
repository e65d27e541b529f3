// Narrow views of the level page for the features that reach into a level: the event content on the board,
// and the debug tools' commands. MvpGamePageController implements both; a caller takes the slice it needs
// (MvpGamePageController::EventContent, ::DebugCommands) rather than the whole front.
#pragma once

#include <optional>
#include <string>

#include "puzzle/hud/hud_hooks.h"
#include "puzzle/page/page_types.h"

namespace purlwick {

// The collect event's chips, the cup's chips and the pinata. Without a board the answers are none, 0 and
// false. The guides that point at them are the HUD's slice, BoardEventGuides.
class LevelEventContent : public BoardEventGuides {
 public:
  bool IsCollectingChips() const { return GetCollectChipType() != CollectChipType::NONE; }
  virtual CollectChipType GetCollectChipType() const = 0;
  virtual int GetCollectChips() const = 0;
  virtual int GetAssignedCollectChipCount() const = 0;
  virtual bool HasFennowCupChips() const = 0;
  virtual FennowCupType GetFennowCupChipsType() const = 0;
  virtual int GetFennowCupChipsCount() const = 0;
  virtual bool HasPinataGuideTarget() const = 0;

 protected:
  ~LevelEventContent() = default;
};

// The debug tools' questions and commands. A refused command changes nothing and gives its reason.
class LevelDebugCommands {
 public:
  virtual MoveHintCountdownDebug GetMoveHintCountdownDebug() const = 0;
  virtual std::string GetHalfwayPromptDebugText() const = 0;
  // The seconds left; nothing while the countdown is not running.
  virtual std::optional<float> GetMotivateIdleCountdownDebug() const = 0;
  virtual std::optional<float> GetAb1ComboWindowCountdownDebug() const = 0;
  virtual bool TryGetMapHoleCountdownDebug(float& remaining_seconds, bool& timer_started) const = 0;
  virtual bool TryCompleteCurrentLevelForDebug(std::string& error,
                                               std::optional<int> elapsed_seconds_override) = 0;
  virtual bool TryJumpToLevelForDebug(int level_one_based, std::string& error) = 0;
  // One of these runs at a time; false when one is running already.
  virtual bool TryPrintSolvedRouteForDebug() = 0;
  virtual bool TryPrintAndExecuteHintStepForDebug() = 0;
  virtual bool TryAutoSolveCurrentLevelForDebug() = 0;
  virtual bool TryStepAutoSolveCurrentLevelForDebug() = 0;
  virtual bool TryCheckCurrentDeadlockForDebug() = 0;

 protected:
  ~LevelDebugCommands() = default;
};

}  // namespace purlwick
