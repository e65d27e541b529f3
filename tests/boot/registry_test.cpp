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

}  // namespace
}  // namespace purlwick
