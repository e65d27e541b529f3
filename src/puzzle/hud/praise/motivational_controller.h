// Cheers the player on: after a meal that PraiseRules finds worthy it plays a voice and a word on the board.
// The board view owns it, and binds it to each new board.
#pragma once

#include <optional>

#include "puzzle/hud/praise/praise_rules.h"
#include "puzzle/view/binder/board_hooks.h"

namespace purlwick {

class ColorCompletePresenter;
struct CatConsumedEvent;

class MotivationalController : public BoardPraise {
 public:
  struct MotivationalCountdownDebug {
    bool TimerStarted = false;
    float RemainingSeconds = 0;
  };

  void Bind(const MotivationalContext& context) override;
  void Unbind() override;
  // Judges the meal that was heard of last, if it has not been judged yet.
  void PlayMotivateAnimation(bool force_feedback) override;
  void StartIdleTimer() override;
  void StopIdleTimer() { idle_.reset(); }

  MotivationalCountdownDebug GetIdleCountdownDebug() const;
  MotivationalCountdownDebug GetAb1ComboWindowCountdownDebug() const;

 private:
  struct PendingMeal {
    const PieceModel* piece;
    MvpConsumeVisualSource source;
    Cell cell;
  };
  struct IdleTimer {
    double origin;
    double exclude_baseline;
  };

  void OnCatConsumed(const CatConsumedEvent& meal);
  float GetIdleElapsedSeconds() const;
  void PlayFeedback(Praise praise, Cell cell);
  void ClearFeedback();
  // The board's celebration of a finished colour, whose title the praise keeps clear of; may be null.
  ColorCompletePresenter* Titles() const;

  Ref<MvpLevelRuntime> runtime_;
  Ref<Node> parent_;
  float cell_size_ = 1;
  Vec2 origin_;
  Connection meals_;
  Connection celebrations_;
  std::shared_ptr<Ref<Node>> shown_ = std::make_shared<Ref<Node>>();
  Connection experiments_;

  PraiseRules rules_;
  std::optional<PendingMeal> pending_;
  std::optional<IdleTimer> idle_;
};

}  // namespace purlwick
