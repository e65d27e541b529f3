#include "boot/registry.h"

#include <gtest/gtest.h>

#include "boot/flows.h"

namespace purlwick {
namespace {

// Every manager binds after those it reads, boot's and the features' in one order.
TEST(RegistryTest, TheDataManagersBindInTheOrderOfTheirTable) {
  FillRegistry();
  std::vector<std::string> names;
  for (const GameRegistry::DataManagerRow& row : GameRegistry::Current().data_managers)
    names.push_back(row.name.substr(row.name.rfind(':') + 1));
  EmptyRegistry();
  EmptyFlows();
  EXPECT_EQ(names, (std::vector<std::string>{
                       "UserDataManager",
                       "UserSettingsDataManager",
                       "UserPropDataManager",
                       "RewardCache",
                       "UserLevelDataModelManager",
                       "AgeSurveyDataManager",
                       "ActivityDataManager",
                       "AdDataManager",
                       "GrtEventModel",
                       "GrtEventModel.OnLogin",
                       "DailyRewardDataManager",
                       "DailyChallengeDataManager",
                       "DailyStreakDataManager",
                       "CollectDataManager",
                       "DailyMissionDataManager",
                       "ShopDataManager",
                       "PiggyBankDataManager",
                       "ShopPurchases",
                       "UninstallRetentionDataManager",
                       "ATTGuideDataManager",
                       "BubbleItemDataManager",
                       "JourneyDataManager",
                       "JourneyNewDataManager",
                       "PinataDataManager",
                       "FennowCupDataManager",
                       "FennowFlightDataManager",
                       "DailyFirstAdBonusManager",
                       "AchievementDataManager",
                       "LevelHintDataManager",
                   }));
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
            (std::vector<std::string>{"RateUsUILogic", "ItemUnlockedUILogic", "ObstacleUILogic"}));
}

}  // namespace
}  // namespace purlwick
