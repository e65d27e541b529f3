/*
 * Shows the sign for a set time and reports its end. A new showing, the timer and Destroy all go
 * through EndDisplay, which drops the timers and takes the callback out before running it, so that
 * it cannot run twice. The streak board appears only with both a count and a key.
 */
#include "puzzle/hud/panel/start_tips_panel.h"

#include "base/strings.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/game_ab_data.h"
#include "puzzle/hud/hud_hooks.h"

namespace purlwick {

StartTipsPanel::StartTipsPanel(Ref<Node> root) : root_(root) { UGUIUtil::SetActive(root_, false); }

float StartTipsPanel::DisplaySeconds() {
  return GameAbData::IsOpenLevelStartText2() ? NewDisplaySeconds : LegacyDisplaySeconds;
}

void StartTipsPanel::ShowTips(int level, bool is_restart, std::optional<int> streak_completed_count,
                              const std::string& streak_language_key, Callback on_close,
                              Callback on_streak_shown) {
  EndDisplay();
  on_close_ = std::move(on_close);
  // The new callback is stored by now, so it runs at once and a queue behind it can go on.
  if (destroyed_ || !root_) return EndDisplay();

  const Node* sign = root_->Find("Content/TipNode2");
  const auto part = [sign](const char* path) { return sign ? sign->Find(path) : nullptr; };
  UGUIUtil::SetText(UGUIUtil::FindChild<Label>(part("bg"), "Text1"),
                    HudHooks::Current().start_text(level, is_restart));

  // A missing count compares as less than 0, so it means no streak.
  const bool has_streak = streak_completed_count > 0 && !IsBlank(streak_language_key);
  for (const char* name : {"WoodBoard", "rope1", "rope2"}) UGUIUtil::SetActive(part(name), has_streak);
  if (has_streak) {
    UGUIUtil::SetTerm(UGUIUtil::FindChild<Label>(part("WoodBoard"), "Text 2"), streak_language_key,
                      *streak_completed_count);
  }

  root_->SetActive(true);
  const float seconds = DisplaySeconds();
  // A clip of 1.5 seconds in a display of 3 plays at speed 0.5.
  if (Animator* animator = root_->Find<Animator>("Content")) {
    // The clip also takes the sign away, so it must last as long as the display does.
    animator->speed = animator->ClipLength("start_come", seconds) / seconds;
    animator->Play("start_come");
  }
  if (has_streak && on_streak_shown) on_streak_shown();

  const auto finish = [this] {
    UGUIUtil::SetActive(root_, false);
    EndDisplay();
  };
  // With no timer set, nothing else would close the sign.
  if (!timers_.Delay(seconds, finish)) finish();
}

void StartTipsPanel::Destroy() {
  // The flag is set before EndDisplay, so a ShowTips made from on_close ends at once instead of
  // starting a timer.
  if (std::exchange(destroyed_, true)) return;
  EndDisplay();
  HudHooks::Current().start_tips_released();
}

void StartTipsPanel::EndDisplay() {
  timers_.RemoveAll();
  if (const Callback on_close = std::exchange(on_close_, nullptr)) on_close();
}

}  // namespace purlwick
