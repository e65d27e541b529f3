/*
 * Keeps one lane per piece, in which dispenser cats wait and set off one by one, and decides when
 * the engine may feed more. Enqueue and the callbacks of a finished or advanced meal all lead to
 * StartNext, which plays the front meal if the lane is free and its dispenser is not walking.
 * Separately, Gate refuses feeds while a block is held, a magnet batch is open or the dispenser
 * walks. FeedWhenReady retries those refused feeds frame by frame.
 */
#include "puzzle/view/binder/dispenser_queue.h"

#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {

DispenserQueue::Block::~Block() {
  // Just the last block to go restarts the feeding: with two crates opening, the first to finish
  // takes the count from 2 to 1 and nothing happens yet.
  if (--queue_.blocks_ == 0) queue_.FeedWhenReady();
}

void DispenserQueue::Enqueue(Meal meal) {
  const int piece_id = meal->piece.Id();
  // Dispensers that feed the same piece share its lane, so their cats also take turns with each
  // other.
  Lane& lane = lanes_[piece_id];
  lane.dispenser_ids.insert(meal->dispenser->Id());
  lane.waiting.push_back(std::move(meal));
  StartNext(piece_id);
}

void DispenserQueue::StartNext(int piece_id) {
  Lane& lane = lanes_[piece_id];
  if (lane.occupied) return;
  if (lane.waiting.empty()) {
    // The overrides stay while cats are in the air. The last one's on_complete brings flying to 0
    // and calls StartNext again, which then clears them.
    if (lane.flying > 0) return;
    uses_.displays.EndDispenserCount(piece_id);
    for (int id : std::exchange(lane.dispenser_ids, {})) {
      if (MvpDispenserView* view = uses_.views.dispensers.Find(id)) view->ClearQueueDisplayOverride();
    }
    return;
  }

  lane.occupied = true;
  const Meal meal = lane.waiting.front();
  DispenserModel* dispenser = meal->dispenser;
  // The meal stays at the front and the lane stays occupied, so meals that are enqueued meanwhile
  // just line up behind it.
  if (IsBusy(*dispenser)) {
    board_.Start(StartNextWhenFree(piece_id, dispenser));
    return;
  }
  lane.waiting.pop_front();
  ++lane.flying;
  // Both are set before Play, which may already take on_advance. Advancing frees the lane for the
  // next cat while this one still flies, so flying can exceed 1; completing lowers it.
  meal->on_advance = [this, piece_id, dispenser] { board_.Start(MakeWay(piece_id, dispenser)); };
  meal->on_complete = [this, piece_id] {
    --lanes_[piece_id].flying;
    StartNext(piece_id);
  };
  uses_.meals.Play(meal);
}

Task<> DispenserQueue::StartNextWhenFree(int piece_id, DispenserModel* dispenser) {
  // The lambda may refer to the parameter, which lives in the coroutine's frame until the wait is
  // over.
  co_await WaitUntil([&] { return !IsBusy(*dispenser); });
  lanes_[piece_id].occupied = false;
  StartNext(piece_id);
}

Task<> DispenserQueue::MakeWay(int piece_id, DispenserModel* dispenser) {
  // Freed before the wait, so a meal enqueued meanwhile can claim the lane; the StartNext at the
  // end then finds it occupied and returns.
  lanes_[piece_id].occupied = false;
  co_await WaitUntil([&] { return !IsBusy(*dispenser); });
  MvpLevelRuntime& runtime = *board_.runtime;
  // This dispenser is tried first, then a feed that was held back. If neither succeeds, the retry
  // loop takes over.
  if (!runtime.TryRefreshDispenserCollect(*dispenser) &&
      !runtime.TryProcessNextPendingDispenserCollect(Gate())) {
    FeedWhenReady();
  }
  StartNext(piece_id);
}

void DispenserQueue::ShowDeparture(Meal meal) {
  // The magnet settles a queue itself when it has reached into the middle of it.
  if (!meal->dispenser || (meal->ByMagnet() && meal->queue_index != 0 && !meal->flies_as_preview)) return;
  if (meal->ByClaw() && MvpLevelViewBinder::IsExperimentalBoosterVisual()) {
    board_.Start(WalkAfterClaw(std::move(meal)));
  } else {
    Walk(*meal, nullptr);
  }
}

// The queue counts down at once, but stands still until the claw has lifted its cat clear.
Task<> DispenserQueue::WalkAfterClaw(Meal meal) {
  if (MvpDispenserView* view = uses_.views.dispensers.Find(meal->dispenser->Id())) {
    view->HoldConsumeFollowUpVisual(meal->queue_after);
    if (!meal->flies_as_preview) view->HideDisplayedCatAtQueueIndex(meal->queue_index);
  }
  co_await Delay(PurlwickClawAnimationVisual::MoveStartDelaySeconds);
  // The callback has its own share of the meal, because Walk gets just a reference and may call
  // back after this coroutine has ended.
  Walk(*meal, Bound(board_, [this, meal] { board_.runtime->TryRefreshDispenserCollect(*meal->dispenser); }));
}

void DispenserQueue::Walk(const ConsumeVisual& meal, std::function<void()> on_walked) const {
  if (!on_walked) on_walked = [] {};
  MvpDispenserView* view = uses_.views.dispensers.Find(meal.dispenser->Id());
  if (!view) return on_walked();
  // A detached preview is already out of the queue's display, so there is no cat to hide.
  if (meal.flies_as_preview) {
    view->CompleteDetachedConsumeQueueDisplay(meal.queue_after, CatFlights::kFlySeconds,
                                              std::move(on_walked));
    return;
  }
  view->HideDisplayedCatAtQueueIndex(meal.queue_index);
  // The queue moves up only when its front cat leaves by itself or by claw. Otherwise the new
  // display is set directly and on_walked runs at once.
  const bool walks = meal.queue_index == 0 && !meal.ByMagnet();
  if (walks && view->PlayQueueConsumeTransition(meal.queue_after, CatFlights::kFlySeconds, on_walked)) return;
  view->SetQueueDisplayOverride(meal.queue_after, meal.ComesFrom(DispenserType::Tower) || !meal.ByTool());
  if (!walks) on_walked();
}

void DispenserQueue::Redraw(DispenserModel& dispenser) const {
  if (MvpDispenserView* view = uses_.views.dispensers.Find(dispenser.Id())) view->RefreshQueue(true);
  uses_.light_hints.RefreshOutlines();
}

DispenserGate DispenserQueue::Gate() const {
  // The conditions are read when the engine asks, not when the gate is made. The gate holds this
  // queue's pointer and must not outlive it.
  return [this](DispenserModel& dispenser) {
    return blocks_ == 0 && !uses_.magnet.IsAnyOpen() && !IsBusy(dispenser);
  };
}

void DispenserQueue::FeedWhenReady() {
  if (board_.runtime->HasPendingDispenserCollects()) board_.Start(Feed());
}

Task<> DispenserQueue::Feed() {
  MvpLevelRuntime& runtime = *board_.runtime;
  // Waits a frame before the first try and stops after one successful feed. It also stops when
  // nothing holds the gate shut any more, since a refusal then has another cause that waiting here
  // would not cure.
  do {
    co_await NextFrame();
  } while (runtime.HasPendingDispenserCollects() && !runtime.TryProcessNextPendingDispenserCollect(Gate()) &&
           (blocks_ > 0 || uses_.magnet.IsAnyOpen() || IsAnyViewBusy()));
}

bool DispenserQueue::IsBusy(const DispenserModel& dispenser) const {
  const MvpDispenserView* view = uses_.views.dispensers.Find(dispenser.Id());
  // A dispenser without a view counts as free, so waits on it end.
  return view && view->IsQueueConsumeTransitionRunning();
}

bool DispenserQueue::IsAnyViewBusy() const {
  return std::ranges::any_of(board_.runtime->Dispensers(),
                             [this](const DispenserModel* one) { return IsBusy(*one); });
}

}  // namespace purlwick
