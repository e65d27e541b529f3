// The popup that announces the journey: the classic line when it opens, or a new themed cycle. Opening it
// marks the welcome as seen (and starts a cycle that waits for its first visit); its one button closes it.
// Opened from a win screen before the journey's two first guides are done, the button takes the player home
// to them: the queue is stopped and the screen's callback runs once the popup has gone.
#pragma once

#include <cstdint>
#include <limits>

#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;

class JourneyWelcome : public PopupBase {
 public:
  static constexpr float CountdownRefreshInterval = 1.0f;

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void OnCloseFinish() override;
  void OnDelete() override;

 protected:
  // The themes name their own dialog in the analytics.
  virtual void OnDlgShow(bool from_home);
  virtual void OnBtnClick();

 private:
  void OnClickBtnLevel();
  void RefreshCountdown();
  void ReleaseCountdownPreview();

  Ref<Label> time_text_;
  JourneyWelcomeUIData* ui_data_ = nullptr;
  bool is_debug_preview_ = false;
  bool owns_countdown_preview_ = false;
  bool return_home_after_close_ = false;
  bool should_return_home_after_lets_go_ = false;
  float countdown_refresh_elapsed_ = 0;
  int64_t last_remaining_seconds_ = std::numeric_limits<int64_t>::min();
};

}  // namespace purlwick
