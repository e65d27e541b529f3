// What the player owns and is offered. It lives below the shop itself because the ad manager asks it.
#pragma once

#include "platform/shop/shop_data.h"
#include "player/data_manager.h"

namespace purlwick {

class ShopDataManager : public DataManagerSingleton<ShopDataManager, ShopData> {
 public:
  void Init(const std::string& file_name) override;

  bool IsShopUnlock() const;
  // False until the record is bound.
  bool HasBuyNoAdsForever() const { return m_Data && m_Data->hasBuyNoAdsForever; }
  bool HasBuyWelcomeBundle() const { return m_Data->hasBuyWelcomeBundle; }

  // The 3-in-1 bundle is offered in windows, a new one 20 levels after each that passed unused.
  bool HasBuyBundle3In1() const { return m_Data->hasBuyBuyInTotalBundle; }
  void SetHasBuyBundle3In1(bool owned);
  int64_t Bundle3In1EndTime() const { return m_Data->bundle3In1EndTime; }
  int Bundle3In1PopLevel() const { return m_Data->bundle3In1PopLevel; }
  int Bundle3In1RepopLevel() const { return m_Data->bundle3In1RepopLevel; }
  std::vector<int>& Bundle3In1BoughtProductKeys() { return m_Data->bundle3In1BoughtProductKeys; }
  bool Is3In1Unlock() const;
  bool Is3In1InPeriod() const;
  // Opens, closes or reschedules the window, whichever is due.
  void Init3In1EndTime();
  // This run opened a window and its popup has not been shown yet.
  bool NeedPop3In1 = false;

  // No-ads is offered only to a player who has met an interstitial.
  bool IsUnlockAdsPop() const;
  bool HasGudieMoveAdPop() const { return m_Data->hasGudieMoveAdPop; }
  void SetHasGudieMoveAdPop(bool shown);
  bool CanGuideAdsPop() const { return !HasGudieMoveAdPop(); }
  void OnGuideAdsPop() { SetHasGudieMoveAdPop(true); }

  // A product that is bought once and kept.
  bool IsProductOwned(std::string_view product_name) const;
};

}  // namespace purlwick
