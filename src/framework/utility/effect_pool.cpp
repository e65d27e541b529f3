/*
 * Loads effect templates into a shared registry, hands out copies from a queue for each id, and
 * times the showing of a copy. An id's template must have arrived through Register before Get can
 * supply a copy. An EffectController takes its own node through delay, showing and finish, then
 * returns it to the pool or destroys it.
 */
#include "framework/utility/effect_pool.h"

#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_player.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_manager.h"

namespace purlwick {
namespace {

struct EffectPath {
  EffectID id;
  std::string_view folder;
  std::string_view file;
};

constexpr std::string_view kCommon = "Common/EffectTemplate";
constexpr std::string_view kGameUi = "UITemplate/GameUI";

constexpr EffectPath kEffectPaths[] = {
    {EffectID::ShuffleTaiJi, kCommon, "ef_shuffle2"},
    {EffectID::ShuffleBoom, kCommon, "ef_shuffle1"},
    {EffectID::CubeEliminate, kCommon, "ef_collide"},
    {EffectID::ComboText, kGameUi, "Combo"},
    {EffectID::ComboParticle, kCommon, "ef_collide_combo"},
    {EffectID::ScoreText, kGameUi, "Score"},
    {EffectID::MagicParticle, kCommon, "ef_collide_magic"},
    {EffectID::CubeBlocked, kGameUi, "LockedToast"},
    {EffectID::CacheCar, kCommon, "ef_car"},
    {EffectID::HighLight, kCommon, "ef_choose"},
    {EffectID::FlyReward, kCommon, "ef_rewards_fly"},
    {EffectID::ColorCollected, kCommon, "ef_teshukuai"},
    {EffectID::ColorCollectedParticle, kCommon, "ef_collide_teshukuai"},
    {EffectID::Undo, kCommon, "ef_undo"},
    {EffectID::WoodEliminate, kCommon, "ef_collide_wood"},
    {EffectID::LinkEliminate, kCommon, "ef_collide_link"},
};

std::map<EffectID, std::shared_ptr<Template>>& Templates() {
  // Never freed, so the map stays valid while other statics are destroyed at exit.
  static auto& templates = *new std::map<EffectID, std::shared_ptr<Template>>();
  return templates;
}

}  // namespace

void EffectRegistry::Register(EffectID id, Owner owner, std::function<void()> callback) {
  const auto* path = std::ranges::find(kEffectPaths, id, &EffectPath::id);
  if (path == std::end(kEffectPaths)) return;
  const auto arrived = [=](std::shared_ptr<Template> source) {
    // try_emplace keeps a template already held, which covers both two overlapping loads of one id
    // and the null passed below for an id that exists.
    Templates().try_emplace(id, std::move(source));
    if (owner && callback) callback();
  };
  if (Exists(id)) return arrived(nullptr);
  // The load does not depend on the caller, so the template is stored even when `owner` has gone;
  // only the callback is then left out.
  AssetsUtil::LoadAsset<Template>(Owner::Forever(),
                                  AssetUtility::GetUITemplateAsset(path->folder, path->file), arrived);
}

std::shared_ptr<Template> EffectRegistry::GetTemplate(EffectID id) {
  // The test keeps operator[] from adding an empty entry, after which Exists would answer true.
  return Exists(id) ? Templates()[id] : nullptr;
}
bool EffectRegistry::Exists(EffectID id) { return Templates().contains(id); }
void EffectRegistry::Clear() { Templates().clear(); }

void EffectPool::CreateGo(EffectID id, int count, const Template& source, Node* parent) {
  for (int i = 0; i < count; ++i) idle_[id].emplace_back(Instantiate(source, parent))->SetActive(false);
}

Node* EffectPool::Get(EffectID id, Node* parent) {
  const std::shared_ptr<Template> source = EffectRegistry::GetTemplate(id);
  if (!source) {
    DebugUtility::LogError(Format("[EffectPool] 获取失败，未注册特效 ID：{0}", id));
    return nullptr;
  }
  std::deque<Ref<Node>>& idle = idle_[id];
  // Drops copies whose nodes were destroyed while idle, so that the front can be dereferenced.
  // From a queue of a dead one, A and B, Get hands out A and keeps B.
  std::erase(idle, nullptr);
  if (idle.empty()) idle.push_back(Instantiate(*source, parent));
  Node& instance = *idle.front();
  idle.pop_front();
  instance.SetParent(parent);
  instance.SetActive(true);
  return &instance;
}

// Release a copy once for each Get and under the id it came from, since neither is checked here.
void EffectPool::Release(EffectID id, Ref<Node> instance) {
  if (!instance) return;
  instance->SetParent(&GetNode());
  instance->SetActive(false);
  idle_[id].push_back(instance);
}

void EffectController::Play(EffectID id, float delayShow, float durationShow, bool inPool, EffectType type,
                            std::string anim) {
  effectId = id;
  GetNode().SetActive(false);
  // Stops an earlier run, which would otherwise hide and release the node in the middle of this
  // one.
  run_.Stop();
  run_ = StartRoutine(this, Run(delayShow, durationShow, inPool, type, std::move(anim)));
}

Task<> EffectController::Run(float delay, float duration, bool inPool, EffectType type, std::string anim) {
  co_await Delay(delay);
  GetNode().SetActive(true);
  if (OnEffectStart) OnEffectStart(GetNode());
  if (Animator* animator = GetComponent<Animator>(); animator && type == EffectType::Animation)
    animator->Play(anim);
  if (auto* particles = GetNode().GetComponentInChildren<ParticlePlayer>();
      particles && type == EffectType::Particle) {
    particles->Play();
  }

  co_await Delay(duration);
  // Taken out before the call, so it runs once and may set another for the next showing. The node
  // is still active and not yet back in the pool.
  if (const auto finished = std::exchange(OnEffectFinished, nullptr)) finished(GetNode());
  GetNode().SetActive(false);
  if (auto* particles = GetNode().GetComponentInChildren<ParticlePlayer>()) particles->Stop();
  if (inPool && EffectPool::Instance()) {
    EffectPool::Instance()->Release(effectId, GetNode());
  } else {
    GetNode().Destroy();
  }
}

}  // namespace purlwick
