// What greets the player as a main-line level opens: the hard-level banner, then a line on a wooden sign.
// This decides whether each is due, queues it, and remembers in the level record what was shown.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/logic_manager.h"

namespace purlwick {

class GameUIPanelBase;

class StartTipsUILogic : public BaseLogic {
 public:
  static constexpr int StartTipsMinLevel = 5;

  bool ShouldShowStartTips(bool is_difficulty, int level, bool is_restart) const;
  bool ShouldShowHardLevelAnime(int level, bool is_restart) const;
  // Queues what is due and holds the HUD's touch mask until it is over. Does not start the queue.
  void TryShowStartTips(Ref<GameUIPanelBase> panel, bool is_difficulty, int level, bool is_restart);
  // A reset of the popup queue tells its tasks nothing, so whoever resets it, or closes the HUD, calls this
  // to lift the touch mask and let the idle timers run.
  void ReleasePresentations();
  void MarkBlockedByOtherGuides(int level);

  // For the debug tools.
  void ClearRecordedLevel(int level);
  void ClearAllRecordedLevels();

 private:
  class Slot;

  std::shared_ptr<Slot> TakeSlot(Ref<GameUIPanelBase> panel);
  void EnqueueBanner(Ref<GameUIPanelBase> panel, int level, bool is_restart, bool text_follows);
  void EnqueueText(Ref<GameUIPanelBase> panel, int level, bool is_restart, bool without_pause);

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace purlwick
