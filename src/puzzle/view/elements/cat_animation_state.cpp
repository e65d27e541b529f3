/*
 * Turns the view's commands into clips on one skeleton at a time. A command usually calls
 * TakeOver, which cancels waiting callbacks and the ambient routine, and then Play, which starts
 * the clip and records it in current_. Idles go through ApplyBase, and from there a routine plays
 * an occasional action and returns to the loop. A cat with a bomb timer goes through ApplyBombBase
 * first, and changes of the timer then drive its clips through RefreshBombAnimation.
 */
#include "puzzle/view/elements/cat_animation_state.h"

#include "app/device/device_performance.h"
#include "base/scheduler.h"
#include "platform/ab/game_ab_data.h"

namespace purlwick {
namespace {

using State = CatSpinAnimationState;
using enum CatSpinAnimationState;

constexpr float kAmbientDelayMinSeconds = 15;
constexpr float kAmbientDelayMaxSeconds = 120;
constexpr float kMinDurationSeconds = 0.01f;

constexpr State kNormalActions[] = {Idle02, Idle03};
constexpr State kPreviewActions[] = {Idle03};
constexpr State kToolActions[] = {Idle03Ys};
constexpr State kExperimentActions[] = {Idle05, Idle06, Idle07};
constexpr State kExperimentToolActions[] = {Idle05Ys, Idle06Ys};
constexpr State kExperimentJumps[] = {Jump02, Jump03, Jump04};

bool Has(const SkeletonPlayer& skeleton, State state) {
  return skeleton.HasAnimation(DefinitionOf(state).name);
}

// The plain clip is not checked here, so Play and GetAnimationDuration have to cope with its
// absence.
State ToolVariant(const SkeletonPlayer& skeleton, bool has_tool, State with_tool, State plain) {
  return has_tool && Has(skeleton, with_tool) ? with_tool : plain;
}

// The idle that an ambient action belongs to. Anything else belongs only to itself.
State IdleFamilyOf(State state) {
  if (state == Idle02 || state == Idle03) return Idle01;
  // The ranges follow the order of the enum, so a clip inserted between these joins the family.
  if (state >= Idle05 && state <= Idle08) return Idle04;
  if (state == Idle03Ys) return Idle01Ys;
  if (state >= Idle05Ys && state <= Idle08Ys) return Idle04Ys;
  return state;
}

}  // namespace

float MvpCatSkeletonAnimationState::GetAnimationDuration(const SkeletonPlayer& skeleton, State state) {
  if (!Has(skeleton, state)) return 0;
  return std::max(skeleton.AnimationDuration(DefinitionOf(state).name), kMinDurationSeconds);
}

// The pending callback runs before anything is replaced, so a command it gives is itself
// superseded. Clearing ambient_waiting_ keeps a later ResumeAmbient from reviving the idling of
// the old skeleton.
void MvpCatSkeletonAnimationState::TakeOver(SkeletonRenderer* skeleton) {
  CompletePendingDestoryYs();
  skeleton_ = skeleton;
  ambient_.Stop();
  ambient_waiting_ = false;
  command_.Reset();
}

void MvpCatSkeletonAnimationState::CompletePendingDestoryYs() {
  // Emptied before the call, so the callback runs once even if it gives a command that comes back
  // here.
  if (const auto pending = std::exchange(pending_destory_, nullptr)) pending();
}

void MvpCatSkeletonAnimationState::Stop() {
  TakeOver(nullptr);
  bomb_active_ = false;
}

Ref<TrackEntry> MvpCatSkeletonAnimationState::Play(State state) {
  if (!skeleton_ || !Has(*skeleton_, state)) return nullptr;
  current_ = state;
  return skeleton_->SetAnimation(DefinitionOf(state).name, DefinitionOf(state).loop);
}

// ---- Idling

bool MvpCatSkeletonAnimationState::UsesExperimentTopAnimation() const {
  return GameAbData::IsOpenFennowAnimation() && presentation_.facing == CatSpinFacingDirection::Top;
}

State MvpCatSkeletonAnimationState::ResolveBaseState(const SkeletonPlayer& skeleton, bool has_tool) const {
  const State experiment = has_tool ? Idle04Ys : Idle04;
  if (UsesExperimentTopAnimation() && Has(skeleton, experiment)) return experiment;
  return ToolVariant(skeleton, has_tool, Idle01Ys, Idle01);
}

void MvpCatSkeletonAnimationState::PlayBase() {
  // The place in the loop follows the clock, so that starting it again does not show.
  if (const Ref<TrackEntry> idle = Play(base_); idle && idle->Duration() > 0) {
    // idle_phase_ is a fraction of the clip: with a length of 4 s, a phase of 0.25 and the clock
    // at 10 s, it starts at fmod(11, 4) = 3 s.
    const double length = idle->Duration();
    idle->SkipTo(static_cast<float>(std::fmod(Time::Now() + idle_phase_ * length, length)));
  }
}

void MvpCatSkeletonAnimationState::ApplyBase(SkeletonRenderer& skeleton, bool has_tool, bool preserve) {
  if (ApplyBombBase(skeleton)) return;
  const State base = ResolveBaseState(skeleton, has_tool);
  // A jump or a walk belongs to no idle's family, so the idle starts again after one even with
  // preserve, whereas an ambient action such as Idle02 over Idle01 is left to finish.
  const bool plays_on = preserve && skeleton_.Get() == &skeleton && base == base_ && has_tool == has_tool_ &&
                        presentation_ == base_presentation_ && IdleFamilyOf(current_) == base;
  if (!plays_on) TakeOver(&skeleton);
  bomb_active_ = false;
  base_ = base;
  // presentation_ refers to the owner's, which can change in place; this copy is what the next
  // call compares with.
  base_presentation_ = presentation_;
  has_tool_ = has_tool;
  if (!plays_on) PlayBase();
  StartAmbientIfNeeded();
}

void MvpCatSkeletonAnimationState::StartAmbientIfNeeded() {
  // skeleton_ is tested before PickAmbientAction, which dereferences it. The pick itself is thrown
  // away and only shows that some action exists.
  if (bomb_active_ || !base_presentation_.ambient_idle || ambient_ || !skeleton_ || !PickAmbientAction() ||
      !BoardEffectQualityPolicy::AllowsAmbientIdleSkeleton()) {
    return;
  }
  ambient_waiting_ = !view_.IsActiveAndEnabled();
  if (!ambient_waiting_) ambient_ = StartRoutine(this, RunAmbient());
}

void MvpCatSkeletonAnimationState::ResumeAmbient() {
  if (std::exchange(ambient_waiting_, false)) StartAmbientIfNeeded();
}

// Stopping ambient_ in TakeOver ends this loop, so it cannot play over a later command. The
// conditions are looked at again after the long wait, since the skeleton or the quality policy may
// have changed by then.
Task<> MvpCatSkeletonAnimationState::RunAmbient() {
  while (true) {
    co_await Delay(random_.Range(kAmbientDelayMinSeconds, kAmbientDelayMaxSeconds));
    if (!skeleton_ || !skeleton_->IsActiveAndEnabled()) co_return;
    const std::optional<State> action = PickAmbientAction();
    if (!action || !BoardEffectQualityPolicy::AllowsAmbientIdleSkeleton()) co_return;
    Play(*action);
    co_await Delay(GetAnimationDuration(*skeleton_, *action));
    PlayBase();
  }
}

std::optional<State> MvpCatSkeletonAnimationState::PickAmbientAction() {
  const SkeletonPlayer& skeleton = *skeleton_;
  const bool preview = base_presentation_.dispenser_preview;
  if (base_ == Idle01Ys) return PickAvailable(skeleton, kToolActions);
  if (base_ == Idle01)
    return preview ? PickAvailable(skeleton, kPreviewActions) : PickAvailable(skeleton, kNormalActions);

  const bool tool = base_ == Idle04Ys;
  const std::optional<State> blink = PickAvailable(skeleton, std::array{tool ? Idle08Ys : Idle08});
  // When a blink exists it is taken half the time, and also when there is no other action; a
  // preview never gets more than the blink.
  if (preview || (blink && random_.Chance(0.5f))) return blink;
  const std::optional<State> action =
      tool ? PickAvailable(skeleton, kExperimentToolActions) : PickAvailable(skeleton, kExperimentActions);
  return action ? action : blink;
}

std::optional<State> MvpCatSkeletonAnimationState::PickAvailable(const SkeletonPlayer& skeleton,
                                                                 std::span<const State> states) {
  std::vector<State> available;
  std::ranges::copy_if(states, std::back_inserter(available),
                       [&](State state) { return Has(skeleton, state); });
  return available.empty() ? std::nullopt : std::optional(random_.Pick(available));
}

// ---- Walking, dropping, jumping and vanishing

float MvpCatSkeletonAnimationState::PlayPreviewWalk(SkeletonRenderer& skeleton, bool has_tool) {
  if (ApplyBombBase(skeleton)) return 0;
  TakeOver(&skeleton);
  bomb_active_ = false;
  const Ref<TrackEntry> walk = Play(ToolVariant(skeleton, has_tool, Walk01Ys, Walk01));
  if (!walk) {
    ApplyBase(skeleton, has_tool, false);
    return 0;
  }
  // Bound to command_, so a later command drops this, and skeleton_ is still the walking one when
  // it runs.
  walk->completed.Connect(command_, [this, has_tool] { ApplyBase(*skeleton_, has_tool, false); });
  return walk->Duration();
}

float MvpCatSkeletonAnimationState::PlayConsumeDrop(SkeletonRenderer& skeleton, bool has_tool,
                                                    int drop_cell_count) {
  if (bomb_.Timer() || drop_cell_count < 1 || presentation_.facing != CatSpinFacingDirection::Top) return 0;
  TakeOver(&skeleton);
  const State drop = drop_cell_count == 1 ? ToolVariant(skeleton, has_tool, Gun01Ys, Gun01)
                                          : ToolVariant(skeleton, has_tool, Gun02Ys, Gun02);
  Play(drop);
  return GetAnimationDuration(skeleton, drop);
}

State MvpCatSkeletonAnimationState::ResolveConsumeJumpState(const SkeletonPlayer& skeleton, bool has_tool,
                                                            bool completes_level_objective) {
  if (bomb_.Timer() && Has(skeleton, Jump06)) return Jump06;
  // A cat with an item, or outside the experiment, uses Jump01 or its Ys form; the others may get
  // Jump05 for an objective or a random one of Jump02 to Jump04.
  if (has_tool || !UsesExperimentTopAnimation()) return ToolVariant(skeleton, has_tool, Jump01Ys, Jump01);
  if (completes_level_objective && Has(skeleton, Jump05)) return Jump05;
  return PickAvailable(skeleton, kExperimentJumps).value_or(Jump01);
}

void MvpCatSkeletonAnimationState::PlayConsumeJump(SkeletonRenderer& skeleton, bool has_tool,
                                                   bool completes_level_objective) {
  TakeOver(&skeleton);
  // Makes IsBombBurning false, so a change of the timer cannot replace the jump with a bomb idle.
  bomb_active_ = false;
  if (Play(ResolveConsumeJumpState(skeleton, has_tool, completes_level_objective))) skeleton.clipping = true;
}

float MvpCatSkeletonAnimationState::ResolveCurrentConsumeDuration(const SkeletonPlayer& skeleton,
                                                                  bool has_tool,
                                                                  bool completes_level_objective) {
  // The clip being played is asked first, because resolving again could draw another of the random
  // jumps.
  if (IsConsumeAnimationState(current_)) return GetAnimationDuration(skeleton, current_);
  return GetAnimationDuration(skeleton,
                              ResolveConsumeJumpState(skeleton, has_tool, completes_level_objective));
}

void MvpCatSkeletonAnimationState::PlayDestoryYs(SkeletonRenderer& skeleton,
                                                 std::function<void()> on_complete) {
  // Finishes an earlier disappearance before its callback would be overwritten below.
  TakeOver(&skeleton);
  bomb_active_ = false;
  pending_destory_ = std::move(on_complete);
  const Ref<TrackEntry> vanish = Play(GameAbData::IsOpenFennowAnimation() ? DestoryYs2 : DestoryYs1);
  if (!vanish) return CompletePendingDestoryYs();
  vanish->completed.Connect(command_, [this] { CompletePendingDestoryYs(); });
}

// ---- Bombs

void MvpCatSkeletonAnimationState::SetBombTimer(MvpAngryCatTimer* timer) {
  if (timer == bomb_.Timer()) return;
  bomb_active_ = false;
  // skeleton_ is kept, so the present clip plays on until another is applied.
  ambient_.Stop();
  command_.Reset();
  bomb_.Watch(timer, [this] { RefreshBombAnimation(); });
}

bool MvpCatSkeletonAnimationState::ApplyBombBase(SkeletonRenderer& skeleton) {
  const MvpAngryCatTimer* timer = bomb_.Timer();
  if (!timer || !Has(skeleton, Idle09)) return false;
  // A consumed bomb's jump is left alone, though bomb_active_ is already false by then.
  const bool being_eaten = timer->IsConsumed() && IsConsumeAnimationState(current_);
  if (skeleton_.Get() == &skeleton && (bomb_active_ || being_eaten)) return true;

  TakeOver(&skeleton);
  bomb_active_ = true;
  // Taken from the timer, so a cat first shown halfway does not repeat what is past: ignited with
  // 8 s left it starts in Idle12, with 25 s left in Idle10.
  ignition_played_ = timer->HasIgnited();
  warning_played_ = ignition_played_ && IsBombNear();
  if (const Ref<TrackEntry> idle = Play(warning_played_ ? Idle12 : Idle10)) idle->mixDuration = 0;
  RefreshBombAnimation();
  return true;
}

bool MvpCatSkeletonAnimationState::IsBombBurning() const {
  const MvpAngryCatTimer* timer = bomb_.Timer();
  return bomb_active_ && timer && timer->IsStarted() && !timer->IsConsumed();
}

void MvpCatSkeletonAnimationState::RefreshBombAnimation() {
  if (!IsBombBurning()) return;
  if (!std::exchange(ignition_played_, true)) PlayBombTransition(Idle09);
  if (current_ == Idle09) return;
  if (IsBombNear()) return SetBombWarningIdle();
  // The time left has risen above 10 s again. warning_played_ stays set, so the next approach goes
  // straight to Idle12.
  if (current_ == Idle11 || current_ == Idle12) Play(Idle10);
}

void MvpCatSkeletonAnimationState::PlayBombTransition(State state) {
  command_.Reset();
  const Ref<TrackEntry> transition = Play(state);
  if (!transition) return;
  transition->completed.Connect(command_, [this, state] {
    if (!IsBombBurning()) return;
    if (state == Idle09 && IsBombNear()) return SetBombWarningIdle();
    Play(state == Idle09 ? Idle10 : Idle12);
  });
}

void MvpCatSkeletonAnimationState::SetBombWarningIdle() {
  // Another refresh during the warning must not restart it.
  if (current_ == Idle11 || current_ == Idle12) return;
  if (std::exchange(warning_played_, true)) {
    Play(Idle12);
  } else {
    PlayBombTransition(Idle11);
  }
}

}  // namespace purlwick
