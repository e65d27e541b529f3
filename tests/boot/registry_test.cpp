#include "boot/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "boot/flows.h"

namespace purlwick {
namespace {

std::string ShortName(const std::string& name) { return name.substr(name.rfind(':') + 1); }

// Start-up binds the managers in the table's order, and a manager's start-up work reads those it names here,
// so each must be bound before it.
TEST(RegistryTest, EveryDataManagerBindsAfterThoseItReads) {
  FillRegistry();
  std::vector<std::string> names;
  for (const GameRegistry::DataManagerRow& row : GameRegistry::Current().data_managers)
    names.push_back(ShortName(row.name));
  EmptyRegistry();
  EmptyFlows();
  const auto place = [&names](const std::string& name) {
    const auto found = std::ranges::find(names, name);
    EXPECT_NE(found, names.end()) << name;
    return found - names.begin();
  };
  struct Reads {
    const char* reader;
    const char* read;
  };
  for (const Reads& reads : {
           Reads{"RewardCache", "UserPropDataManager"},        // grants last run's pending rewards
           Reads{"GrtEventModel.OnLogin", "UserDataManager"},  // the install day
           Reads{"GrtEventModel.OnLogin", "GrtEventModel"},
           Reads{"ShopDataManager", "UserLevelDataModelManager"},  // the player's level
           Reads{"PiggyBankDataManager", "ShopDataManager"},       // the shop's file, shared
           Reads{"ShopPurchases", "ShopDataManager"},
           Reads{"ShopPurchases", "PiggyBankDataManager"},  // delivers a piggy bank bought last run
           Reads{"DailyMissionDataManager", "UserLevelDataModelManager"},
           Reads{"PinataDataManager", "JourneyDataManager"},  // the journey's current level
       }) {
    EXPECT_LT(place(reads.read), place(reads.reader)) << reads.reader << " reads " << reads.read;
  }
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
      << "a manager binds twice";
}

// A level game makes its own logics as it starts and drops them as it ends; none of them is also made for the
// whole run, and no logic is made twice.
TEST(RegistryTest, EachLogicIsMadeOnceForTheRunOrForALevelGame) {
  FillRegistry();
  std::vector<std::string> names;
  for (const GameRegistry::LogicRow& row : GameRegistry::Current().logics)
    names.push_back(ShortName(row.name));
  std::set<std::string> level_game;
  for (const GameRegistry::LogicRow& row : GameRegistry::Current().level_game_logics)
    level_game.insert(ShortName(row.name));
  EmptyRegistry();
  EmptyFlows();
  EXPECT_EQ(level_game, (std::set<std::string>{"RateUsUILogic", "ItemUnlockedUILogic", "ObstacleUILogic"}));
  std::set<std::string> whole_run(names.begin(), names.end());
  EXPECT_EQ(whole_run.size(), names.size()) << "a logic is made twice";
  for (const std::string& name : level_game) EXPECT_FALSE(whole_run.contains(name)) << name;
}

}  // namespace
}  // namespace purlwick
