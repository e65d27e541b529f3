// The start-up loading page. It stays up for a minimum time, then settles the player's consent, and closes
// when the first screen asks it to and both of those are done.
#pragma once

#include <functional>

#include "app/loading/loading_progress.h"

namespace purlwick {

class LoadingCanvasLogic : public Component {
 public:
  void PlayLoadingShow();
  // Chooses the quote again, once the table of quotes has loaded.
  void RefreshLoadingText();
  void BeginStartupLoading();
  // Closes the page as soon as it may, then calls back. A later request replaces one that still waits.
  void FinishStartupLoading(std::function<void()> on_complete);
  bool IsShowing() const { return page_ && page_->ActiveSelf(); }

 private:
  void Update() override;
  void OnDestroy() override;
  // While the player may yet be asked for consent, the screen built beneath the page holds no pictures: they
  // are decoded once the answer is in, as the bar fills.
  void HoldScreenBeneath(bool hold);
  Label* FindLabel(std::string_view name) const;
  Task<> AskRegion();
  Task<> ReportScreen();
  void MarkMinimumDisplayElapsed();
  void TryShowPrivacy();
  void TryFinish();
  Task<> Close(std::function<void()> on_complete);

  Ref<Node> page_;
  LoadingProgress progress_;
  // Unscaled seconds since the progress began; nothing while it is not running.
  std::optional<float> elapsed_;
  bool minimum_display_elapsed_ = false;
  bool consent_asked_ = false;
  bool consent_settled_ = false;
  bool holds_screen_beneath_ = false;
  bool finished_ = false;
  std::optional<std::function<void()>> queued_finish_;
};

}  // namespace purlwick
