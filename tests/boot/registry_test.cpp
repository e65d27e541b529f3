#include "boot/registry.h"

#include <gtest/gtest.h>

#include "boot/flows.h"

#include "features/uninstall_retention/model/uninstall_retention_data_manager.h"
#include "home/popups/att_guide.h"
#include "platform/shop/shop_data_manager.h"
#include "player/user_data_manager.h"

namespace purlwick {
namespace {

// Boot's own list and the features' interleave by rank: start-up binds every manager after those it reads.
TEST(RegistryTest, TheFilledRegistryBindsTheFeaturesAmongTheBuiltIns) {
  FillRegistry();
  std::vector<std::string> names;
  for (const GameRegistry::DataManagerRow& row : GameRegistry::Current().data_managers)
    names.push_back(row.name);
  EmptyRegistry();
  EmptyFlows();
  const auto at = [&](const std::string& name) { return std::ranges::find(names, name) - names.begin(); };
  EXPECT_EQ(at(TypeName<UserDataManager>()), 0);
  // As it always loaded: after the shop's, before the tracking guide's.
  EXPECT_LT(at(TypeName<ShopDataManager>()), at(TypeName<UninstallRetentionDataManager>()));
  EXPECT_LT(at(TypeName<UninstallRetentionDataManager>()), at(TypeName<ATTGuideDataManager>()));
  EXPECT_EQ(std::ranges::count(names, TypeName<UninstallRetentionDataManager>()), 1);
}

// The logics are made in one order, boot's and the features' together, which is also the order in which the
// logic manager would ask them for their popups all at once; home's comes last. A level game makes its own.
TEST(RegistryTest, TheLogicsAreMadeInTheOrderOfTheirTable) {
  FillRegistry();
  const auto names = [](const std::vector<GameRegistry::LogicRow>& rows) {
    std::vector<std::string> out;
    for (const GameRegistry::LogicRow& row : rows) out.push_back(row.name.substr(row.name.rfind(':') + 1));
    return out;
  };
  const std::vector<std::string> whole_run = names(GameRegistry::Current().logics);
  const std::vector<std::string> level_game = names(GameRegistry::Current().level_game_logics);
  EmptyRegistry();
  EmptyFlows();
  EXPECT_EQ(whole_run, (std::vector<std::string>{
                           "DebugUILogic",          "AdVideoUILogic",     "RewardsUILogic",
                           "MissionRewardsUILogic", "ToastUILogic",       "LevelCompleteUILogic",
                           "SettingsUILogic",       "FeedbackUILogic",    "AdvertisementPopUILogic",
                           "ExtraUILogic",          "PushPopUILogic",     "DailyRewardUILogic",
                           "DailyStreakUILogic",    "FennowCupUILogic",   "FennowFlightUILogic",
                           "DailyChallengeUILogic", "MoveADSUILogic",     "IapBundle3In1UILogic",
                           "ShopUILogic",           "AgeSurveyUILogic",   "UninstallRetentionUILogic",
                           "ATTGuideUILogic",       "CollectUILogic",     "BubbleItemUILogic",
                           "StartTipsUILogic",      "StreakTipsUILogic",  "DailyMissionUILogic",
                           "JourneyUILogic",        "AchievementUILogic", "PinataUILogic",
                           "AngryCatFailUILogic",   "PiggyBankUILogic",   "LevelHintUILogic",
                           "HomeUILogic",
                       }));
  EXPECT_EQ(level_game,
            (std::vector<std::string>{"ItemUnlockedUILogic", "ObstacleUILogic", "RateUsUILogic"}));
}

}  // namespace
}  // namespace purlwick
