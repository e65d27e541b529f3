// Decides which clip a cat's skeleton plays, and when. The cat view owns it.
//
// Every command takes the skeleton over: whatever an earlier one was waiting for is dropped, except that
// a disappearance always calls back. A clip that the skeleton lacks falls back on the plain one or is
// skipped.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/random.h"
#include "base/task.h"
#include "engine/animation/components.h"
#include "puzzle/view/elements/bomb_timer_view.h"
#include "puzzle/view/elements/cat_clips.h"

namespace purlwick {

// How a cat is being shown.
struct CatPresentation {
  bool operator==(const CatPresentation&) const = default;

  CatSpinFacingDirection facing = CatSpinFacingDirection::Top;
  // Whether it stretches or looks round now and then.
  bool ambient_idle = true;
  // In a dispenser it keeps to the quieter of those.
  bool dispenser_preview = false;
};

class MvpCatSkeletonAnimationState : public Tracked {
 public:
  using State = CatSpinAnimationState;

  static constexpr int BombWarningSeconds = 10;

  // Both are the owner's, and outlive this.
  MvpCatSkeletonAnimationState(const Component& view, const CatPresentation& presentation)
      : view_(view), presentation_(presentation) {}

  State CurrentState() const { return current_; }
  // At least 0.01 s, or 0 for a clip that the skeleton lacks.
  static float GetAnimationDuration(const SkeletonPlayer& skeleton, State state);

  // The idle, or the bomb's. With `preserve`, an idle of the same family plays on.
  void ApplyBase(SkeletonRenderer& skeleton, bool has_tool, bool preserve);
  // These two answer the clip's length, or 0 when none was played.
  float PlayPreviewWalk(SkeletonRenderer& skeleton, bool has_tool);
  float PlayConsumeDrop(SkeletonRenderer& skeleton, bool has_tool, int drop_cell_count);
  // Holds its last frame.
  void PlayConsumeJump(SkeletonRenderer& skeleton, bool has_tool, bool completes_level_objective);
  // That of the jump being played, or else of the one that would be.
  float ResolveCurrentConsumeDuration(const SkeletonPlayer& skeleton, bool has_tool,
                                      bool completes_level_objective);
  void PlayDestoryYs(SkeletonRenderer& skeleton, std::function<void()> on_complete);

  void SetBombTimer(MvpAngryCatTimer* timer);
  // For when the view is enabled.
  void ResumeAmbient();
  void Stop();

 private:
  void TakeOver(SkeletonRenderer* skeleton);
  void CompletePendingDestoryYs();
  Ref<TrackEntry> Play(State state);
  void PlayBase();
  bool UsesExperimentTopAnimation() const;
  State ResolveBaseState(const SkeletonPlayer& skeleton, bool has_tool) const;
  State ResolveConsumeJumpState(const SkeletonPlayer& skeleton, bool has_tool,
                                bool completes_level_objective);

  void StartAmbientIfNeeded();
  Task<> RunAmbient();
  // Nothing when the skeleton has no action to go with its idle.
  std::optional<State> PickAmbientAction();
  std::optional<State> PickAvailable(const SkeletonPlayer& skeleton, std::span<const State> states);

  bool ApplyBombBase(SkeletonRenderer& skeleton);
  void RefreshBombAnimation();
  void PlayBombTransition(State state);
  void SetBombWarningIdle();
  bool IsBombBurning() const;
  bool IsBombNear() const { return bomb_.DisplaySeconds() <= BombWarningSeconds; }

  const Component& view_;
  const CatPresentation& presentation_;
  Ref<SkeletonRenderer> skeleton_;
  // Owns what the latest command is waiting for.
  Lifetime command_;
  State current_ = State::Idle01;
  State base_ = State::Idle01;
  CatPresentation base_presentation_{.ambient_idle = false};
  bool has_tool_ = false;
  std::function<void()> pending_destory_;

  Routine ambient_;
  bool ambient_waiting_ = false;
  // Its own chance, so that what is on screen never disturbs the game's.
  Random random_{Owner(this).Id()};
  // Keeps neighbours from breathing in step.
  float idle_phase_ = random_.Value();

  BombWatch bomb_;
  bool bomb_active_ = false;
  bool ignition_played_ = false;
  bool warning_played_ = false;
};

}  // namespace purlwick
