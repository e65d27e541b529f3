// Trades the booster bubble's offer for a rewarded ad.
#pragma once

#include <optional>

#include "base/math.h"
#include "framework/core/logic_manager.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class BubbleItemUILogic : public BaseLogic {
 public:
  void OnInit() override;

  void OnClickItem(std::optional<Vec2> extra_reward_fly_start);

  void OnLevelComplete();
  void OnRestartCurrentLevel();

  // For the debug tools.
  void DebugSetShowBubble();
  void DebugSetHideBubble();
  void ResetCurLevelCountData();

 private:
  void OnRewardSuccess();

  // What was pictured at the click: by the time of the reward another has been drawn.
  PurlwickToolKind marked_kind_ = PurlwickToolKind::Magnet;
};

}  // namespace purlwick
