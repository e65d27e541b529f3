// The pages of the timed activities, missions, achievements, events and the shop.
#include "debug/pages/debug_pages.h"

namespace purlwick {

using Item = DebugMethodItem;

std::vector<Item> DebugUILogic::DebugColorCollectActivityPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugCollectHatActivityPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugLuckySpinActivityPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugDailyGiftActivityPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugDailyMissionPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugAchievementPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
void DebugUILogic::DebugAchievementPage::CreateExtraItemsBeforeMethods(DebugUICanvasView&) {}
void DebugUILogic::DebugAchievementPage::ClearExtraItems() {}
std::vector<Item> DebugUILogic::DebugDailyChallengeActivityPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugIapPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugDailyStreakPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugRankPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugFennowFlightPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugBubbleItemPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
std::vector<Item> DebugUILogic::DebugPinataPage::CreateDebugMethodItems(DebugUILogic&) { return {}; }
void DebugUILogic::DebugPinataPage::CreateExtraItemsAfterMethods(DebugUICanvasView&) {}

}  // namespace purlwick
