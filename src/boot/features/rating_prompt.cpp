// The rating prompt: asked for once, on the win screen before the level that the constant "rate" names.

#include "boot/registry.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/rating_prompt/ui/rate_us_logic.h"
#include "features/rating_prompt/ui/rate_us_view.h"
#include "player/panel_names.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick::features::rating_prompt {

void Register(GameRegistry& game) {
  // Its popup, over the win screen.
  game.AddPanel<RateUsUIView>(UIStringConfig::RATE_US, ELayers::NOTICE, "Settings", "RateUsUI");
  // It asks only within a level game.
  game.AddLevelGameLogic<RateUsUILogic>();

  SettlementPopupRows& win_screen = SettlementPopupRows::Current();
  // Queued as the bar is about to fill, once the achievements' level-ups, which run the popup queue for
  // their own task, and the collect event's rewards have shown; it pops up ahead of the win screen's other
  // popups when those run.
  win_screen.before_settlement.Add("RatingPrompt", After("CollectSettleRewards"),
                                   [](const WinScreenFacts&, std::function<void()> done) {
                                     if (auto* rating = LogicManager::Find<RateUsUILogic>())
                                       rating->CheckRateUs();
                                     done();
                                   });
  // First of the journey's win panel's tasks.
  JourneyCompleteRows::Current().tasks.Add("RatingPrompt", First(), [](const JourneyCompleteFacts&) {
    if (auto* rating = LogicManager::Find<RateUsUILogic>()) rating->CheckRateUs();
  });
  // The level button waits for the popup and for the feedback form that fewer than five stars open, which
  // may still be loading when the popup has gone.
  win_screen.holding_panels.Add(UIStringConfig::RATE_US, UIStringConfig::RATE_US);
  win_screen.holding_panels.Add(UIStringConfig::FEEDBACK_UI, UIStringConfig::FEEDBACK_UI);
}

}  // namespace purlwick::features::rating_prompt
