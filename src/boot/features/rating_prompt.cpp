// The rating prompt: asked for once, on the win screen before the level that the constant "rate" names.

#include "boot/features/rating_prompt.h"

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
}

// Only queues its task, which pops up ahead of the win screen's other popups when those run.
void QueueOnWinScreen(const WinScreenFacts&, std::function<void()> done) {
  if (auto* rating = LogicManager::Find<RateUsUILogic>()) rating->CheckRateUs();
  done();
}

void QueueOnJourneyWin(const JourneyCompleteFacts&) {
  if (auto* rating = LogicManager::Find<RateUsUILogic>()) rating->CheckRateUs();
}

}  // namespace purlwick::features::rating_prompt
