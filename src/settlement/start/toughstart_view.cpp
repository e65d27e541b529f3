/*
 * Plays a banner through its come, idle and out clips, then closes it. Showing it starts the
 * Present routine, which takes its times from the clip lengths and lets the skip button cut the
 * idle phase short. The data's action goes through ReportDone, which both the end of the routine
 * and deletion call, and the first of them wins.
 */
#include "settlement/start/toughstart_view.h"

#include "base/scheduler.h"
#include "base/time.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {
namespace {

// The banner starts to leave this long before its skeleton's clip ends.
constexpr float kOutLeadSeconds = 0.2f;

}  // namespace

void ToughstartUIView::OnInit(UIDataPtr data) {
  UIPanelBase::OnInit(std::move(data));
  // Missing data or a difficulty of 1 gives the hard variant, 2 and above the super-hard one.
  super_hard_ = Data<ToughstartUIData>() && Data<ToughstartUIData>()->Difficulty > 1;
  UGUIUtil::SetActive(Find("Hard"), !super_hard_);
  UGUIUtil::SetActive(Find("SuperHard"), super_hard_);
  skip_ = BindButton("btnSkip", [this] { skipped_ = true; });
  UGUIUtil::SetInteractable(skip_, false);
}

void ToughstartUIView::PlaySound() {
  AudioManager::Instance().PlaySound(super_hard_ ? AudioConst::SUPERHARD_START : AudioConst::HARD_START);
}

void ToughstartUIView::DoShowAnimation(const std::string&) {
  // A second show call keeps the routine that is already held instead of starting the clips over.
  if (!presentation_) presentation_ = StartRoutine(this, Present());
  OnOpenFinish();
}

float ToughstartUIView::PlayPhase(const char* phase) {
  const std::string clip = Variant() + "_" + phase;
  AnimationUtil::PlayAnimator(m_Animator, clip);
  return AnimationUtil::GetAnimationClipTime(m_Animator, clip, 0);
}

float ToughstartUIView::PlaySkeleton() {
  const Ref<Node> node = Find(Variant() + "/center/" + Variant());
  auto* skeleton = node ? node->GetComponent<SkeletonPlayer>() : nullptr;
  if (!skeleton) return 0;
  // The clip's name is accepted with either capitalisation.
  const Ref<TrackEntry> entry = skeleton->SetAnimation(skeleton->HasAnimation("Come") ? "Come" : "come");
  if (!entry) return 0;
  entry->mixDuration = 0;
  return entry->Duration();
}

Task<> ToughstartUIView::Present() {
  const float come = PlayPhase("come");
  const float skeleton = PlaySkeleton();
  const double idle_at = Time::Now() + come;
  // With a come clip of 0.5 seconds and a skeleton of 2, idle starts at 0.5 and out at 1.8.
  // Without a skeleton the out time is 0.3, before the come clip ends, which is why the wait below
  // takes the earlier of the two.
  const double out_at = Time::Now() + (skeleton > 0 ? skeleton : come) - kOutLeadSeconds;

  co_await WaitUntil([=] { return Time::Now() >= std::min(idle_at, out_at); });
  PlayPhase("idle");
  UGUIUtil::SetInteractable(skip_, true);
  co_await WaitUntil([=, this] { return skipped_ || Time::Now() >= out_at; });
  UGUIUtil::SetInteractable(skip_, false);
  // PlayPhase starts the clip and answers its length, so the node stays active until the clip has
  // run.
  co_await Delay(PlayPhase("out"));

  GetNode().SetActive(false);
  ReportDone();
  CloseSelf();
}

void ToughstartUIView::ReportDone() {
  // The flag is set before the action runs, so an action that leads to deletion does not report
  // again.
  if (!std::exchange(reported_, true) && Data()) Data()->InvokeAction();
}

void ToughstartUIView::OnDelete() {
  // The routine stops before the report, so a banner deleted midway still calls its action and
  // does not go on playing.
  presentation_.Stop();
  ReportDone();
  UIPanelBase::OnDelete();
}

}  // namespace purlwick
