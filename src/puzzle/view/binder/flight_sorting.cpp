/*
 * Turns the stages of a cat's flight into sorting orders. A meal goes through Depart, then Arrive,
 * then Release, and HangOnLine may set an order of its own in between. Two tables carry the state:
 * one by piece id, with counters and the cats that have entered, and one by dispenser id, with the
 * cats still leaving it. A cat that comes from no dispenser enters its piece at departure, the
 * others on arrival.
 */
#include "puzzle/view/binder/flight_sorting.h"

#include "puzzle/view/binder/entity_views.h"

namespace purlwick {
namespace {

// A cat takes two orders: its body's, and its markers'.
constexpr int kStep = 2;
constexpr int kMagnet = MvpSortingOrder::ToolOverlayCat + 10;
constexpr int kClaw = MvpSortingOrder::ToolOverlayCat + 30;
constexpr int kMagnetLine = 3570;
constexpr int kAbovePiece = 20;
// Cats walking up the screen cover those ahead of them; all others are covered by them.
constexpr int kLeavingUpward = MvpSortingOrder::BoardFx + 20;
// The two series run towards each other: slot 3 gives kLeavingUpward + 6 going up, and
// kLeavingUpward + 994 otherwise.
constexpr int kLeavingOtherwise = kLeavingUpward + 1000;

int SettledOrder(const ConsumeVisual& meal) {
  if (meal.ByMagnet()) return kMagnet + kStep * meal.magnet_index;
  return meal.ByClaw() ? kClaw : MvpSortingOrder::Cat;
}

void Sort(const Ref<MvpCatView>& view, int order) {
  if (view) view->SetAllSortingOrders(order);
}

}  // namespace

void FlightSorting::Depart(ConsumeVisual& meal) {
  // The index must be set before Enter, because SettledOrder reads it: the third magnet cat has
  // index 2 and settles at kMagnet + 4.
  if (meal.ByMagnet()) meal.magnet_index = pieces_[meal.piece.Id()].next_magnet++;
  if (!meal.dispenser) Enter(meal);
  // A claw's cat takes no slot, even when it comes out of a dispenser.
  if (!meal.dispenser || meal.ByClaw()) return Sort(meal.view, SettledOrder(meal));

  DispenserSlots& slots = dispensers_[meal.dispenser->Id()];
  const int slot = slots.next++;
  slots.flying_cats.push_back(meal.cat.Id());
  const bool upward =
      meal.ComesFrom(DispenserType::CardBox) && meal.dispenser->Facing() == DispenserDirection::Up;
  const int order = upward ? kLeavingUpward + kStep * slot : kLeavingOtherwise - kStep * slot;
  // The piece may itself be drawn high, so the larger order wins.
  Sort(meal.view, std::max(order, AbovePiece(meal, slot)));
}

void FlightSorting::HangOnLine(const ConsumeVisual& meal) const {
  Sort(meal.view, kMagnetLine + kStep * meal.magnet_index);
}

// Only cats from a dispenser have anything to do here; the rest entered at departure.
void FlightSorting::Arrive(const ConsumeVisual& meal) {
  if (!meal.dispenser) return;
  LeaveDispenser(meal);
  Enter(meal);
  const int slot = pieces_[meal.piece.Id()].next_arrival++;
  Sort(meal.view, meal.ByClaw() ? kClaw : AbovePiece(meal, slot));
}

void FlightSorting::Release(const ConsumeVisual& meal) {
  if (meal.dispenser) LeaveDispenser(meal);
  std::erase_if(pieces_[meal.piece.Id()].cats,
                [&](const Entered& cat) { return cat.cat_id == meal.cat.Id(); });
}

void FlightSorting::OnPieceRemoved(int piece_id) const {
  const auto piece = pieces_.find(piece_id);
  if (piece == pieces_.end()) return;
  for (const Entered& cat : piece->second.cats) Sort(cat.view, cat.settled_order);
}

void FlightSorting::Enter(const ConsumeVisual& meal) {
  pieces_[meal.piece.Id()].cats.push_back({meal.cat.Id(), meal.view, SettledOrder(meal)});
}

void FlightSorting::LeaveDispenser(const ConsumeVisual& meal) {
  DispenserSlots& slots = dispensers_[meal.dispenser->Id()];
  std::erase(slots.flying_cats, meal.cat.Id());
  // Slots count from 0 again only once nothing is flying out. Resetting earlier would give a new
  // cat the order of one still in the air.
  if (slots.flying_cats.empty()) slots.next = 0;
}

int FlightSorting::AbovePiece(const ConsumeVisual& meal, int slot) const {
  const MvpPieceView* piece = views_.pieces.Find(meal.piece.Id());
  // With no view the piece counts as 0, which leaves the ordinary cat order as the floor.
  return std::max(piece ? piece->CurrentSortingOrder() + kAbovePiece : 0, MvpSortingOrder::Cat) +
         kStep * slot;
}

}  // namespace purlwick
