// The shop's, the piggy bank's and the pinata's rows in the flows and their answers to the screens, which
// boot's tables name.
#pragma once

#include <memory>

#include "base/task.h"

namespace purlwick {
class AssetScope;
class GameRegistry;
class HudPinataBasket;
class Node;
struct HomeFacts;
struct LevelEntryFacts;
struct MvpLevelConfig;
struct WinScreenFacts;
struct WinSettlementFacts;
struct WonLevel;
}  // namespace purlwick

namespace purlwick::features::shop {

// Their panels and the answers they get from the boosters, home, the journey and the daily missions, and the
// level hint's question of which levels hold a pinata. Their save files and logics are rows of boot's tables
// of managers and logics.
void Register(GameRegistry& game);

void ClearPiggyBankWin(WonLevel& win);
void CountPiggyBankJourneyWin(WonLevel& win);
void CountPiggyBankWin(WonLevel& win);
// The pinata's schedule hears of every win; a level that may become the next pinata level has its board
// checked for a free cell first.
void SavePinataLevelData(WonLevel& win);
// Ends once the next level's placement check has settled.
Task<> WaitPinataPlacement(WinSettlementFacts win);
Task<> PiggyBankSettlement(WinSettlementFacts win);
// The basket's fly-in, then the reward popup, when this level's pinata was collected.
Task<> PinataSettlement(WinSettlementFacts win);
void QueuePinataGuideTip(LevelEntryFacts& entry);
void QueuePiggyBankWelcomeOnWinScreen(const WinScreenFacts& screen);
void QueuePiggyBankWelcomeOnHome(const HomeFacts& home);
void QueueBundleOffer(const HomeFacts& home);

// The pinata in a board that is not continued from a saved attempt.
void PreparePinata(MvpLevelConfig& board, bool main_line, int level, bool restarted, bool element_level);
// The pinata's basket in the HUD.
std::unique_ptr<HudPinataBasket> MakePinataBasket(Node& node, AssetScope* scope);
bool IsMainLinePinataLevel(int level);
bool IsJourneyPinataLevel(int journey_level);
void OpenShop();

}  // namespace purlwick::features::shop
