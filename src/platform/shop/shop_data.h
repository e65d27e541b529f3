// The saved state of the economy outside a level. Times are Unix seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "player/data_manager.h"

namespace purlwick {

struct PiggyBankTierSnapshot {
  int id = 0;
  int requiredProgress = 0;
  int shopId = 0;
  PURLWICK_FIELDS(PiggyBankTierSnapshot, id, requiredProgress, shopId)
};

struct PiggyBankData {
  // 0 until the first period.
  int periodIndex = 0;
  int64_t periodUid = 0;
  int64_t periodStartTime = 0;
  int64_t periodEndTime = 0;
  bool periodEnded = false;
  int progress = 0;
  int cooldownCount = 0;
  int settlementShowCooldown = 0;
  bool hasShownWelcome = false;
  bool hasShownFullSettlement = false;
  bool hasShownPurchasableMainUi = false;
  // The thresholds are frozen when the period is created.
  int canBuyProgress = 0;
  int fullProgress = 0;
  bool pendingRewardedProgress = false;
  bool rewardedProgressAddedForSettlement = false;
  bool hasReportedPeriodEnd = false;
  int playedLevelCount = 0;
  std::vector<PiggyBankTierSnapshot> tierSnapshots;
  PURLWICK_FIELDS(PiggyBankData, periodIndex, periodUid, periodStartTime, periodEndTime, periodEnded,
                  progress, cooldownCount, settlementShowCooldown, hasShownWelcome, hasShownFullSettlement,
                  hasShownPurchasableMainUi, canBuyProgress, fullProgress, pendingRewardedProgress,
                  rewardedProgressAddedForSettlement, hasReportedPeriodEnd, playedLevelCount, tierSnapshots)
};

struct ShopData : BaseData {
  bool hasBuyNoAdsForever = false;
  bool hasBuyWelcomeBundle = false;
  // The 3-in-1 bundle.
  bool hasBuyBuyInTotalBundle = false;
  // When its last offer window ends, the level at which that opened, and the level from which the next may.
  int64_t bundle3In1EndTime = -1;
  int bundle3In1PopLevel = -1;
  int bundle3In1RepopLevel = -1;
  std::vector<int> bundle3In1BoughtProductKeys;
  // The no-ads offer has been shown once.
  bool hasGudieMoveAdPop = false;
  PiggyBankData piggyBankData;
  int64_t piggyBankPeriodUidSequence = 0;
  // Products that are bought once and kept, by their names in the product table.
  std::vector<std::string> ownedProductNames;
  // The store's purchases whose contents have been granted, newest last, so that a purchase the store
  // offers again after a kill is not granted twice. The oldest go once there are more than 64.
  std::vector<std::string> deliveredTransactionIds;
  PURLWICK_FIELDS(ShopData, hasBuyNoAdsForever, hasBuyWelcomeBundle, hasBuyBuyInTotalBundle,
                  bundle3In1EndTime, bundle3In1PopLevel, bundle3In1RepopLevel, bundle3In1BoughtProductKeys,
                  hasGudieMoveAdPop, piggyBankData, piggyBankPeriodUidSequence, ownedProductNames,
                  deliveredTransactionIds)
};

}  // namespace purlwick
