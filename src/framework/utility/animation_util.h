// Starting, chaining and timing clips without null checks: given a missing animator, skeleton or name,
// each does nothing and answers null, false or the caller's default.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_player.h"
#include "engine/animation/tween.h"

namespace purlwick {

// A UI or world skeleton by pointer, reference or Ref, which tests false once that has gone.
class SkeletonArg {
 public:
  SkeletonArg(std::nullptr_t) {}
  template <std::derived_from<SkeletonPlayer> T>
  SkeletonArg(T* skeleton) : player_(skeleton), owner_(dynamic_cast<const Tracked*>(skeleton)) {}
  template <std::derived_from<SkeletonPlayer> T>
  SkeletonArg(T& skeleton) : SkeletonArg(&skeleton) {}
  template <class T>
  SkeletonArg(const Ref<T>& skeleton) : SkeletonArg(skeleton.Get()) {}

  explicit operator bool() const { return owner_.Alive(); }
  SkeletonPlayer* operator->() const { return player_; }
  Owner AsOwner() const { return owner_; }

 private:
  SkeletonPlayer* player_ = nullptr;
  Owner owner_;
};

class AnimationUtil {
 public:
  // A clip knows its own layer.
  static void PlayAnimator(Ref<Animator> animator, std::string_view stateName, float normalizedTime = 0);
  static void CrossFadeAnimator(Ref<Animator> animator, std::string_view stateName, float transitionDuration,
                                float normalizedTime = 0);
  static bool HasAnimatorState(Ref<Animator> animator, std::string_view stateName);
  static void SetAnimatorTrigger(Ref<Animator> animator, std::string_view name);
  static void SetAnimatorBool(Ref<Animator> animator, std::string_view name, bool value);
  static void SetAnimatorFloat(Ref<Animator> animator, std::string_view name, float value);
  static void SetAnimatorInt(Ref<Animator> animator, std::string_view name, int value);
  static void SetAnimatorSpeed(Ref<Animator> animator, float speed);
  static void UpdateAnimator(Ref<Animator> animator, float deltaTime);
  static float GetAnimationClipTime(Ref<Animator> animator, std::string_view clipName, float defaultTime);

  static void EnsureInitialized(SkeletonArg skeleton);
  static bool HasSkeletonAnimation(SkeletonArg skeleton, std::string_view animationName);
  // `onComplete` is called at the end of each pass, and never for a clip that did not start.
  static Ref<TrackEntry> PlaySkeleton(SkeletonArg skeleton, std::string_view animationName, bool loop = false,
                                      int trackIndex = 0, float timeScale = 1, Owner owner = {},
                                      std::function<void()> onComplete = nullptr);
  static Ref<TrackEntry> AddSkeleton(SkeletonArg skeleton, std::string_view animationName, bool loop = false,
                                     float delay = 0, int trackIndex = 0, float timeScale = 1,
                                     Owner owner = {}, std::function<void()> onComplete = nullptr);
  // Answers the first entry. Without the first clip nothing is queued.
  static Ref<TrackEntry> PlaySkeletonThenLoop(SkeletonArg skeleton, std::string_view firstAnimationName,
                                              std::string_view loopAnimationName, int trackIndex = 0,
                                              float delay = 0, float timeScale = 1);
  static void ClearSkeletonTrack(SkeletonArg skeleton, int trackIndex = 0);
  static void AddCompleteCallback(Ref<TrackEntry> entry, Owner owner, std::function<void()> callback);

  // Reports a value each frame on unscaled time, the first at once, then `end` once more with
  // `onComplete`. With Owner::Forever() it outlives the screen that starts it.
  static void LerpAnimation(Owner owner, float start, float end, float duration,
                            std::function<void(float)> onUpdate, std::function<void()> onComplete = nullptr);
};

class SkeletonExtensions {
 public:
  static void EnsureInitialized(SkeletonArg skeleton) { AnimationUtil::EnsureInitialized(skeleton); }
  static bool HasAnimation(SkeletonArg skeleton, std::string_view animationName) {
    return AnimationUtil::HasSkeletonAnimation(skeleton, animationName);
  }
  static Ref<TrackEntry> PlayAnimation(SkeletonArg skeleton, std::string_view animationName,
                                       bool loop = false, int trackIndex = 0, float timeScale = 1) {
    return AnimationUtil::PlaySkeleton(skeleton, animationName, loop, trackIndex, timeScale);
  }
  static Ref<TrackEntry> PlayAnimationThenAnimation(SkeletonArg skeleton, std::string_view firstAnimationName,
                                                    bool firstLoop, std::string_view nextAnimationName,
                                                    bool nextLoop, int trackIndex = 0, float delay = 0,
                                                    float timeScale = 1);
  static Ref<TrackEntry> PlayAnimationThenLoop(SkeletonArg skeleton, std::string_view firstAnimationName,
                                               std::string_view loopAnimationName, int trackIndex = 0,
                                               float delay = 0, float timeScale = 1) {
    return PlayAnimationThenAnimation(skeleton, firstAnimationName, false, loopAnimationName, true,
                                      trackIndex, delay, timeScale);
  }
  static std::shared_ptr<SkeletonData> GetSkeletonData(SkeletonArg skeleton);

  // Alphas are clamped to 0..1.
  static void SetAlpha(SkeletonArg skeleton, float alpha);
  static Tween FadeTo(SkeletonArg skeleton, float targetAlpha, float duration);
  static Tween FadeIn(SkeletonArg skeleton, float duration, float fromAlpha = 0);
  static Tween FadeOut(SkeletonArg skeleton, float duration, float toAlpha = 0) {
    return FadeTo(skeleton, toAlpha, duration);
  }

  // Wears the extra skin over the base one, or says why not.
  static bool TryApplyCombinedSkin(SkeletonArg skeleton, const std::string& baseSkinName,
                                   const std::string& extraSkinName, std::string& errorMessage);
};

}  // namespace purlwick
