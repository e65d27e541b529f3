/*
 * Turns the engine's report of an eaten cat into a shared meal and takes it to its piece.
 * OnCatConsumed records the meal and announces it to the displays, flights and carried tools; then
 * the magnet or the dispenser queue may hold it, and otherwise it plays at once. Whoever holds a
 * meal calls Play or Drop later. Play gives it a node and starts Travel, which moves it by line,
 * claw or plain flight and ends in Close. Pinatas take a short road of their own without a meal.
 */
#include "puzzle/view/binder/consume_presenter.h"

#include "framework/audio/audio_const.h"
#include "framework/utility/random_util.h"
#include "platform/ab/game_ab_data.h"
#include "puzzle/view/binder/board_hooks.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr double kPinataBurstSeconds = 0.6;
// A cat that the magnet draws out of a crate or a tower pops up before it flies.
constexpr float kAppearSeconds = 0.3f;

// True just for the meal that finished the inner layer: the layer is no longer drawn, yet no outer
// cat has been eaten. The next outer cat raises the count and makes it false again.
bool JustClearedInnerLayer(const PieceModel& piece) {
  return piece.HasInnerLayer() && !piece.ShouldRenderInnerLayer() && piece.OuterConsumedCats() == 0;
}

}  // namespace

void ConsumePresenter::OnCatConsumed(const CatConsumedEvent& event) {
  if (event.cat.IsPinata()) return BurstPinata(event);
  // A second report of a dispenser cat whose meal is still open fails the insert and makes no new
  // meal. A cat without a piece has nowhere to fly. In both cases just its view, if it has one, is
  // removed.
  if (!event.piece || (event.dispenser && !open_dispenser_cats_.insert(event.cat.Id()).second)) {
    if (MvpCatView* view = uses_.views.TakeCat(event.cat.Id())) Discard(&view->GetNode());
    return;
  }
  if (BoardPraise* praise = uses_.binder.Praise()) praise->PlayMotivateAnimation(false);

  const Meal meal = Record(event);
  // The collaborators hear of the meal before the magnet or a queue can hold it, so they already
  // count on it while it waits.
  uses_.flights.Expect(*meal);
  uses_.carried_tools.Expect(*meal);
  SnapMoveGroup(*meal);
  uses_.displays.Expect(*meal);
  if (uses_.magnet.TryCollect(meal)) return;
  if (meal->dispenser) return uses_.dispenser_queue.Enqueue(meal);
  Play(meal);
}

void ConsumePresenter::BurstPinata(const CatConsumedEvent& event) {
  MvpPinataView* view = uses_.views.pinatas.Take(event.cat.Id());
  // The position is read before the view is discarded; without a view the cell stands in for it.
  uses_.binder.PinataConsumeFlyRequested.Emit(event.cat,
                                              view ? view->GetNode().Position() : board_.WorldOf(event.cell));
  if (view) {
    view->PlayConsumeEffect();
    After(board_, kPinataBurstSeconds, [node = Ref(view->GetNode())] { Discard(node.Get()); });
  }
  if (!event.piece || event.piece->IsComplete()) return;
  if (MvpPieceView* piece = uses_.views.pieces.Find(event.piece->Id())) piece->RefreshBadge();
}

// The engine has already counted this cat, so the piece's present state is the state after the
// meal. It must be read now, because later meals will change it before this one plays.
Meal ConsumePresenter::Record(const CatConsumedEvent& event) const {
  PieceModel& piece = *event.piece;
  ConsumeVisual meal{
      .cat = event.cat,
      .piece = piece,
      .local = event.local,
      .source = event.source,
      .sound_id = SoundFor(event.cat, piece),
      .completes_piece = piece.IsComplete(),
      .completes_level = board_.runtime->RemainingObjectiveCatCount() == 0,
      .clears_inner_layer = JustClearedInnerLayer(piece),
      .starts_in_crate = !event.dispenser && event.cat.IsCoveredByCrate(),
      .ends_in_crate = piece.IsCoveredByCrate(),
      .dispenser = event.dispenser,
      .queue_index = event.queue_index,
      .queue_after = event.dispenser ? QueueDisplay::Of(*event.dispenser) : QueueDisplay{},
      .count_after = {piece.RemainingCats(), piece.ShouldRenderInnerLayer()},
  };
  // The state before has to be worked back. A tool's cat that leaves 3 to go is shown as 4 until
  // it lands. When the inner layer has just gone, the piece already reports the next layer, so the
  // last inner cat is written out as {1, true}. Other meals leave it empty and count down at once.
  if (meal.clears_inner_layer) {
    meal.count_before = PieceCount{1, true};
  } else if (meal.ByTool()) {
    meal.count_before = PieceCount{piece.RemainingCats() + 1, piece.ShouldRenderInnerLayer()};
  }
  return std::make_shared<ConsumeVisual>(std::move(meal));
}

int ConsumePresenter::SoundFor(const CatModel& cat, const PieceModel& piece) const {
  // The order is the priority: an owl cup keeps its own sound even when it finishes the last
  // piece.
  if (cat.FennowCupType() == FennowCupType::Owl) return AudioConst::DROP_OWL;
  if (piece.IsComplete() && board_.runtime->RemainingObjectivePieceCount() < 2) return AudioConst::DROP_WIN;
  return GameAbData::IsTestDropAudio() ? RandomUtil::ArrayRandom(AudioConst::DROPS) : AudioConst::DROP;
}

// A piece that is finished in the middle of a drag stands squarely on its cells for its last cat.
void ConsumePresenter::SnapMoveGroup(const ConsumeVisual& meal) {
  if (meal.ByTool() || !meal.completes_piece) return;
  board_.runtime->FillMoveGroupPieces(meal.piece, move_group_);
  for (const PieceModel* member : move_group_) {
    MvpPieceView* view = uses_.views.pieces.Find(member->Id());
    if (view && !member->IsRemoved()) view->SyncPosition(board_.cell_size, board_.origin);
  }
}

// Embody goes first, since the steps after it use the meal's node and whether it flies as a
// preview. The group is snapped again because a queued meal may play long after it was recorded.
void ConsumePresenter::Play(Meal meal) {
  SnapMoveGroup(*meal);
  uses_.flights.Embody(*meal);
  uses_.dispenser_queue.ShowDeparture(meal);
  PlayBoardSound(meal->sound_id);
  uses_.displays.Depart(*meal);
  if (MvpPieceView* piece = uses_.views.pieces.Find(meal->piece.Id()))
    meal->node->SetParent(&piece->GetNode(), true);
  // The next dispenser cat may set off one flight time from now. The exchange leaves on_advance
  // null, so Travel does not call it again; a tool's meal keeps it until the cat has landed.
  if (!meal->ByTool() && meal->on_advance) {
    After(board_, CatFlights::kFlySeconds, std::exchange(meal->on_advance, nullptr));
  }
  board_.Start(Travel(std::move(meal)));
}

// The meal is taken by value, so the coroutine's own share keeps it alive across the waits.
Task<> ConsumePresenter::Travel(Meal meal) {
  const bool timelines = MvpLevelViewBinder::IsExperimentalBoosterVisual();
  const bool from_tower = meal->ComesFrom(DispenserType::Tower);
  const bool pops_up = meal->ByMagnet() && (meal->starts_in_crate || from_tower);
  if (meal->starts_in_crate) uses_.glows.PlayBoxIntake(board_.WorldOf(meal->cat.Position()));
  if (pops_up && from_tower) {
    // A tween still running on the node would fight the scale set here.
    Tween::KillAll(meal->node);
    if (timelines) {
      meal->node->SetLocalScale(1);
    } else {
      Tween::Scale(meal->node, 1, kAppearSeconds).SetEase(Ease::InOutQuad);
    }
  }

  // Empty for a cat that is not the magnet's or that gets no place on the line; it then flies like
  // the others.
  const auto reeled_in = meal->ByMagnet() ? uses_.magnet_timeline.TryAttachCat(*meal->node) : std::nullopt;
  if (pops_up && meal->view) meal->view->PlaySpinBallAppearScale();
  if (reeled_in) {
    uses_.flights.HangOnLine(*meal);
    co_await *reeled_in;
    uses_.flights.LandFromLine(*meal);
  } else {
    if (pops_up) co_await Delay(kAppearSeconds);
    if (meal->ByClaw() && timelines) {
      // The claw calls this after its delay, so the approach is worked out from where the piece is
      // by then.
      co_await uses_.claw_timeline.Carry(meal->node,
                                         [this, meal] { return uses_.flights.ApproachWorld(*meal); });
    }
    co_await uses_.flights.Fly(meal);
  }

  // The meal is closed before the callbacks, as on_complete can start the next meal for the same
  // piece. Both are emptied before they are called, so neither runs twice.
  Close(*meal);
  if (const auto advance = std::exchange(meal->on_advance, nullptr)) advance();
  if (const auto complete = std::exchange(meal->on_complete, nullptr)) complete();
}

// The displays are told of an arrival although nothing flew, so they do not go on waiting for this
// cat. The meal's callbacks are not called here.
void ConsumePresenter::Drop(const ConsumeVisual& meal) {
  uses_.displays.Arrive(meal);
  uses_.carried_tools.JumpEnded(meal.cat.Id());
  Close(meal);
}

void ConsumePresenter::Close(const ConsumeVisual& meal) {
  uses_.flights.Release(meal);
  uses_.displays.Release(meal);
  // From here on the same cat id is accepted again.
  open_dispenser_cats_.erase(meal.cat.Id());
}

}  // namespace purlwick
