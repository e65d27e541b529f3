/*
 * Runs each batch from Open, through the meals collected while the engine works, to Commit or
 * Cancel. Commit starts Play, which shows the magnet and hands it Pull as the signal to set the
 * cats off. Every meal reports back through OnCatIn, and the last one lets Play close the batch.
 * Closing puts the piece's sorting order back and asks the dispensers to feed.
 */
#include "puzzle/view/binder/magnet_batches.h"

#include "base/ordered_map.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/binder/magnet_item.h"

namespace purlwick {
namespace {

constexpr int kAboveTimelineShade = 3520;

}  // namespace

bool MagnetBatches::Open(PieceModel& piece, Vec2 start_world) {
  if (!batches_.try_emplace(piece.Id(), Batch{piece, start_world}).second) return false;
  RefreshSortingOrder(piece);
  return true;
}

bool MagnetBatches::TryCollect(const Meal& meal) {
  const auto at = batches_.find(meal->piece.Id());
  // A committed batch takes no more, because a meal added after Pull would be neither played nor
  // counted.
  if (!meal->ByMagnet() || at == batches_.end() || at->second.committed) return false;
  at->second.meals.push_back(meal);
  if (meal->dispenser) ++at->second.cats_by_dispenser[meal->dispenser->Id()];
  return true;
}

void MagnetBatches::Commit(int piece_id) {
  const auto at = batches_.find(piece_id);
  // The exchange lets a second Commit fall through, so Play starts once per batch.
  if (at != batches_.end() && !std::exchange(at->second.committed, true)) board_.Start(Play(piece_id));
}

void MagnetBatches::Cancel(int piece_id) {
  const auto at = batches_.find(piece_id);
  if (at == batches_.end() || at->second.committed) return;
  for (const Meal& meal : std::exchange(at->second.meals, {})) {
    if (meal->dispenser) uses_.dispenser_queue.Redraw(*meal->dispenser);
    uses_.meals.Drop(*meal);
  }
  Close(piece_id);
}

// Only this closes a committed batch, so the reference holds throughout.
Task<> MagnetBatches::Play(int piece_id) {
  // Other batches may open and close during the waits; that does not move this one, as a std::map
  // keeps its elements in place.
  Batch& batch = batches_.at(piece_id);
  // With no meals nothing would ever complete all_in, so an empty batch skips the wait and closes
  // directly.
  if (!batch.meals.empty()) {
    const auto pull = [this, &batch] { Pull(batch); };
    if (MvpLevelViewBinder::IsExperimentalBoosterVisual()) {
      const Vec2 world = uses_.views.WorldOf(batch.piece, Landing::ForTool(batch.piece.Locals()).approach);
      uses_.light_hints.SetSuspended(true);
      co_await uses_.magnet_timeline.Play(world, static_cast<int>(batch.meals.size()), pull);
      uses_.light_hints.SetSuspended(false);
    } else {
      co_await PlayMagnetItem(&board_, &uses_.views, &batch.piece, batch.start_world, pull);
    }
    // The magnet's own show may end before the last cat is in, and the meals' callbacks still
    // refer to the batch.
    co_await batch.all_in;
  }
  Close(piece_id);
}

void MagnetBatches::Pull(Batch& batch) {
  const std::vector<Meal> meals = std::exchange(batch.meals, {});
  // Set to the full number before any meal plays, so a completion during the loops below cannot
  // bring it to zero early.
  batch.cats_out = static_cast<int>(meals.size());
  OrderedMap<int, std::vector<Meal>> by_dispenser;
  for (const Meal& meal : meals) {
    meal->on_complete = [this, &batch, dispenser = meal->dispenser] { OnCatIn(batch, dispenser); };
    if (meal->dispenser) {
      by_dispenser[meal->dispenser->Id()].push_back(meal);
    } else {
      uses_.meals.Play(meal);
    }
  }
  // The queue is settled once per dispenser, from its last meal: three cats out of one dispenser
  // mean three plays, then one change to the queue that the third left behind.
  for (const auto& [id, queued] : by_dispenser) {
    for (const Meal& meal : queued) uses_.meals.Play(meal);
    SettleQueue(*queued.back());
  }
}

void MagnetBatches::SettleQueue(const ConsumeVisual& last) const {
  MvpDispenserView* view = uses_.views.dispensers.Find(last.dispenser->Id());
  if (!view || (last.ComesFrom(DispenserType::Tower) && last.queue_index == 0)) return;
  // A preview that has come loose closes the queue up over the time of a flight; otherwise the new
  // queue is put in as an override.
  if (last.flies_as_preview && view->HasDetachedConsumePreviewAt(last.queue_index)) {
    view->CompleteDetachedConsumeQueueDisplay(last.queue_after, CatFlights::kFlySeconds, [] {});
  } else {
    view->SetQueueDisplayOverride(last.queue_after, last.queue_index != 0);
  }
}

void MagnetBatches::OnCatIn(Batch& batch, const DispenserModel* dispenser) {
  if (dispenser) {
    const int id = dispenser->Id();
    // Erased at zero because the test below asks only whether the id is present. If two batches
    // have 2 and 1 cats from the same dispenser, its override stays until all three are in.
    if (--batch.cats_by_dispenser[id] == 0) batch.cats_by_dispenser.erase(id);
    const auto draws_on_it = [id](const auto& open) { return open.second.cats_by_dispenser.contains(id); };
    MvpDispenserView* view = uses_.views.dispensers.Find(id);
    if (view && std::ranges::none_of(batches_, draws_on_it)) view->ClearQueueDisplayOverride();
  }
  if (--batch.cats_out == 0) batch.all_in.SetResult();
}

void MagnetBatches::Close(int piece_id) {
  // This refers to the model, not to the batch, so it outlives the erase. The erase comes first
  // because both calls after it depend on the batch being gone.
  const PieceModel& piece = batches_.at(piece_id).piece;
  batches_.erase(piece_id);
  RefreshSortingOrder(piece);
  uses_.dispenser_queue.FeedWhenReady();
}

void MagnetBatches::RefreshSortingOrder(const PieceModel& piece) const {
  MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (!view) return;
  std::optional<int> order;
  if (piece.IsRemoved()) order = MvpSortingOrder::DisappearingPiece;
  // Comes second so that it wins over the order of a removed piece while the batch is open.
  if (IsOpen(piece.Id()) && MvpLevelViewBinder::IsExperimentalBoosterVisual()) order = kAboveTimelineShade;
  view->SetTransientSortingOrderOverride(order);
}

}  // namespace purlwick
