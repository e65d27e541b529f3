/*
 * Puts up three kinds of message. Two are copies of templates loaded on demand, which PromptStage
 * places above the board and starts; the third is a node of the scene that is switched on and off.
 * The halfway prompt stays until it is cleared or replaced, the streak prompt takes itself down
 * when its clip's time is over, and the tip waits for Hide.
 */
#include "puzzle/hud/panel/prompts.h"

#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "engine/scene/template.h"
#include "framework/utility/ugui_util.h"
#include "puzzle/hud/panel/hud_nodes.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr char kHalfway[] = "HalfWayTherePanel";
constexpr float kHalfwayPromptTopOffset = 36;
constexpr char kStreak[] = "StreakTherePanel";
constexpr float kStreakPromptTopOffset = 40;
constexpr float kStreakFallbackSeconds = 3;
constexpr char kNoTimerComeClip[] = "NotimerTipPanel";
constexpr char kNoTimerOutClip[] = "NotimerTipPanel_out";

}  // namespace

Node* PromptStage::Show(const Template& source, const char* name, float top_offset) const {
  // Looked up in the template, so that no copy is left behind when the answer is null.
  if (!source.Root().Find<Animator>("Content")) return nullptr;
  Node& prompt = Instantiate(source, parent.Get());
  prompt.SetName(name);
  prompt.SetActive(true);
  prompt.GetOrAddComponent<Canvas>().SortAt(sorting_order);
  Canvas::FitAll();
  prompt.SetPosition(board_top->Position());
  // The offset is added to the anchored position that the board's top gives, so the position must
  // be set first.
  prompt.SetAnchoredPosition(prompt.AnchoredPosition() + Vec2{0, top_offset});
  prompt.Find<Animator>("Content")->Play(name);
  return &prompt;
}

HalfwayPrompt::HalfwayPrompt(PromptStage stage)
    : stage_(stage), template_(PurlwickAssetUtility::UiFolder, kHalfway) {}

bool HalfwayPrompt::TryShow(const std::string& key) {
  if (!template_.Get()) {
    pending_key_ = key;
    template_.Load([this] {
      // Two requests during one load leave two callbacks: the first shows the later key, the
      // second finds none. After a Clear neither shows anything.
      const std::optional<std::string> pending = std::exchange(pending_key_, std::nullopt);
      if (pending && template_.Get()) TryShow(*pending);
    });
    return false;
  }
  Clear();
  instance_ = stage_.Show(*template_.Get(), kHalfway, kHalfwayPromptTopOffset);
  if (instance_ && !key.empty()) UGUIUtil::SetTerm(instance_->GetComponentInChildren<Label>(), key);
  return static_cast<bool>(instance_);
}

void HalfwayPrompt::Clear() {
  pending_key_.reset();
  Discard(std::exchange(instance_, nullptr).Get());
}

StreakPrompt::StreakPrompt(PromptStage stage)
    : stage_(stage), template_(PurlwickAssetUtility::UiFolder, kStreak) {}

void StreakPrompt::Show(int completed_count, std::string key, Callback on_close, Callback on_shown) {
  // Must come before the new on_close is stored, or it would run that one in place of the old. It
  // also resets request_, which drops the old request's load callback and timer.
  Complete();
  on_close_ = std::move(on_close);
  template_.Load(Bound(request_, [=, this] { Present(completed_count, key, on_shown); }));
}

void StreakPrompt::Present(int completed_count, const std::string& key, const Callback& on_shown) {
  if (template_.Get()) instance_ = stage_.Show(*template_.Get(), kStreak, kStreakPromptTopOffset);
  // A failed load, or a template without its animator, still runs on_close, but not on_shown.
  if (!instance_) return Complete();
  if (!key.empty()) UGUIUtil::SetTerm(instance_->Find<Label>("Content/TipNode2/Text"), key, completed_count);
  const float seconds = instance_->Find<Animator>("Content")->ClipLength(kStreak, kStreakFallbackSeconds);
  After(request_, seconds, [this] { Complete(); });
  if (on_shown) on_shown();
}

void StreakPrompt::Complete() {
  request_.Reset();
  Discard(std::exchange(instance_, nullptr).Get());
  // Taken out before the call, so a second Complete cannot run it again. It comes last, so a
  // prompt that on_close shows is not discarded here.
  if (const Callback on_close = std::exchange(on_close_, nullptr)) on_close();
}

NoTimerTip::NoTimerTip(Node& root)
    : root_(root),
      animator_(HudPart<Animator>(root, "Content")),
      title_(HudPart<Label>(root, "Content/TipNode2/Text2")),
      content_(HudPart<Label>(root, "Content/TipNode2/Text1")) {
  root.SetActive(false);
}

void NoTimerTip::Show() {
  // A hide still waiting for its clip would switch off the tip just shown.
  hiding_.Stop();
  title_->SetTerm("no_timer_tips_1");
  content_->SetTerm("no_timer_tips_2");
  root_->SetActive(true);
  animator_->Play(kNoTimerComeClip);
}

void NoTimerTip::Hide(bool immediately) {
  hiding_.Stop();
  if (immediately || !root_->ActiveSelf()) return root_->SetActive(false);
  animator_->Play(kNoTimerOutClip);
  // The node stays active until the clip has ended, or the clip would not be seen.
  hiding_ = After(this, animator_->ClipLength(kNoTimerOutClip), [this] { root_->SetActive(false); });
}

}  // namespace purlwick
