/*
 * Moves eaten cats from where they stood to their landing cell and reports each step on the way.
 * Embody gives a meal its node, Fly glides it to the sink and plays the jump, and TouchDown,
 * Arrive and Vanish tell the glows, displays and carried tools in that order. A cat on the
 * magnet's line skips Fly and goes through the same three steps in LandFromLine. Separately,
 * Expect and Release keep a count per piece, and its end is what tells the removal that the last
 * cat is in.
 */
#include "puzzle/view/binder/cat_flights.h"

#include "base/format.h"
#include "framework/audio/audio_const.h"
#include "framework/device/vibrate_module.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

using Facing = CatSpinFacingDirection;

constexpr float kToolFlySeconds = 0.6f;
// The cat that finishes a piece takes its time.
constexpr float kLastCatFlySeconds = 0.34f;
constexpr float kLastCatHoldSeconds = 0.14f;
constexpr float kDropVibrationDelay = 0.35f;
constexpr float kSamePlaceSquared = 0.001f;
constexpr char kLandingGlow[] = "Effect_Purlwick_glow01";
constexpr Vec2 kLandingGlowOffset{0, -0.4f};

// A cat out of a card box faces against the box's own direction: a box facing Right gives Left.
// Whatever has no case of its own gives Top.
Facing FacingOutOf(const ConsumeVisual& meal) {
  if (!meal.ComesFrom(DispenserType::CardBox)) return Facing::Top;
  switch (meal.dispenser->Facing()) {
    case DispenserDirection::Up: return Facing::Down;
    case DispenserDirection::Right: return Facing::Left;
    case DispenserDirection::Left: return Facing::Right;
    default: return Facing::Top;
  }
}

void Face(const ConsumeVisual& meal, Facing facing) {
  if (meal.view) meal.view->ConfigureSpinFacingPreserveCurrentSkin(facing, false);
}

void PlayLandingFeel() {
  PlayBoardSound(AudioConst::GAME_HOLE_MOVE);
  // Tied to no node, so the vibration comes 0.35 s after the landing even if the cat or the board
  // has gone by then.
  After(Owner::Forever(), kDropVibrationDelay, [] {
    if (auto* vibrator = ModuleManager::FindModule<VibrateModule>()) vibrator->TryPlayConsumeDropVibrate();
  });
}

}  // namespace

void CatFlights::Release(const ConsumeVisual& meal) {
  const int id = meal.piece.Id();
  sorting_.Release(meal);
  // With three meals expected, the first two releases stop here and the third goes on. Expect has
  // to come first, since a missing count would start at 0 and pass as the last cat.
  if (--expected_[id] > 0) return;
  // Erased before the removal is told, so that IsExpectedBy already answers false if it is asked
  // from there.
  expected_.erase(id);
  sorting_.Restart(id);
  uses_.removal.OnLastCatIn(id);
}

void CatFlights::Embody(ConsumeVisual& meal) {
  MvpDispenserView* dispenser = meal.dispenser ? uses_.views.dispensers.Find(meal.dispenser->Id()) : nullptr;
  if (MvpCatView* view = uses_.views.TakeCat(meal.cat.Id())) {
    meal.view = view;
    meal.node = view->GetNode();
    // Tweens left from the cat's life on the board would pull against the flight.
    Tween::KillAll(meal.node);
    view->SetToolHighlight(false);
    view->SetPressed(false);
    view->SetLightHintOutline(false);
    view->SetBodyVisible(true);
    Face(meal, Facing::Top);
  } else if (dispenser) {
    TakeFromDispenser(meal, *dispenser);
  } else {
    Create(meal, board_.WorldOf(meal.cat.Position()));
  }
  meal.node->SetName(Format("{0}{1}", kNodePrefix, meal.cat.Id()));
  DisableColliders(*meal.node);
  sorting_.Depart(meal);
}

void CatFlights::TakeFromDispenser(ConsumeVisual& meal, MvpDispenserView& dispenser) const {
  const auto preview = dispenser.TryDetachDisplayedCatForConsume(meal.queue_index, board_.root.Get());
  if (!preview) {
    std::optional<Vec2> anchor;
    if (meal.ComesFrom(DispenserType::Tower) || meal.queue_index < 1) {
      // Without a preview to detach, the cat starts where one would have stood: index 0 at the top
      // anchor, index 1 at the second, and a card box's index 3 at the dispenser's own position. A
      // tower uses its top anchor for any index.
      anchor = dispenser.TryGetTopPreviewAnchorWorldPosition();
    } else if (meal.queue_index == 1) {
      anchor = dispenser.TryGetSecondPreviewAnchorWorldPosition();
    }
    return Create(meal, anchor.value_or(dispenser.GetNode().Position()));
  }
  meal.flies_as_preview = true;
  meal.node = preview->node;
  meal.view = preview->view;
  if (!meal.view) return;
  // Position, scale and facing are read before Bind and put back after it, with the body hidden in
  // between, so the cat leaves from exactly where its preview was seen.
  const Vec2 position = meal.node->Position();
  const Vec2 scale = meal.node->LocalScale();
  const Facing facing = meal.view->CurrentSpinFacingDirection();
  meal.view->SetBodyVisible(false);
  meal.view->Bind(meal.cat, board_.cell_size, board_.origin);
  Face(meal, facing);
  meal.node->SetPosition(position);
  meal.node->SetLocalScale(scale);
  meal.view->SetBodyVisible(true);
}

void CatFlights::Create(ConsumeVisual& meal, Vec2 world) const {
  meal.node = board_.Spawn(*board_.templates.CatTemplate, kNodePrefix);
  meal.view = RequirePart<MvpCatView>(*meal.node);
  meal.view->Bind(meal.cat, board_.cell_size, board_.origin);
  Face(meal, FacingOutOf(meal));
  meal.node->SetPosition(world);
}

Landing CatFlights::LandingOf(const ConsumeVisual& meal) const {
  // The magnet's answer depends on whether its batch is open at this moment, so Fly asks once and
  // keeps the landing for the whole flight.
  const bool aimed = meal.ByClaw() || (meal.ByMagnet() && uses_.magnet.IsOpen(meal.piece.Id()));
  Landing landing =
      aimed ? Landing::ForTool(meal.piece.Locals()) : Landing::InColumnOf(meal.piece.Locals(), meal.local);
  // A drop cannot be shown through the lid of a crate.
  if (meal.ByClaw() && meal.ends_in_crate) landing.sink = landing.approach;
  return landing;
}

Vec2 CatFlights::ApproachWorld(const ConsumeVisual& meal) const {
  return uses_.views.WorldOf(meal.piece, LandingOf(meal).approach);
}

Task<> CatFlights::Fly(Meal meal) {
  ++in_the_air_;
  const Landing landing = LandingOf(*meal);
  // The node can be destroyed during any wait, which is why node and view are tested again after
  // each one.
  if (meal->node) co_await (meal->ByTool() ? Swoop(meal, landing) : Settle(meal, landing.sink));

  const Vec2 world = TouchDown(*meal, landing.sink);
  if (meal->node) meal->node->SetPosition(world);
  if (!meal->ByTool()) PlayLandingFeel();
  if (meal->view) {
    meal->view->ConfigureSpinPresentation(Facing::Top, false, false, false);
    meal->view->PlayConsumeAnimation(meal->completes_level);
  }
  // The display hears of the cat exactly once: at touchdown, or after the jump if the meal carries
  // a count from before.
  const bool counts_after_jump = meal->count_before.has_value();
  if (!counts_after_jump) Arrive(*meal);

  const auto idle = [](float) {};
  // The jump is already playing, so this hold adds to its length: the last cat stays 0.14 s longer
  // than the animation lasts.
  if (meal->completes_piece) co_await EachFrame(meal->node, kLastCatHoldSeconds, idle);
  if (meal->view) co_await EachFrame(meal->node, meal->view->GetConsumeAnimationDurationSeconds(), idle);
  if (counts_after_jump) Arrive(*meal);
  Vanish(*meal, world);
  --in_the_air_;
}

// A cat that a piece has run over goes straight to the bottom of its column.
Task<> CatFlights::Settle(Meal meal, Cell sink) {
  // Rows grow downwards, so a cat at row 1 with its sink at row 3 drops 2.
  const int drop = sink.y - meal->local.y;
  float seconds = SettleSeconds(static_cast<float>(drop));
  if (meal->ComesFrom(DispenserType::CardBox) && meal->view &&
      meal->view->CurrentSpinFacingDirection() == Facing::Top) {
    // A cat facing Top out of a card box tumbles at least one row, even when it is already at the
    // sink's row, and the glide lasts as long as the longer of fall and animation.
    const int tumble = std::max(drop, 1);
    seconds =
        std::max(SettleSeconds(static_cast<float>(tumble)), meal->view->PlayConsumeDropAnimation(tumble));
  }
  // With no fall to time, the cat glides over instead, timed by its real distance in cells unless
  // it completes the piece.
  if (seconds > 0) return Glide(meal, sink, seconds, true);
  const float cells =
      Distance(meal->node->Position(), uses_.views.WorldOf(meal->piece, sink)) / board_.cell_size;
  return Glide(meal, sink, meal->completes_piece ? kLastCatFlySeconds : SettleSeconds(cells), false);
}

// A booster's cat comes in over the piece, then drops.
Task<> CatFlights::Swoop(Meal meal, Landing landing) {
  // A cat from a dispenser takes 0.2 s and one from the board 0.6 s, but the last cat takes 0.34 s
  // from either.
  const float usual = meal->dispenser ? kFlySeconds : kToolFlySeconds;
  co_await Glide(meal, landing.approach, meal->completes_piece ? kLastCatFlySeconds : usual, false);
  if (meal->ByMagnet()) Face(*meal, Facing::Top);
  const auto drop = static_cast<float>(landing.sink.y - landing.approach.y);
  co_await Glide(meal, landing.sink, SettleSeconds(drop), true);
}

Task<> CatFlights::Glide(Meal meal, Cell local, float seconds, bool falling) {
  const Ref<Node> node = meal->node;
  if (!node) co_return;
  // Worked out anew for each frame, because the piece can be dragged during the glide.
  const auto target = [&] { return uses_.views.WorldOf(meal->piece, local); };
  const Vec2 start = node->Position();
  // A cat already in place costs no time at all. This is how the claw's drop into a crate, where
  // sink and approach are the same cell, comes to nothing.
  if ((target() - start).SquaredLength() > kSamePlaceSquared) {
    co_await EachFrame(node, seconds, [&](float t) {
      node->SetPosition(Lerp(start, target(), falling ? SmoothStep(0, 1, t) : EaseValue(Ease::OutCubic, t)));
    });
  }
  if (node) node->SetPosition(target());
}

void CatFlights::HangOnLine(const ConsumeVisual& meal) const {
  Face(meal, Facing::Top);
  sorting_.HangOnLine(meal);
}

void CatFlights::LandFromLine(const ConsumeVisual& meal) {
  const Vec2 world = TouchDown(meal, LandingOf(meal).sink);
  Arrive(meal);
  // Discarded before Vanish, so that no bare key is kept from this node. The key's act still has
  // the jump position given by TouchDown.
  Discard(meal.node.Get());
  Vanish(meal, world);
}

Vec2 CatFlights::TouchDown(const ConsumeVisual& meal, Cell sink) const {
  const Vec2 world = uses_.views.WorldOf(meal.piece, sink);
  const MvpPieceView* piece = uses_.views.pieces.Find(meal.piece.Id());
  uses_.carried_tools.JumpStarted(meal.cat.Id(), world);
  uses_.glows.Play({kLandingGlow, world + kLandingGlowOffset, "Consume", piece ? &piece->GetNode() : nullptr,
                    MvpSortingOrder::BoardFx});
  // Only a cat that crosses into the crate shows the intake, not one that was inside from the
  // start.
  if (meal.ends_in_crate && !meal.starts_in_crate) uses_.glows.PlayBoxIntake(world);
  return world;
}

void CatFlights::Arrive(const ConsumeVisual& meal) {
  sorting_.Arrive(meal);
  uses_.displays.Arrive(meal);
}

void CatFlights::Vanish(const ConsumeVisual& meal, Vec2 world) const {
  if (meal.cat.HasCollectChip()) uses_.binder.CollectChipConsumeFlyRequested.Emit(meal.cat, world);
  if (meal.completes_piece && meal.cat.HasKey() && meal.view && !meal.view->IsDoomed()) {
    // The key waits in plain sight while the piece collapses under it.
    meal.node->SetParent(board_.root.Get(), true);
    Face(meal, Facing::Top);
    meal.view->PrepareKeyOnlyFlyVisual(meal.cat.KeyColor());
    uses_.carried_tools.KeepKey(meal.cat.Id(), *meal.node);
  } else {
    Discard(meal.node.Get());
  }
  // Has to follow KeepKey: this can start the acts at once with the origin as it stands, and can
  // close the carrier, after which the key node would be discarded.
  uses_.carried_tools.JumpEnded(meal.cat.Id());
}

}  // namespace purlwick
