// The two home offers' logics: removing the ads for good, once interstitials have reached the player, and
// the three-in-one bundles in their 48-hour windows. Their icons and popups read these; the windows and
// flags themselves are ShopDataManager's.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"
#include "player/task_names.h"

namespace purlwick {

class TaskItemBase;

class MoveADSUILogic : public BaseLogic {
 public:
  static constexpr int GuideTaskPriority = TaskNamePriorityConfig::TASK_MOVES_ADS_GUIDE;

  void OpenUI() override { OpenMoveAdsPop(); }
  void CloseUI() override;

  static bool CanShowIcon();
  // The offer may show and its popup has never been shown.
  static bool CanGuideMovesAd();
  // Queued each time the home screen builds the icon; the queue skips it once the popup has been shown.
  void AddMoveAdsGuideTask();
  // Both record the popup as shown before opening it.
  void OpenMoveAdsPop();
  void OpenMoveAdsGuidePop(std::shared_ptr<TaskItemBase> task);
};

class IapBundle3In1UILogic : public BaseLogic {
 public:
  static constexpr int PopTaskPriority = TaskNamePriorityConfig::TASK_IAP_BUNDLE_3_IN_1;

  void OpenUI() override;
  void CloseUI() override;

  static bool CanShowIcon();
  // A window opened in this run and its popup has not shown yet.
  static bool CanShowPop();
  void ShowPop(UIDataPtr data);
  // At most once per window, and only in the run that opened it.
  void TryShowPop();

  // The single bundles, 131 to 133.
  static const std::vector<int>& SingleBundleKeys();
  // The single bundles that a product of the offer holds.
  static std::vector<int> CoveredBundleKeys(int product_key);
  // The product that holds exactly the bundles not bought yet; 0 when all are bought.
  static int BuyAllProductKey(const std::vector<int>& bought_keys);
  static bool IsOfferProduct(int product_key);
};

}  // namespace purlwick
