// The rating prompt's rows on the two win screens, which boot's tables name.
#pragma once

#include <functional>

namespace purlwick {
class GameRegistry;
struct JourneyCompleteFacts;
struct WinScreenFacts;
}  // namespace purlwick

namespace purlwick::features::rating_prompt {

// Its panel. Its logic, kept for level games only, is a row of boot's table of logics.
void Register(GameRegistry& game);

// Queues the rating popup, on the win screen as its bar is about to fill, on the journey's win panel among
// the other tasks.
void QueueOnWinScreen(const WinScreenFacts& screen, std::function<void()> done);
void QueueOnJourneyWin(const JourneyCompleteFacts& panel);

}  // namespace purlwick::features::rating_prompt
