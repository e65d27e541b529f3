// The win page of the finished experiment WinPage = 1. Its chest has a popup of its own, where an ad doubles
// the contents, and a second bar counts the levels to the next new element; the rest of its course is the win
// screen's (`WinScreen::Present`). Nothing opens it at present.
#pragma once

#include <optional>

#include "settlement/alternative/progress_bars.h"
#include "settlement/alternative/tip_bubble.h"
#include "settlement/win/win_screen.h"

namespace purlwick {

class LevelCompleteNewUIView : public WinScreen {
 public:
  void OnInit(UIDataPtr data) override;

 protected:
  bool IsWinTextOn() const override;
  void OnClickContinue() override;
  float PlayCloseAnimation() override;
  float SecondsBeforeContent() const override;
  void ShowContent() override;
  float PlayContentClip() override;
  // The chest bar and its box, then the bar toward the next element and its pop.
  Task<> Settle() override;
  // Its level buttons are the result task's, which the popup queue runs among the others.
  bool QueuesLevelButton() const override;
  bool IsAlternativePage() const override { return true; }

 private:
  struct Bar;

  Bar BoxBar() const;
  Bar UnlockBar() const;
  void FillBoxTip();
  void FillUnlockBar();
  void SetContentVisible(bool visible);

  Task<> Advance(Bar bar, int to);
  Task<> OpenBox();
  Task<> ShowUnlockPop();

  BoxProgressData box_;
  std::optional<ElementProgress> element_;
  TipBubble box_tip_;
  TipBubble unlock_tip_;
  bool box_closed_ = false;
  bool unlock_pop_shown_ = false;
};

}  // namespace purlwick
