#include "home/rewards/fly_coin_controller.h"

#include <algorithm>
#include <cmath>

#include "base/debug_utility.h"
#include "base/random.h"
#include "base/scheduler.h"
#include "engine/animation/skeleton_player.h"
#include "engine/animation/tween.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/assets/asset_manager.h"
#include "framework/ui/texture_manager.h"
#include "home/rewards/reward_float.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "FlyCoinController";
constexpr char kEffectFolder[] = "UITemplate/Common/EffectTemplate";
constexpr char kEffectTemplate[] = "Effect_btn_coin.template";
constexpr float kCoinStartScale = 0.9f;
constexpr float kCoinPeakScale = 1.2f;
constexpr float kCoinPeakSeconds = 0.18f;
constexpr float kCoinEndScale = 0.92f;
// Seven tenths of the flight: after its pop the coin has settled a moment before it lands.
constexpr float kCoinSettleSeconds = 0.504f;
constexpr float kCoinSkeletonFadeSeconds = 0.05f;

void SortAll(Node& object, int order) {
  object.Visit([order](Node& node) {
    for (const auto& component : node.Components()) {
      if (auto* renderer = dynamic_cast<Renderer*>(component.get())) renderer->sortingOrder = order;
      if (auto* canvas = dynamic_cast<Canvas*>(component.get())) canvas->SortAt(order);
    }
  });
}

}  // namespace

struct FlyCoinController::CoinFlight {
  Vec2 start, end;
  int count = 0;
  Ref<Node> parent;
  std::shared_ptr<Template> coin;
  Action on_complete, on_one_create, on_one_finish;
  Owner owner;
};

struct FlyCoinController::MissionFlight {
  Vec2 start, end;
  int count = 0;
  Ref<Node> parent;
  Action on_complete;
  Owner owner;
  std::shared_ptr<AssetScope> scope;
  bool reported = false;

  void ReportOnce() {
    if (std::exchange(reported, true)) return;
    if (on_complete) on_complete();
  }
};

Vec2 FlyCoinController::EvaluateQuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t) {
  const float u = 1 - t;
  return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

float FlyCoinController::GetNormalizedIndex(int index, int total) {
  if (total < 2) return 0;
  return (static_cast<float>(index) / static_cast<float>(total - 1) - 0.5f) * 2;
}

Vec2 FlyCoinController::ControlPoint(Vec2 start, Vec2 end, int index, int total) {
  const float dist = Distance(start, end);
  if (dist < 0.001f) return start;
  const float arc = std::clamp(0.35f * dist, ArcHeightMin, ArcHeightMax);
  const float side =
      std::clamp(0.06f * dist, LateralSpreadMin, LateralSpreadMax) * GetNormalizedIndex(index, total);
  const Vec2 across{-(end.y - start.y) / dist, (end.x - start.x) / dist};
  return (start + end) * 0.5f + Vec2{0, arc} + across * side;
}

Vec2 FlyCoinController::StartOffset(Vec2 start, Vec2 end, int index, int total, float random01) {
  if (total < 2) return {};
  const float dist = Distance(start, end);
  Vec2 dir = dist > 0.00001f ? (end - start) * (1 / dist) : Vec2{};
  if (dir.x * dir.x + dir.y * dir.y < 0.0001f) dir = {0, 1};
  const float spread = std::clamp(0.05f * dist, StartSpreadMin, StartSpreadMax);
  return Vec2{-dir.y, dir.x} * (GetNormalizedIndex(index, total) * spread) +
         Vec2{0, random01 * 0.35f * spread};
}

// ---- Owners

FlyCoinController::OwnerFlightState* FlyCoinController::StateOf(Owner owner) {
  const auto found = _ownerFlightStates.find(owner.Id());
  return found == _ownerFlightStates.end() ? nullptr : &found->second;
}

void FlyCoinController::Track(Owner owner, Ref<Node> object) {
  if (owner) _ownerFlightStates[owner.Id()].ActiveCoins.push_back(object);
}

void FlyCoinController::Untrack(Owner owner, const Ref<Node>& object) {
  OwnerFlightState* state = StateOf(owner);
  if (!state) return;
  std::erase(state->ActiveCoins, object);
  std::erase_if(state->SpawnRoutines, [](const Routine& routine) { return !routine.IsRunning(); });
  if (state->ActiveCoins.empty() && state->SpawnRoutines.empty()) _ownerFlightStates.erase(owner.Id());
}

void FlyCoinController::KillFlyCoin(Owner owner) {
  const auto found = _ownerFlightStates.find(owner.Id());
  if (found == _ownerFlightStates.end()) return;
  OwnerFlightState state = std::move(found->second);
  _ownerFlightStates.erase(found);
  for (Routine& routine : state.SpawnRoutines) routine.Stop();
  for (const Ref<Node>& object : state.ActiveCoins) {
    if (!object) continue;
    Tween::KillAll(object);
    object->Destroy();
  }
}

void FlyCoinController::Awake() { GetNode().SetName(kTag); }

void FlyCoinController::OnDestroy() {
  std::vector<uint64_t> owners;
  for (const auto& [owner, state] : _ownerFlightStates) owners.push_back(owner);
  for (const uint64_t owner : owners) {
    const auto found = _ownerFlightStates.find(owner);
    if (found == _ownerFlightStates.end()) continue;
    for (Routine& routine : found->second.SpawnRoutines) routine.Stop();
    for (const Ref<Node>& object : found->second.ActiveCoins) {
      if (object) object->Destroy();
    }
    _ownerFlightStates.erase(found);
  }
}

// ---- Coins

void FlyCoinController::PlayFlyCoin(Vec2 start, Vec2 end, int count, Ref<Node> parent,
                                    std::shared_ptr<Template> coin, Action on_complete, Action on_one_create,
                                    Action on_one_finish, Owner owner) {
  if (!parent) return DebugUtility::LogError(kTag, "FlyCoinController: parent is null");
  if (!coin) return DebugUtility::LogError(kTag, "FlyCoinController: coin template is null");
  flyNum = 0;
  const int coins = std::min(count, allFlyNum);
  if (coins < 1) {
    if (on_complete) on_complete();
    return;
  }
  auto flight = std::make_shared<CoinFlight>(CoinFlight{start, end, coins, parent, std::move(coin),
                                                        std::move(on_complete), std::move(on_one_create),
                                                        std::move(on_one_finish), owner});
  Routine routine = StartRoutine(this, SpawnCoins(flight));
  if (owner && routine.IsRunning()) _ownerFlightStates[owner.Id()].SpawnRoutines.push_back(routine);
}

Task<> FlyCoinController::SpawnCoins(std::shared_ptr<CoinFlight> flight) {
  for (int i = 0; i < flight->count; ++i) {
    co_await Delay(CreateIntervalBaseSeconds + CreateIntervalStepSeconds * static_cast<float>(i));
    if (!flight->parent) co_return;
    if (flight->on_one_create) flight->on_one_create();
    LaunchCoin(flight, i);
  }
}

void FlyCoinController::LaunchCoin(const std::shared_ptr<CoinFlight>& flight, int index) {
  Node& parent = *flight->parent;
  Node& coin = Instantiate(*flight->coin, &parent);
  const Ref<Node> object = &coin;
  Track(flight->owner, object);

  const Vec2 end = parent.InverseTransformPoint(flight->end);
  Vec2 start = parent.InverseTransformPoint(flight->start);
  start = start + StartOffset(start, end, index, flight->count, Random::Global().Value());
  const Vec2 control = ControlPoint(start, end, index, flight->count);
  coin.SetLocalPosition(start);
  SortAll(coin, UiCoinBaseSortingOrder + index);

  const float delay = FlightDelayBaseSeconds + FlightDelayStepSeconds * static_cast<float>(index);
  coin.SetLocalScale(kCoinStartScale);
  Tween::Scale(object, kCoinPeakScale, kCoinPeakSeconds).SetDelay(delay).SetEase(Ease::OutBack);
  Tween::Scale(object, kCoinEndScale, kCoinSettleSeconds)
      .SetDelay(delay + kCoinPeakSeconds)
      .SetEase(Ease::InQuad);
  Tween::Value(object, 0.f, 1.f, FlightDurationSeconds,
               [object, start, control, end](float t) {
                 if (object) object->SetLocalPosition(EvaluateQuadraticBezier(start, control, end, t));
               })
      .SetDelay(delay)
      .SetEase(Ease::OutCubic)
      .OnComplete([self = Ref<FlyCoinController>(this), flight, object, end] {
        if (!self) return;
        self->CountArrival(flight);
        self->ShowArrivalEffect(flight->parent, end);
        const Owner owner = flight->owner;
        SkeletonPlayer* skeleton = object ? object->GetComponentInChildren<SkeletonPlayer>() : nullptr;
        if (!skeleton) {
          self->Untrack(owner, object);
          if (object) object->Destroy();
          return;
        }
        Tween::Value(object, skeleton->Tint().a, 0.f, kCoinSkeletonFadeSeconds, [object](float alpha) {
          if (auto* player = object ? object->GetComponentInChildren<SkeletonPlayer>() : nullptr)
            player->Tint().a = alpha;
        }).OnComplete([self, owner, object] {
          if (self) self->Untrack(owner, object);
          if (object) object->Destroy();
        });
      });
}

void FlyCoinController::CountArrival(const std::shared_ptr<CoinFlight>& flight) {
  ++flyNum;
  if (flyNum == flight->count && flight->on_complete) flight->on_complete();
  if ((flyNum <= 5 || flyNum % 2 == 1) && flight->on_one_finish) flight->on_one_finish();
}

void FlyCoinController::ShowArrivalEffect(Ref<Node> parent, Vec2 local_position) {
  const auto place = [parent, local_position](const Template& effect) {
    if (!parent) return;
    const Ref<Node> copy = &Instantiate(effect, parent.Get());
    copy->SetLocalPosition(local_position);
    After(copy, CoinArriveEffectDestroySeconds, [copy] {
      if (copy) copy->Destroy();
    });
  };
  if (arrival_effect_) return place(*arrival_effect_);
  AssetManager::Instance().LoadAsset<Template>(this, kEffectFolder, kEffectTemplate,
                                               [this, place](std::shared_ptr<Template> effect) {
                                                 if (!effect) return;
                                                 arrival_effect_ = effect;
                                                 place(*effect);
                                               });
}

// ---- Mission icons

void FlyCoinController::PlayFlyMissionRewardProgress(Vec2 start, Vec2 end, int count, Ref<Node> parent,
                                                     Action on_complete, Owner owner,
                                                     std::shared_ptr<AssetScope> scope) {
  if (!parent) parent = RewardFloats::OverlayRoot();
  if (!parent) {
    DebugUtility::LogError(kTag, "FlyCoinController: mission reward parent is null");
    if (on_complete) on_complete();
    return;
  }
  if (count < 1) {
    if (on_complete) on_complete();
    return;
  }
  auto flight =
      std::make_shared<MissionFlight>(MissionFlight{start, end, std::min(count, MissionRewardMaxFlyCount),
                                                    parent, std::move(on_complete), owner, std::move(scope)});
  Routine routine = StartRoutine(this, SpawnMissionIcons(flight));
  if (owner && routine.IsRunning()) _ownerFlightStates[owner.Id()].SpawnRoutines.push_back(routine);
}

Task<> FlyCoinController::SpawnMissionIcons(std::shared_ptr<MissionFlight> flight) {
  for (int i = 0; i < flight->count; ++i) LaunchMissionIcon(flight, i);
  co_return;
}

void FlyCoinController::LaunchMissionIcon(const std::shared_ptr<MissionFlight>& flight, int index) {
  if (!flight->parent) return flight->ReportOnce();
  Node& parent = *flight->parent;
  Node& icon = parent.CreateChild(Format("MissionRewardFly_{0}", index));
  icon.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon.SetPivot({0.5f, 0.5f});
  icon.SetSizeDelta({MissionRewardIconSize, MissionRewardIconSize});
  icon.AddComponent<Canvas>().SortAt(UiCoinBaseSortingOrder + index);
  Image& image = icon.AddComponent<Image>();
  image.raycastTarget = false;
  image.preserveAspect = true;
  image.SetEnabled(false);
  const Ref<Node> object = &icon;
  if (!TextureManager::HasInstance()) {
    DebugUtility::LogError(kTag, "FlyCoinController: TextureManager missing");
    icon.Destroy();
    return flight->ReportOnce();
  }
  const Ref<Image> picture = &image;
  TextureManager::Instance().SetScopedTargetSprite(TextureManager::MissionRewardCoinSpritePath, picture,
                                                   flight->scope, false, {picture, [picture] {
                                                                            if (picture)
                                                                              picture->SetEnabled(true);
                                                                          }});
  Track(flight->owner, object);

  const Vec2 end = parent.InverseTransformPoint(flight->end);
  Random& random = Random::Global();
  const float angle = random.Range(0.f, 6.2831853f);
  const float radius =
      std::sqrt(random.Value()) * random.Range(MissionRewardStartSpreadMin, MissionRewardStartSpreadMax);
  const Vec2 start =
      parent.InverseTransformPoint(flight->start) + Vec2{std::cos(angle) * radius, std::sin(angle) * radius};
  const Vec2 control = ControlPoint(start, end, index, flight->count);
  icon.SetLocalPosition(start);
  icon.SetLocalScale(0.f);

  const float appear = MissionRewardAppearStagger * static_cast<float>(index);
  const Tween sequence = Tween::Sequence(object);
  if (appear > 0) sequence.AppendInterval(appear);
  sequence.Append(Tween::Scale(object, 1, MissionRewardSpawnScaleDuration).SetEase(Ease::OutBack));
  sequence.Append(
      Tween::Value(object, 0.f, 1.f, MissionRewardFlightDuration, [object, start, control, end](float t) {
        if (!object) return;
        object->SetLocalPosition(EvaluateQuadraticBezier(start, control, end, t));
        object->SetLocalScale(t < 0 ? 1 : 1 - 0.5f * std::min(t, 1.f));
      }).SetEase(Ease::InCubic));
  const Owner owner = flight->owner;
  const Ref<FlyCoinController> self = this;
  sequence.OnComplete([self, flight, owner, object] {
    flight->ReportOnce();
    if (self) self->Untrack(owner, object);
    if (object) object->Destroy();
  });
  sequence.OnKill([self, owner, object] {
    if (self) self->Untrack(owner, object);
    if (object) object->Destroy();
  });
}

}  // namespace purlwick
