/*
 * Creates the event widgets from registered factories and passes the panel's calls on to them. A
 * widget exists only if both its factory and its node do, so each call checks for null first.
 * RefreshLevelData chooses the collect bar for the level, and the later collect calls go to that
 * bar. Where a caller hands over a callback and the widget is missing, the callback runs at once,
 * so the caller's sequence can go on.
 */
#include "puzzle/hud/panel/event_widget_host.h"

#include "engine/scene/node.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

template <class T>
std::unique_ptr<T> Make(const HudEventWidgets::Factory<T>& factory, Node* node, AssetScope* scope) {
  if (!factory || !node) return nullptr;
  return factory(*node, scope);
}

}  // namespace

EventWidgetHost::EventWidgetHost(Node& root, AssetScope* scope) {
  const HudEventWidgets& widgets = HudEventWidgets::Current();
  Node* bar = root.FindDeep("CollectItemBar");
  collect_bar_node_ = bar;
  if (bar) main_collect_row_ = bar->Parent();
  bar_ = Make(widgets.collect_bar, bar, scope);
  bar2_ = Make(widgets.collect_bar, root.FindDeep("CollectItemBar2"), scope);
  Node* cup = root.FindDeep("FennowCupChip");
  cup_chip_node_ = cup;
  cup_chip_ = Make(widgets.cup_chip, cup, scope);
  if (Node* journey = root.FindDeep("JourneyTimeItem")) {
    if (Node* row = journey->Parent()) {
      // The row starts hidden whether or not a timer can be made, and its item node is looked up
      // even when there is no timer.
      row->SetActive(false);
      item_node_ = row->FindDeep("ItemNode");
    }
    journey_timer_ = Make(widgets.journey_timer, journey, scope);
  }
  if (Node* basket = root.FindDeep("PinataBasketItem")) {
    // As with the journey row, the basket is hidden before its factory is tried, so it stays off
    // when no widget is made.
    basket->SetActive(false);
    pinata_basket_ = Make(widgets.pinata_basket, basket, scope);
  }
}

EventWidgetHost::~EventWidgetHost() = default;

void EventWidgetHost::RefreshLevelData(const MvpLevelRuntime* runtime, bool is_journey) {
  // Flights are stopped on both bars before the choice below, since the active bar may change with
  // the level.
  StopCollectItemFlyAnimations();
  const bool timer_mode = runtime && runtime->Config().collectTimerMode != 0;
  // The second bar needs a main-line level in timer mode and a widget of its own. A timed journey
  // level therefore uses the first bar, which is still told that it is in timer mode. The result
  // is null when the first bar is needed but was not made.
  active_bar_ = !is_journey && timer_mode && bar2_ ? bar2_.get() : bar_.get();
  for (HudCollectBar* bar : {bar_.get(), bar2_.get()})
    if (bar && bar != active_bar_) bar->Hide();
  const int remaining = runtime ? runtime->Config().collectTimerRemainingSeconds : 0;
  if (active_bar_) active_bar_->Init(runtime, timer_mode, remaining);
  if (cup_chip_) cup_chip_->Init(runtime);
  if (pinata_basket_) pinata_basket_->Init(runtime);
  // The rest arranges the journey row only. It reads the nodes' active flags after the widgets'
  // Init calls, so it must stay below them.
  if (!is_journey || !item_node_) return;
  // The journey row holds the collect bar and the cup chip, and goes when neither shows.
  const bool any = (collect_bar_node_ && collect_bar_node_->ActiveSelf()) ||
                   (cup_chip_node_ && cup_chip_node_->ActiveSelf());
  item_node_->SetActive(any);
  if (!any) return;
  for (const Ref<Node>& part : {collect_bar_node_, cup_chip_node_}) {
    if (!part) continue;
    part->SetParent(item_node_.Get());
    // The scale is set back to 1 under the new parent, so a scale kept from the old place does not
    // alter the size here.
    part->SetLocalScale({1, 1});
  }
}

void EventWidgetHost::RefreshCollectBar(std::optional<Vec2> start_world_position, Callback on_arrived) {
  // No bar means no flight, so arrival is reported inside this call.
  if (!active_bar_) {
    if (on_arrived) on_arrived();
    return;
  }
  active_bar_->FlyToCollectIcon(start_world_position, std::move(on_arrived));
}

void EventWidgetHost::RefreshCollectTimer(int remaining_seconds) {
  if (active_bar_) active_bar_->SetRemainingSeconds(remaining_seconds);
}

void EventWidgetHost::PlayCollectTimerTimeout(bool is_journey) {
  if (!active_bar_) return;
  if (is_journey) {
    active_bar_->HideForJourneyTimeout(nullptr);
  } else {
    active_bar_->PlayMainlineTimeoutExit(nullptr);
  }
}

void EventWidgetHost::StopCollectItemFlyAnimations() {
  for (HudCollectBar* bar : {bar_.get(), bar2_.get()})
    if (bar) bar->StopFlyAnimations();
}

void EventWidgetHost::RefreshFennowCupChip(const MvpLevelRuntime* runtime) {
  if (cup_chip_) cup_chip_->RefreshNum(runtime);
}

void EventWidgetHost::ShowPinataBasket(const MvpLevelRuntime* runtime,
                                       std::optional<Vec2> start_world_position) {
  if (pinata_basket_) pinata_basket_->ShowPinataBasket(runtime, start_world_position);
}

// Without a basket the task finishes with no wait.
Task<> EventWidgetHost::WaitPinataBasketFlyInCompleteAsync() {
  if (pinata_basket_) co_await pinata_basket_->WaitFlyInCompleteAsync();
}

void EventWidgetHost::StartJourneyTimer() {
  if (journey_timer_) journey_timer_->StartTimer();
}
void EventWidgetHost::ResumeJourneyTimer() {
  if (journey_timer_) journey_timer_->ResumeTimer();
}
void EventWidgetHost::ResetJourneyTimer() {
  if (journey_timer_) journey_timer_->ResetTimer();
}
void EventWidgetHost::CompleteJourney() {
  if (journey_timer_) journey_timer_->Complete();
}
void EventWidgetHost::Update() {
  if (journey_timer_) journey_timer_->Update();
}

void EventWidgetHost::ShowJourneyItemOpenAni(Vec2 screen_position, std::shared_ptr<TaskItemBase> task,
                                             Callback on_complete) {
  // With no timer there is no opening animation, and completion is reported immediately.
  if (!journey_timer_) {
    if (on_complete) on_complete();
    return;
  }
  journey_timer_->ShowOpenAni(screen_position, std::move(task), std::move(on_complete));
}

void EventWidgetHost::RunAfterJourneyItemOpenAnimation(Callback callback) {
  if (!journey_timer_) {
    if (callback) callback();
    return;
  }
  journey_timer_->RunAfterOpenAnimation(std::move(callback));
}

// The journey timer is told first and then destroyed, so HasJourneyTimer turns false and later
// journey callbacks run at once. The other widgets are told but stay owned until the host is
// destroyed. Clearing the active bar makes later collect calls take their path for a missing bar.
void EventWidgetHost::OnDelete() {
  if (journey_timer_) journey_timer_->OnDelete();
  journey_timer_.reset();
  for (HudCollectBar* bar : {bar_.get(), bar2_.get()})
    if (bar) bar->OnDelete();
  if (pinata_basket_) pinata_basket_->OnDelete();
  if (cup_chip_) cup_chip_->OnDelete();
  active_bar_ = nullptr;
}

}  // namespace purlwick
