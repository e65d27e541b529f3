// What the two win pages have in common: the title, what was earned, the coin counter, the level buttons, the
// course that runs the features' rows (`win_screen_rows.h`) around the page's own steps, and the way out. A
// win screen grants nothing: all that it shows is in the inventory already.
#pragma once

#include <functional>
#include <memory>

#include "base/task.h"
#include "framework/ui/ui_panel_base.h"
#include "settlement/level_complete_logic.h"
#include "settlement/win/coin_display.h"
#include "settlement/win/level_buttons.h"

namespace purlwick {

class WinScreen : public UIPanelBase {
 public:
  enum class Exit { None, NextLevel, Home };

  void OnInit(UIDataPtr data) override;
  void OnOpen(const std::string& open_ani) override;
  void OnClose(const std::string& close_ani) override;
  void DoHideAnimation(const std::string& close_ani) override;
  void OnCloseFinish() override;

  // Closes the screen, and goes there once it has faded. Also for a welcome popup that was accepted.
  void CloseToward(Exit exit);
  SettlementLevels Levels() const { return SettlementLevels::Of(record_.get()); }
  const LevelButtons& Buttons() const { return buttons_; }

 protected:
  // The glow comes on this long after the screen opens.
  static constexpr float kGlowDelay = 0.6f;

  void PlaySound() override;
  virtual bool IsWinTextOn() const = 0;
  virtual void OnClickContinue() = 0;
  // Answers its length.
  virtual float PlayCloseAnimation() = 0;

  // The page's own steps, which Present() takes in this order. The content shows, with the level button
  // labelled for the next level; its clip plays for the seconds answered; then what was earned settles
  // (the page's bars, chests and pops).
  virtual float SecondsBeforeContent() const = 0;
  virtual void ShowContent() = 0;
  virtual float PlayContentClip() = 0;
  virtual Task<> Settle() = 0;
  // Whether the level button comes as a task of the popup queue, the result task, once the popups ahead of
  // it by priority have run, with the tips and the later popups queued behind it; else it comes once the
  // queue has emptied and no panel holds it back, and the tips follow it.
  virtual bool QueuesLevelButton() const = 0;
  // Whether this is the alternative page, which runs the popup rows of that page alone too.
  virtual bool IsAlternativePage() const = 0;

  // The whole course of either page: the content, the first due detour and the rows on the result, the
  // content's clip, the presentations before the settlement, the page's settling, the popups, the level
  // button as the page has it come, and the tips beside it.
  Task<> Present();
  // The level button's way: home once when a detour was due as the content showed, else the next level.
  void LeaveByLevelButton();

  // Answers the clip's length; 0 without an animator.
  float PlayTimed(const char* clip, float fallback_length);
  // English has an animated title; any other language the plain one, whose ribbon fits longer words.
  void ShowTitle(Ref<Node> animated);
  void PlayTitleOut();
  void GoToNextLevel();
  bool HasWinText() const { return has_win_text_; }
  bool IsClosing() const { return closing_; }

  // May be null.
  std::shared_ptr<CurrentLevelData> record_;
  DeferredCoinDisplay coins_;
  LevelButtons buttons_;
  // The page's steps, from opening until nothing is left to show. Closing stops it.
  Routine presentation_;
  Exit exit_ = Exit::None;

 private:
  void ShowWinText();
  void TakeDueDetour();
  Task<> RunPopupChain();
  void ShowLevelButton();

  // A feature's detour home, spent by the level button.
  std::function<void()> detour_;
  Ref<Node> animated_title_;
  bool has_win_text_ = false;
  bool closing_ = false;
};

}  // namespace purlwick
