// The win screen's mission row, "LevelCompleteMissionItem": the first mission that this level completed
// slides in with its green Claim after the level button shows, stays 3 s and goes; a tap opens the mission
// page from the win screen, without Go buttons. The win screen's rows attach it to the node and queue its
// tip.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace purlwick {

class Animator;
class Button;
class Label;
class Slider;

class LevelCompleteMissionItem : public Component {
 public:
  static constexpr char NodeName[] = "LevelCompleteMissionItem";
  static constexpr char DailyMissionItemComeState[] = "MissionsMainItem_come";
  static constexpr char DailyMissionItemOutState[] = "MissionsMainItem_out";
  static constexpr float DailyMissionItemComeFallbackDuration = 0.5f;
  static constexpr float DailyMissionItemOutFallbackDuration = 0.5f;
  static constexpr float DailyMissionItemStaySeconds = 3;

  // Finds or attaches the row on the win screen's node; null when the screen has none.
  static LevelCompleteMissionItem* AttachTo(Node& screen);
  static bool CanShowDailyMissionSettlementItem();

  void RefreshDailyMissionItem();
  void PlayDailyMissionItemShowSequence(std::function<void()> on_complete);
  void PlayDailyMissionItemOut(std::function<void()> on_complete);
  void OnDailyMissionItemClicked();
  // Queues the tip that shows the row, unless one is queued or running.
  void EnqueueDailyMissionSettlementTipTask();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  float ClipLength(const char* state, float fallback) const;

  Ref<Button> root_button_, claim_button_, go_button_;
  Ref<Node> finished_;
  Ref<Label> name_text_, points_text_, progress_text_;
  Ref<Slider> slider_;
  Ref<Animator> animator_;
  bool has_item_to_show_ = false;
  bool bound_ = false;
};

}  // namespace purlwick
