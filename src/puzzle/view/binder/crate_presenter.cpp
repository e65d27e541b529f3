/*
 * Plays hammer hits on crates and holds back what an opened crate contained until the big hammer
 * strikes. An opening hit registers an entry in opening_ that blocks the dispensers; OnCrateOpened
 * then parks the contents in it, and Smash reveals them at the strike. Hit erases the entry when
 * the animation is over, which lifts the block. OnCrateHit must therefore come before
 * OnCrateOpened for the same crate, or the contents appear at once.
 */
#include "puzzle/view/binder/crate_presenter.h"

#include "base/format.h"
#include "framework/audio/audio_const.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr float kFlySeconds = 0.22f;
constexpr float kArcInCells = 0.28f;
constexpr float kThrownTilt = -28;
constexpr Pulse kHitPulse{1.05f, 0.048f, 0.052f};

constexpr char kItemClip[] = "hammerltem_ani";
constexpr float kUsualClipSeconds = 1.3f;
constexpr float kItemLingerSeconds = 0.2f;
constexpr int kItemOrder = 3400;
constexpr char kBreakGlow[] = "Effect_Purlwick_glow03";
constexpr float kBreakGlowSeconds = 2.2f;

// When the hammer lands within its clip: for the usual 1.3 s that is 1.3 * 0.44 + 0.02 = 0.592 s.
constexpr float StrikeSeconds(float clip_seconds) { return clip_seconds * 0.44f + 0.02f; }

}  // namespace

void CratePresenter::OnCrateHit(const CrateHitEvent& hit) {
  // Registered before the hammer is performed, which may happen later, so that the block holds
  // from the report on. try_emplace builds the entry in place, as a Block cannot be copied, and
  // leaves an existing one alone.
  if (hit.opened) opening_.try_emplace(hit.crate.Id(), uses_.dispenser_queue);
  uses_.carried_tools.Perform(&hit.cat, std::bind_front(&CratePresenter::Hit, this, hit));
}

void CratePresenter::OnCrateOpened(PieceModel& crate, const std::vector<PieceModel*>& pieces,
                                   const std::vector<CatModel*>& cats) {
  const auto opening = opening_.find(crate.Id());
  // No entry means that no hammer is awaited, so there is no strike to wait for.
  if (opening == opening_.end()) return Reveal({pieces, cats});
  opening->second.contents = {pieces, cats};
}

Task<> CratePresenter::Hit(CrateHitEvent hit, CarriedTools::Origin origin) {
  const int id = hit.crate.Id();
  const Ref<MvpPieceView> view = uses_.views.pieces.Find(id);
  // Counted also for a crate without a view, and lowered only after the removal has been told.
  ++running_;
  if (view) {
    if (!hit.opened) view->RefreshBadge();
    co_await ThrowHammer(hit, view, origin.jump);
  }
  if (hit.opened) {
    if (view) co_await Smash(id, view);
    // Empty after a strike; a crate whose view went missing gives up its contents here.
    Reveal(std::move(opening_.at(id).contents));
    // Destroys the Block, which may let the dispensers feed again, so it comes after the contents
    // are shown.
    opening_.erase(id);
    uses_.removal.OnCrateBroken(id);
  } else if (view) {
    PlayPulse(view->GetNode(), kHitPulse);
  }
  --running_;
}

// Not a coroutine itself: the hammer is set up and the target read during the call, while the view
// is known to exist, and just the flight is awaited. It starts from the carried tool's jump if
// there is one, else from the dispenser, else from the source cell.
Task<> CratePresenter::ThrowHammer(CrateHitEvent hit, Ref<MvpPieceView> view, std::optional<Vec2> from) {
  Node& hammer = board_.root->CreateChild(Format("CrateHammerFx_{0}", hit.cat.Id()));
  hammer.SetPosition(
      from.value_or(board_.WorldOf(hit.dispenser ? hit.dispenser->Position() : hit.source_cell)));
  hammer.SetLocalRotation(kThrownTilt);
  auto& sprite = hammer.AddComponent<SpriteRenderer>();
  sprite.sprite = board_.hammer_sprite;
  sprite.sortingOrder = MvpSortingOrder::BoardFx + 2;
  // A crate never moves.
  const Vec2 target = view->ResolveCrateHammerAnchorWorldPosition();
  return ThrowAlongArc(hammer, [target] { return target; }, kFlySeconds, kArcInCells * board_.cell_size);
}

Task<> CratePresenter::Smash(int crate_id, Ref<MvpPieceView> view) {
  const auto source = co_await board_.Load("HammerItem");
  // The view may have gone while the template loaded. Returning here leaves the contents in the
  // entry for Hit to reveal.
  if (!view) co_return;
  Ref<Node> item;
  float clip_seconds = kUsualClipSeconds;
  if (source) {
    item = board_.Spawn(*source, Format("CrateHammerItemFx_{0}", crate_id));
    item->SetPosition(view->ResolveCrateHammerAnchorWorldPosition());
    SetSortingOrders(*item, kItemOrder);
    clip_seconds = PlayItemClip(*item, kItemClip, kUsualClipSeconds);
  }
  // Fixed before the waits, so the last wait covers just the rest of the clip: of 1.3 s about
  // 0.708 s remain after the strike, plus 0.2 s of lingering. Without an item it is 0 and only the
  // lingering is left.
  const double clip_end = item ? Time::Now() + clip_seconds : 0;

  co_await Delay(StrikeSeconds(clip_seconds));
  // Takes the contents out of the entry, so that Hit's own Reveal finds it empty.
  Reveal(std::exchange(opening_.at(crate_id).contents, {}));
  PlayImpactVibration("PlayCrateHammerOpenVibration");
  if (view) Splinter(*view);

  co_await Delay(std::max(clip_end - Time::Now(), 0.0) + kItemLingerSeconds);
  Discard(item.Get());
}

void CratePresenter::Splinter(MvpPieceView& view) const {
  PlayBoardSound(AudioConst::ELEMENT_WOOD);
  view.RefreshBadge();
  view.SetCrateObstacleVisualHidden(true);
  for (Cell local : view.Model()->Locals()) {
    uses_.glows.Play({kBreakGlow, uses_.views.WorldOf(*view.Model(), local), "CrateBreak", view.GetNode(),
                      std::nullopt, kBreakGlowSeconds});
  }
}

// A booster may have taken some of them since the engine opened the crate.
void CratePresenter::Reveal(Contents contents) const {
  // Also spares the refresh of the tool targets when the contents were already shown at the
  // strike.
  if (contents.pieces.empty() && contents.cats.empty()) return;
  for (PieceModel* piece : contents.pieces) {
    if (!piece->IsRemoved()) uses_.views.Show(*piece);
  }
  for (CatModel* cat : contents.cats) {
    if (board_.runtime->FindCat(cat->Id())) uses_.views.Show(*cat);
  }
  uses_.highlights.RefreshToolTargets();
}

}  // namespace purlwick
