/*
 * Holds back the acts of an eaten cat's tools until the cat has jumped and its piece is not
 * vanishing. Expect opens a carrier, Perform queues acts on it, and JumpEnded and
 * SetPieceVanishing each try to start the one loop that plays them.
 */
#include "puzzle/view/binder/carried_tools.h"

#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {

void CarriedTools::Expect(const ConsumeVisual& meal) {
  const CatModel& cat = meal.cat;
  // A cat without a tool gets no carrier, so the later calls for it find nothing to wait for.
  if (cat.HasKey() || cat.HasHand() || cat.HasScissors())
    carriers_.try_emplace(cat.Id(), Carrier{meal.piece.Id()});
}

void CarriedTools::Perform(const CatModel* cat, Act act) {
  Carrier* carrier = cat ? Find(cat->Id()) : nullptr;
  if (carrier) {
    carrier->acts.push_back(std::move(act));
  } else {
    board_.Start(act({}));
  }
}

void CarriedTools::JumpStarted(int cat_id, Vec2 world) {
  if (Carrier* carrier = Find(cat_id)) carrier->origin.jump = world;
}

void CarriedTools::KeepKey(int cat_id, Node& key) {
  Carrier* carrier = Find(cat_id);
  if (!carrier) return Discard(&key);
  carrier->origin.key = key;
}

void CarriedTools::JumpEnded(int cat_id) {
  Carrier* carrier = Find(cat_id);
  if (!carrier) return;
  carrier->jumped = true;
  board_.Start(ActWhileFree(cat_id));
}

void CarriedTools::SetPieceVanishing(int piece_id, bool vanishing) {
  // The loop can erase its carrier from the map, so the ids are gathered before any is started.
  std::vector<int> freed;
  for (auto& [cat_id, carrier] : carriers_) {
    if (carrier.piece_id != piece_id) continue;
    carrier.piece_vanishing = vanishing;
    if (!vanishing) freed.push_back(cat_id);
  }
  for (int cat_id : freed) board_.Start(ActWhileFree(cat_id));
}

CarriedTools::Carrier* CarriedTools::Find(int cat_id) {
  const auto at = carriers_.find(cat_id);
  return at == carriers_.end() ? nullptr : &at->second;
}

// Only this erases a carrier, and never two of these work on the same one.
Task<> CarriedTools::ActWhileFree(int cat_id) {
  Carrier* carrier = Find(cat_id);
  if (!carrier || !carrier->jumped || carrier->acting) co_return;
  carrier->acting = true;
  // Both conditions are read again after each act: acts queued meanwhile still play, and a piece
  // that starts to vanish pauses the rest until it is done.
  while (!carrier->piece_vanishing && !carrier->acts.empty()) {
    const Act act = std::move(carrier->acts.front());
    carrier->acts.pop_front();
    co_await board_.Start(act(carrier->origin));
  }
  carrier->acting = false;
  if (carrier->piece_vanishing) co_return;
  Discard(carrier->origin.key.Get());
  carriers_.erase(cat_id);
}

}  // namespace purlwick
