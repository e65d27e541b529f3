/*
 * Mirrors a bomb's timer on the cat's body: the timer's signal leads to Refresh, which sets the
 * number and the fuse effect. Timer and body may arrive in either order.
 */
#include "puzzle/view/elements/bomb_timer_view.h"

#include "base/scheduler.h"

namespace purlwick {

void BombWatch::Watch(MvpAngryCatTimer* timer, std::function<void()> changed) {
  timer_ = timer;
  connection_ = timer ? timer->Changed.Connect(std::move(changed)) : Connection();
}

// With 0.2 seconds left it still shows 1; 0 appears when the time is up.
int BombWatch::DisplaySeconds() const { return Timer() ? CeilToInt(Timer()->RemainingSeconds()) : 0; }

void MvpBombTimerView::Attach(const Node& body_root) {
  if (root_) return;
  root_ = body_root.Find("Top/BombNode");
  if (!root_) return;
  effect_ = root_->Find("Effect");
  text_ = root_->Find<WorldText>("BombTimer");
  // A timer bound before the nodes were found had nowhere to show, so it is bound again.
  Bind(bomb_.Timer());
}

void MvpBombTimerView::Bind(MvpAngryCatTimer* timer) {
  // A hide still waiting from an earlier jump would otherwise blank the new timer.
  pending_hide_.Stop();
  bomb_.Watch(timer, [this] { Refresh(); });
  SetVisible(true);
  Refresh();
}

void MvpBombTimerView::Refresh() {
  const MvpAngryCatTimer* timer = bomb_.Timer();
  if (effect_) effect_->SetActive(timer && timer->HasIgnited());
  if (text_ && timer) text_->SetText(std::to_string(bomb_.DisplaySeconds()));
}

void MvpBombTimerView::SetVisible(bool visible) {
  // Without a timer the node stays off even when asked to show.
  if (root_) root_->SetActive(visible && bomb_.Timer());
}

void MvpBombTimerView::SetSortingOrder(int order) {
  if (text_) text_->sortingOrder = order + 1;
  if (Renderer* fuse = effect_ ? effect_->GetComponent<Renderer>() : nullptr) fuse->sortingOrder = order + 1;
}

void MvpBombTimerView::SetHiddenAfterJump() {
  if (!root_ || !bomb_.Timer()) return;
  pending_hide_.Stop();
  pending_hide_ = After(this, JumpHideDelaySeconds, [this] { SetVisible(false); });
}

}  // namespace purlwick
