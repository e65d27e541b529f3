// The HUD's side of the event widgets (event_widgets.h): which node each comes from, which collect bar a
// level uses, and the forwarding of the panel's operations to them.
#pragma once

#include <memory>
#include <optional>

#include "base/math.h"
#include "base/ref.h"
#include "base/task.h"
#include "puzzle/hud/event_widgets.h"

namespace purlwick {

// Holds the widgets as optional parts: they are made in the constructor, and one that could not be
// made stays null. RefreshLevelData has to run before the collect calls can reach a bar, because
// no bar is active until then. OnDelete ends that use and drops the journey timer.
class AssetScope;
class MvpLevelRuntime;
class Node;

class EventWidgetHost {
 public:
  using Callback = std::function<void()>;

  EventWidgetHost(Node& root, AssetScope* scope);
  ~EventWidgetHost();

  void RefreshLevelData(const MvpLevelRuntime* runtime, bool is_journey);
  void RefreshCollectBar(std::optional<Vec2> start_world_position, Callback on_arrived);
  void RefreshCollectTimer(int remaining_seconds);
  void PlayCollectTimerTimeout(bool is_journey);
  void StopCollectItemFlyAnimations();
  void RefreshFennowCupChip(const MvpLevelRuntime* runtime);
  void ShowPinataBasket(const MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position);
  Task<> WaitPinataBasketFlyInCompleteAsync();
  void StartJourneyTimer();
  void ResumeJourneyTimer();
  void ResetJourneyTimer();
  void CompleteJourney();
  void Update();
  // Also false after OnDelete, which destroys the timer.
  bool HasJourneyTimer() const { return journey_timer_ != nullptr; }
  void ShowJourneyItemOpenAni(Vec2 screen_position, std::shared_ptr<TaskItemBase> task, Callback on_complete);
  void RunAfterJourneyItemOpenAnimation(Callback callback);
  void OnDelete();

 private:
  std::unique_ptr<HudCollectBar> bar_;
  std::unique_ptr<HudCollectBar> bar2_;
  // Not owned: it points at one of the two bars above, and is null before the first
  // RefreshLevelData and after OnDelete.
  HudCollectBar* active_bar_ = nullptr;
  Ref<Node> main_collect_row_;
  std::unique_ptr<HudCupChip> cup_chip_;
  std::unique_ptr<HudPinataBasket> pinata_basket_;
  std::unique_ptr<HudJourneyTimer> journey_timer_;
  // Found under the journey timer's parent; when it is null, RefreshLevelData leaves the journey
  // row as it is.
  Ref<Node> item_node_;
  Ref<Node> collect_bar_node_;
  Ref<Node> cup_chip_node_;
};

}  // namespace purlwick
