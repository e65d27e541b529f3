/*
 * Guards calls to animators and skeletons, and builds longer sequences from the guarded ones.
 * Skeleton clips go through PlaySkeleton or AddSkeleton into SetUp, which applies the speed and
 * connects the completion callback to the entry. The calls that take two clips start the first and
 * queue the second on the same track. Changes of a value over time run as a routine in
 * LerpAnimation, and as a Tween owned by the skeleton in the fades.
 */
#include "framework/utility/animation_util.h"

#include "base/scheduler.h"

namespace purlwick {
namespace {

// Takes its callbacks by value, because the coroutine's frame must hold them across the waits. A
// duration of zero or less skips the loop, and with it the division, and goes straight to the end
// value and onComplete.
Task<> RunLerp(float start, float end, float duration, std::function<void(float)> onUpdate,
               std::function<void()> onComplete) {
  for (float elapsed = 0; elapsed < duration;) {
    // Time is added before the report, so the first value is already one frame past start. From 0
    // to 10 over 1 second, at 0.25 a frame, it reports 2.5, 5, 7.5 and 10, then 10 again after the
    // loop.
    elapsed += Time::UnscaledDeltaTime();
    if (onUpdate) onUpdate(elapsed >= duration ? end : Lerp(start, end, elapsed / duration));
    co_await NextFrame();
  }
  if (onUpdate) onUpdate(end);
  if (onComplete) onComplete();
}

// A null entry is passed back as it is, and AddCompleteCallback ignores it. The speed is set on
// this entry, not on the whole skeleton.
Ref<TrackEntry> SetUp(Ref<TrackEntry> entry, float timeScale, Owner owner, std::function<void()> onComplete) {
  if (entry) entry->timeScale = timeScale;
  AnimationUtil::AddCompleteCallback(entry, owner, std::move(onComplete));
  return entry;
}

// Answers the first problem found, or an empty string for none. The order matters: the skeleton is
// tested before it is dereferenced, and its data before its skins are looked up.
std::string CombinedSkinProblem(SkeletonArg skeleton, const std::string& base, const std::string& extra) {
  if (!skeleton) return "Skeleton 为空。";
  if (base.empty()) return "基础皮肤名不能为空。";
  if (extra.empty()) return "附加皮肤名不能为空。";
  if (!skeleton->skeleton) return "SkeletonData 为空。";
  if (!skeleton->HasSkin(base)) return "未找到基础皮肤 " + base + "。";
  if (!skeleton->HasSkin(extra)) return "未找到附加皮肤 " + extra + "。";
  return "";
}

}  // namespace

void AnimationUtil::PlayAnimator(Ref<Animator> animator, std::string_view stateName, float normalizedTime) {
  CrossFadeAnimator(animator, stateName, 0, normalizedTime);
}

void AnimationUtil::CrossFadeAnimator(Ref<Animator> animator, std::string_view stateName,
                                      float transitionDuration, float normalizedTime) {
  if (animator && !stateName.empty()) animator->CrossFade(stateName, transitionDuration, normalizedTime);
}

bool AnimationUtil::HasAnimatorState(Ref<Animator> animator, std::string_view stateName) {
  return animator && animator->HasState(stateName);
}

void AnimationUtil::SetAnimatorTrigger(Ref<Animator> animator, std::string_view name) {
  if (animator && !name.empty()) animator->SetTrigger(name);
}

void AnimationUtil::SetAnimatorBool(Ref<Animator> animator, std::string_view name, bool value) {
  if (animator && !name.empty()) animator->SetBool(name, value);
}

void AnimationUtil::SetAnimatorFloat(Ref<Animator> animator, std::string_view name, float value) {
  if (animator && !name.empty()) animator->SetFloat(name, value);
}

void AnimationUtil::SetAnimatorInt(Ref<Animator> animator, std::string_view name, int value) {
  if (animator && !name.empty()) animator->SetInteger(name, value);
}

void AnimationUtil::SetAnimatorSpeed(Ref<Animator> animator, float speed) {
  if (animator) animator->speed = speed;
}

void AnimationUtil::UpdateAnimator(Ref<Animator> animator, float deltaTime) {
  if (animator) animator->Advance(deltaTime);
}

float AnimationUtil::GetAnimationClipTime(Ref<Animator> animator, std::string_view clipName,
                                          float defaultTime) {
  // HasAnimatorState is false for a missing animator, so the dereference is reached only with a
  // live one.
  return HasAnimatorState(animator, clipName) ? animator->ClipLength(clipName, defaultTime) : defaultTime;
}

void AnimationUtil::EnsureInitialized(SkeletonArg skeleton) {
  if (skeleton) skeleton->EnsureInitialized();
}

bool AnimationUtil::HasSkeletonAnimation(SkeletonArg skeleton, std::string_view animationName) {
  return skeleton && skeleton->HasAnimation(animationName);
}

Ref<TrackEntry> AnimationUtil::PlaySkeleton(SkeletonArg skeleton, std::string_view animationName, bool loop,
                                            int trackIndex, float timeScale, Owner owner,
                                            std::function<void()> onComplete) {
  if (!skeleton || animationName.empty()) return nullptr;
  return SetUp(skeleton->SetAnimation(animationName, loop, trackIndex), timeScale, owner,
               std::move(onComplete));
}

Ref<TrackEntry> AnimationUtil::AddSkeleton(SkeletonArg skeleton, std::string_view animationName, bool loop,
                                           float delay, int trackIndex, float timeScale, Owner owner,
                                           std::function<void()> onComplete) {
  if (!skeleton || animationName.empty()) return nullptr;
  return SetUp(skeleton->AddAnimation(animationName, loop, delay, trackIndex), timeScale, owner,
               std::move(onComplete));
}

Ref<TrackEntry> AnimationUtil::PlaySkeletonThenLoop(SkeletonArg skeleton, std::string_view firstAnimationName,
                                                    std::string_view loopAnimationName, int trackIndex,
                                                    float delay, float timeScale) {
  return SkeletonExtensions::PlayAnimationThenLoop(skeleton, firstAnimationName, loopAnimationName,
                                                   trackIndex, delay, timeScale);
}

void AnimationUtil::ClearSkeletonTrack(SkeletonArg skeleton, int trackIndex) {
  if (skeleton) skeleton->ClearTrack(trackIndex);
}

void AnimationUtil::AddCompleteCallback(Ref<TrackEntry> entry, Owner owner, std::function<void()> callback) {
  if (entry && callback) entry->completed.Connect(owner, std::move(callback));
}

void AnimationUtil::LerpAnimation(Owner owner, float start, float end, float duration,
                                  std::function<void(float)> onUpdate, std::function<void()> onComplete) {
  StartRoutine(owner, RunLerp(start, end, duration, std::move(onUpdate), std::move(onComplete)));
}

Ref<TrackEntry> SkeletonExtensions::PlayAnimationThenAnimation(
    SkeletonArg skeleton, std::string_view firstAnimationName, bool firstLoop,
    std::string_view nextAnimationName, bool nextLoop, int trackIndex, float delay, float timeScale) {
  const Ref<TrackEntry> first = PlayAnimation(skeleton, firstAnimationName, firstLoop, trackIndex, timeScale);
  // Uses the first clip's track, so that it waits behind that clip. An empty next name leaves the
  // first clip on its own.
  if (first) AnimationUtil::AddSkeleton(skeleton, nextAnimationName, nextLoop, delay, trackIndex, timeScale);
  return first;
}

std::shared_ptr<SkeletonData> SkeletonExtensions::GetSkeletonData(SkeletonArg skeleton) {
  return skeleton ? skeleton->skeleton : nullptr;
}

void SkeletonExtensions::SetAlpha(SkeletonArg skeleton, float alpha) {
  if (skeleton) skeleton->Tint().a = Clamp01(alpha);
}

Tween SkeletonExtensions::FadeTo(SkeletonArg skeleton, float targetAlpha, float duration) {
  if (!skeleton) return {};
  // Starts from the alpha at the time of the call. The lambda holds its own copy of the
  // SkeletonArg, and SetAlpha tests it again at each step. A target of 1.5 is clamped to 1.
  return Tween::Value(skeleton.AsOwner(), skeleton->Tint().a, Clamp01(targetAlpha), duration,
                      [skeleton](float alpha) { SetAlpha(skeleton, alpha); });
}

Tween SkeletonExtensions::FadeIn(SkeletonArg skeleton, float duration, float fromAlpha) {
  // Must come before FadeTo, which takes the current alpha as its start: on a skeleton at 0.7 the
  // fade would otherwise run from 0.7 to 1, whatever fromAlpha says.
  SetAlpha(skeleton, fromAlpha);
  return FadeTo(skeleton, 1, duration);
}

bool SkeletonExtensions::TryApplyCombinedSkin(SkeletonArg skeleton, const std::string& baseSkinName,
                                              const std::string& extraSkinName, std::string& errorMessage) {
  errorMessage = CombinedSkinProblem(skeleton, baseSkinName, extraSkinName);
  // A false answer with an empty message means that SetSkin itself answered false. The message is
  // overwritten on each call, so none is left from an earlier one.
  return errorMessage.empty() && skeleton->SetSkin(baseSkinName, extraSkinName);
}

}  // namespace purlwick
