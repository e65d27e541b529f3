/*
 * Loads particle templates, spawns them on the board and schedules their end. Play starts a load
 * that nobody waits for and is subject to the quality policy, while Explode is a task to be
 * awaited and does not ask that policy. Both finish in Show, which names the node with the common
 * prefix that Release later looks for.
 */
#include "puzzle/view/binder/glow_effects.h"

#include "app/device/device_performance.h"
#include "base/format.h"
#include "engine/animation/particle_player.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr char kBoxIntake[] = "Effect_boxintake_01";
constexpr char kExplosion[] = "Effect_BombCat_glow02";
constexpr double kExplosionSeconds = 0.8;

// The longest player decides, plus a margin: duration 1 and lifetime 0.5 give 1.7 seconds. The
// result lies between 0.7 and 10, or is 2 without players.
float EstimateSeconds(Node& effect) {
  const std::vector<ParticlePlayer*> players = ParticlePlayer::Under(effect);
  if (players.empty()) return 2;
  float longest = 0.5f;
  for (const ParticlePlayer* player : players)
    longest = std::max(longest, player->Duration() + player->MaxLifetime());
  return std::min(longest + 0.2f, 10.f);
}

}  // namespace

void GlowEffects::Play(Glow glow) {
  if (BoardEffectQualityPolicy::CanSpawnGlowFx(false)) board_.Start(LoadAndShow(std::move(glow)));
}

void GlowEffects::PlayBoxIntake(Vec2 world) { Play({kBoxIntake, world, "BoxIntake"}); }

Task<> GlowEffects::LoadAndShow(Glow glow) {
  // The carrier may move during the load, so the point is kept in its local space and turned back
  // afterwards. If the carrier is gone by then, the first world point stands.
  const Vec2 local = glow.carrier ? glow.carrier->InverseTransformPoint(glow.world) : Vec2{};
  const auto effect = co_await board_.Load(glow.effect);
  if (glow.carrier) glow.world = glow.carrier->TransformPoint(local);
  if (effect) Show(*effect, glow);
}

void GlowEffects::Show(const Template& effect, const Glow& glow) const {
  Node& node = board_.Spawn(effect, Format("{0}_{1}", kNodePrefix, glow.name));
  node.SetPosition(glow.world);
  if (glow.carrier) node.SetParent(glow.carrier.Get(), true);
  if (glow.sorting_order) SetSortingOrders(node, *glow.sorting_order);
  ParticlePlayer::RestartAll(node);
  // The caller's minimum can lengthen the effect's life but not cut it short.
  After(node, std::max(glow.least_seconds, EstimateSeconds(node)), [ref = Ref(node)] { ref->Destroy(); });
}

Task<> GlowEffects::Explode(Ref<Node> cat) {
  // The position has to be read before the node is discarded.
  const Glow glow{kExplosion, cat->Position(), kExplosion};
  Discard(cat.Get());
  const auto effect = co_await board_.Load(glow.effect);
  // Things may have changed during the load, so the runtime is asked again; the task then ends
  // without the delay.
  if (!effect || !board_.runtime->Bombs().HasExploded()) co_return;
  Show(*effect, glow);
  co_await DelayRealtime(kExplosionSeconds);
}

void GlowEffects::Release(const Node& carrier) const {
  // Walks backwards, since reparenting a child shifts the index of those behind it.
  for (int i = carrier.ChildCount() - 1; i >= 0; --i) {
    if (carrier.Child(i).Name().starts_with(kNodePrefix)) carrier.Child(i).SetParent(board_.root.Get(), true);
  }
}

}  // namespace purlwick
