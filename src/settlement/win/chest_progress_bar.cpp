/*
 * Draws progress toward a chest as a slider and a "2/5" style label. Prepare reads the numbers,
 * picks the bar and draws it one step short of the target, and Advance then moves it over that
 * last step, so Prepare must come first. Both draw through Show, which keeps slider and label in
 * agreement.
 */
#include "settlement/win/chest_progress_bar.h"

#include <algorithm>

#include "app/flow/play_data.h"
#include "base/scheduler.h"
#include "engine/animation/tween.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {
namespace {

constexpr float kAdvanceSeconds = 0.35f;
constexpr float kChestSoundDelay = 0.5f;
constexpr float kLeastFill = 0.06f;
// Keeps a step that rounding left just short from reading as the one before.
constexpr float kStepTolerance = 0.0001f;

}  // namespace

float ChestProgressBar::GetSliderValue(float share) {
  // A share of 0.5 fills 0.06 + 0.94 * 0.5 = 0.53 of the bar, and zero stays empty.
  return share <= 0 ? 0 : std::min(kLeastFill + (1 - kLeastFill) * share, 1.f);
}

void ChestProgressBar::Prepare(const UIPanelBase& screen, const LevelCompleteData* data) {
  if (data) {
    // At least one step, because Show divides by this number. The target is clamped to it in turn.
    steps_ = std::max(data->ProgressDenominator, 1);
    target_ = std::clamp(data->ProgressNumerator, 0, steps_);
    is_chest_level_ = data->IsChestLevel;
  }
  const Ref<Node> plain = screen.Find("Jindu");
  const Ref<Node> golden = screen.Find("JIndu");
  // A chest level without a golden node falls back to the plain bar.
  const Ref<Node> bar = is_chest_level_ && golden ? golden : plain;
  UGUIUtil::SetActive(plain, bar == plain);
  UGUIUtil::SetActive(golden, bar == golden);
  if (!bar) return;
  slider_ = bar->GetComponentInChildren<Slider>();
  text_ = bar->GetComponentInChildren<Label>();
  Show(static_cast<float>(std::max(target_ - 1, 0)));
}

Task<> ChestProgressBar::Advance() {
  const auto target = static_cast<float>(target_);
  if (slider_ && target_ > 0) {
    // This is only scheduled, and the tween does not wait for it: the sound comes 0.15 seconds
    // after the 0.35-second movement ends.
    if (is_chest_level_)
      After(this, kChestSoundDelay, [] { AudioManager::Instance().PlaySound(AudioConst::WIN_CHEST); });
    co_await Tween::Value(this, target - 1, target, kAdvanceSeconds, [this](float step) {
      Show(step);
    }).SetEase(Ease::Linear);
  }
  // Lands on the exact target, and also sets the label when there was no slider to move.
  Show(target);
}

void ChestProgressBar::Show(float step) {
  if (slider_) slider_->SetValueWithoutNotify(GetSliderValue(step / static_cast<float>(steps_)));
  // The cast cuts off the fraction, so 2.5 reads as 2, while 2.99995 plus the tolerance reads as
  // 3.
  UGUIUtil::SetText(text_, Format("{0}/{1}", static_cast<int>(step + kStepTolerance), steps_));
}

}  // namespace purlwick
